#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace keyloom::keywords {

// The plain-text page report, composed line by line. Every line ends with
// CR LF; centred lines are indented so that their middle falls on column 37.
class PageReport {
public:
    static constexpr std::string_view kRule =
        "*=----------------------------------------------------------------------=*";

    void reset();

    // The text and CR LF.
    void addLine(std::string_view text);
    // The text indented so that its middle falls on the centre column. A text
    // holding line breaks is indented as a whole, by its whole length.
    void addCentred(std::string_view text);
    // As addCentred, for a text that shows as `shownLength` characters.
    void addCentred(std::string_view text, std::size_t shownLength);
    // The centred text and, under it, as many "=" with the same indent.
    void addTitle(std::string_view text);
    // The rule, the centred text, the rule.
    void addSectionBreak(std::string_view text);

    // Text whose lines already end with CR LF (another report's block).
    void addText(std::string_view lines) { m_text.append(lines); }
    const std::string& text() const { return m_text; }
    // Room for `bytes` more without growing.
    void reserveMore(std::size_t bytes) { m_text.reserve(m_text.size() + bytes); }

    // 37 minus half the length, halves to the even number; 0 when negative.
    static std::int64_t indentFor(std::size_t length);

private:
    void reportIndented(std::int64_t indent, std::string_view text);

    std::string m_text;
};

} // namespace keyloom::keywords
