#include "QtPageEditor.h"

#include "ByteCodec.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace keyloom::gui {

namespace {

std::string firstLineBreak(const std::string& bytes)
{
    const std::size_t at = bytes.find_first_of("\r\n");
    if (at == std::string::npos)
        return "\r\n";
    if (bytes[at] == '\n')
        return "\n";
    return at + 1 < bytes.size() && bytes[at + 1] == '\n' ? "\r\n" : "\r";
}

std::vector<std::int64_t> crLfPairs(const std::string& bytes)
{
    std::vector<std::int64_t> pairs;
    for (std::size_t at = bytes.find("\r\n"); at != std::string::npos; at = bytes.find("\r\n", at + 2))
        pairs.push_back(static_cast<std::int64_t>(at));
    return pairs;
}

bool isEditorLineBreak(char16_t unit) { return unit == u'\n' || unit == 0x2029 || unit == 0x2028; }

} // namespace

QtPageEditor::QtPageEditor(QPlainTextEdit& editor) : m_editor(editor) {}

void QtPageEditor::setPageText(const std::string& bytes)
{
    m_lineBreak = firstLineBreak(bytes);
    m_crLfPairs = crLfPairs(bytes);
    m_showsSetPage = true;
    m_editor.setPlainText(ByteCodec::pageToText(bytes));
    m_editor.document()->setModified(false);
}

bool QtPageEditor::isModified() const { return m_editor.document()->isModified(); }

std::string QtPageEditor::pageText() const
{
    // toPlainText() would also turn no-break spaces into spaces; the raw text
    // keeps every character and only the breaks need converting.
    return ByteCodec::pageToBytes(m_editor.document()->toRawText(), m_lineBreak);
}

void QtPageEditor::markUnmodified()
{
    if (isModified())
        m_showsSetPage = false;
    m_editor.document()->setModified(false);
}

void QtPageEditor::select(std::int64_t start, std::int64_t length)
{
    const std::int64_t begin = std::max<std::int64_t>(start, 0);
    const std::int64_t end = begin + std::max<std::int64_t>(length, 0);
    const EditorRange range =
        m_showsSetPage && !isModified() ? editorRangeOfSetPage(begin, end) : editorRangeOfConvertedText(begin, end);
    const int last = std::max(m_editor.document()->characterCount() - 1, 0);
    QTextCursor cursor(m_editor.document());
    cursor.setPosition(std::clamp(range.start, 0, last));
    cursor.setPosition(std::clamp(range.end, 0, last), QTextCursor::KeepAnchor);
    m_editor.setTextCursor(cursor);
    m_editor.ensureCursorVisible();
}

QtPageEditor::EditorRange QtPageEditor::editorRangeOfSetPage(std::int64_t start, std::int64_t end) const
{
    const auto toEditor = [this](std::int64_t position) {
        const auto pairsBefore =
            std::lower_bound(m_crLfPairs.begin(), m_crLfPairs.end(), position) - m_crLfPairs.begin();
        return static_cast<int>(std::min<std::int64_t>(position - pairsBefore, INT32_MAX));
    };
    return {toEditor(start), toEditor(end)};
}

QtPageEditor::EditorRange QtPageEditor::editorRangeOfConvertedText(std::int64_t start, std::int64_t end) const
{
    // Walks the text as pageText() converts it: a break is as many bytes as the
    // page's line break, a character outside the basic plane two units but one byte.
    const QString text = m_editor.document()->toRawText();
    const auto breakBytes = static_cast<std::int64_t>(m_lineBreak.size());
    EditorRange range{static_cast<int>(text.size()), static_cast<int>(text.size())};
    bool startFound = false;
    std::int64_t byte = 0;
    for (qsizetype unit = 0; unit < text.size(); ++unit) {
        if (!startFound && byte >= start) {
            range.start = static_cast<int>(unit);
            startFound = true;
        }
        if (byte >= end) {
            range.end = static_cast<int>(unit);
            break;
        }
        const char16_t value = text[unit].unicode();
        if (isEditorLineBreak(value)) {
            byte += breakBytes;
        } else {
            if (QChar::isHighSurrogate(value) && unit + 1 < text.size() &&
                QChar::isLowSurrogate(text[unit + 1].unicode()))
                ++unit;
            ++byte;
        }
    }
    if (!startFound)
        range.start = range.end;
    return range;
}

} // namespace keyloom::gui
