#pragma once

#include <cstdint>
#include <string>

class QPlainTextEdit;

namespace keyloom::gui {

class ByteCodec;

// A multi-line box whose text follows the core's bytes. The box is set only
// when the bytes differ from what it last received: reports, bodies and word
// lists can be megabytes, and every command refreshes the whole window.
class ShownText {
public:
    enum class LongLines { Keep, BreakForDisplay };

    // BreakForDisplay suits a box the user only reads: a line of thousands of
    // characters is shown as several lines, broken at spaces. The editor lays
    // out only the lines in view, but a single line is laid out whole, which
    // takes seconds for the one-line body of a large page.
    explicit ShownText(QPlainTextEdit& box, LongLines longLines = LongLines::Keep) : m_box(box), m_longLines(longLines)
    {
    }

    void show(const std::string& bytes, const ByteCodec& codec);
    // The user changed the box and its text, as bytes, went to the core: the
    // box already shows it.
    void changedByUser(std::string bytes) { m_shown = std::move(bytes); }
    // Increases whenever show() set the box's text.
    std::uint64_t changes() const { return m_changes; }

private:
    QPlainTextEdit& m_box;
    LongLines m_longLines;
    std::string m_shown;
    std::uint64_t m_changes = 0;
};

} // namespace keyloom::gui
