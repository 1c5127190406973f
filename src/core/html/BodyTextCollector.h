#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace keyloom::html {

// Gathers the pieces of page text the decoder collects, one after another with
// no separator, and turns them into the stripped body text.
class BodyTextCollector {
public:
    // Starts empty, with room for `expectedLength` bytes.
    void reset(std::int64_t expectedLength);
    void collect(std::string_view piece) { m_text.append(piece); }

    // Position where the next piece goes.
    std::int64_t nextPiecePosition() const { return static_cast<std::int64_t>(m_text.size()); }
    const std::string& collected() const { return m_text; }

    // Hands the collected text after the final text step (see finalText) to
    // `out`. The step is made in place and the storage changes hands, so the
    // text is never copied; the collector is left empty.
    void finish(std::string& out);

    // "&nbsp;" -> " ", "&quot;" -> a double quote, "&gt;" -> ">", "&lt;" -> "<",
    // then "&amp;" -> "&" (last, so "&amp;lt;" stays the text "&lt;"); every CR LF
    // pair -> one space; then no two adjacent spaces remain. One pass: the
    // entities cannot overlap and no replacement can form a new match of a
    // later step, so this equals the steps applied one after another.
    // This is the classic analysis's own text step, kept byte for byte; what a
    // character reference means is text::decodeCharacterReferences's to say.
    static std::string finalText(std::string_view text);
    static void finalText(std::string_view text, std::string& out);

private:
    std::string m_text;
};

} // namespace keyloom::html
