#include "QtPageEditor.h"

#include "ByteCodec.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace keyloom::gui {

namespace {

std::string firstLineBreak(std::string_view bytes)
{
    const std::size_t at = bytes.find_first_of("\r\n");
    if (at == std::string_view::npos)
        return "\r\n";
    if (bytes[at] == '\n')
        return "\n";
    return at + 1 < bytes.size() && bytes[at + 1] == '\n' ? "\r\n" : "\r";
}

std::vector<std::int64_t> crLfPairs(std::string_view bytes)
{
    std::vector<std::int64_t> pairs;
    for (std::size_t at = bytes.find("\r\n"); at != std::string_view::npos; at = bytes.find("\r\n", at + 2))
        pairs.push_back(static_cast<std::int64_t>(at));
    return pairs;
}

bool isEditorLineBreak(char16_t unit) { return unit == u'\n' || unit == 0x2029 || unit == 0x2028; }

} // namespace

QtPageEditor::QtPageEditor(QPlainTextEdit& editor, ByteCodec& codec, PageSource pageSource)
    : m_editor(editor), m_codec(codec), m_pageSource(std::move(pageSource))
{
}

void QtPageEditor::setPageText(std::string_view bytes)
{
    m_lineBreak = firstLineBreak(bytes);
    m_crLfPairs = crLfPairs(bytes);
    m_showsSetPage = true;
    if (m_pageSource && !bytes.empty()) {
        m_pending = true;
        m_editor.clear();
        m_editor.document()->setModified(false);
        return;
    }
    fill(bytes);
}

void QtPageEditor::fillIfPending()
{
    if (m_pending)
        fill(m_pageSource());
}

void QtPageEditor::fill(std::string_view bytes)
{
    m_pending = false;
    m_editor.setPlainText(m_codec.pageToText(bytes));
    m_editor.document()->setModified(false);
}

bool QtPageEditor::isModified() const { return m_editor.document()->isModified(); }

std::string QtPageEditor::pageText() const
{
    if (m_pending)
        return std::string(m_pageSource());
    // toPlainText() would also turn no-break spaces into spaces; the raw text
    // keeps every character and only the breaks need converting.
    return m_codec.pageToBytes(m_editor.document()->toRawText(), m_lineBreak);
}

void QtPageEditor::markUnmodified()
{
    if (isModified())
        m_showsSetPage = false;
    m_editor.document()->setModified(false);
}

void QtPageEditor::select(std::int64_t start, std::int64_t length)
{
    fillIfPending();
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
    // In a UTF-8 page a character is 1 to 4 bytes: the editor position is the
    // length of the text the bytes before it decode to.
    const std::string_view page = m_pageSource && m_codec.pageIsUtf8() ? m_pageSource() : std::string_view();
    const auto toEditor = [this, page](std::int64_t position) {
        const auto pairsBefore =
            std::lower_bound(m_crLfPairs.begin(), m_crLfPairs.end(), position) - m_crLfPairs.begin();
        std::int64_t units = position;
        if (!page.empty())
            units =
                m_codec
                    .pageToText(page.substr(0, std::min<std::size_t>(static_cast<std::size_t>(position), page.size())))
                    .size();
        return static_cast<int>(std::min<std::int64_t>(units - pairsBefore, INT32_MAX));
    };
    return {toEditor(start), toEditor(end)};
}

QtPageEditor::EditorRange QtPageEditor::editorRangeOfConvertedText(std::int64_t start, std::int64_t end) const
{
    // Walks the text as pageText() converts it: a break is as many bytes as the
    // page's line break, a character outside the basic plane two units but one byte.
    const QString text = m_editor.document()->toRawText();
    const auto breakBytes = static_cast<std::int64_t>(m_lineBreak.size());
    const bool utf8 = m_codec.pageIsUtf8();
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
            char32_t character = value;
            if (QChar::isHighSurrogate(value) && unit + 1 < text.size() &&
                QChar::isLowSurrogate(text[unit + 1].unicode()))
                character = QChar::surrogateToUcs4(value, text[++unit].unicode());
            byte += utf8 ? (character < 0x80 ? 1 : character < 0x800 ? 2 : character < 0x10000 ? 3 : 4) : 1;
        }
    }
    if (!startFound)
        range.start = range.end;
    return range;
}

} // namespace keyloom::gui
