/*
 * Sets a text box from the core's bytes when they differ from the last ones shown, after breaking
 * overlong lines if asked.
 */
#include "ShownText.h"

#include "ByteCodec.h"

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QSignalBlocker>

namespace keyloom::gui {

namespace {

constexpr qsizetype kLongestShownLine = 1000;
constexpr std::size_t kBusyPointerSize = 1'000'000;

// Turns a space into a line break wherever a line would run past the limit.
void breakLongLines(QString& text)
{
    qsizetype lineStart = 0;
    qsizetype lastSpace = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            lineStart = i + 1;
            lastSpace = -1;
        } else if (c == QLatin1Char(' ')) {
            lastSpace = i;
        }
        // With spaces at 400 and 900, the check at 1000 breaks at 900 and the next line starts at
        // 901. A stretch without spaces stays whole. The text keeps its length, so i remains
        // valid.
        if (i - lineStart >= kLongestShownLine && lastSpace >= lineStart) {
            text[lastSpace] = QLatin1Char('\n');
            lineStart = lastSpace + 1;
            lastSpace = -1;
        }
    }
}

} // namespace

void ShownText::show(const std::string& bytes, const ByteCodec& codec)
{
    if (bytes == m_shown)
        return;
    const bool large = bytes.size() >= kBusyPointerSize;
    if (large)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    QString text = codec.toText(bytes);
    if (m_longLines == LongLines::BreakForDisplay)
        breakLongLines(text);
    // Keeps the box from announcing this text as a change, which a listener could take for the
    // user's edit.
    const QSignalBlocker blocker(&m_box);
    m_box.setPlainText(text);
    m_shown = bytes;
    ++m_changes;
    if (large)
        QGuiApplication::restoreOverrideCursor();
}

} // namespace keyloom::gui
