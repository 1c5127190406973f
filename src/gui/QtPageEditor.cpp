#include "QtPageEditor.h"

#include "ByteCodec.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

#include <QElapsedTimer>

#include <algorithm>

namespace keyloom::gui {

namespace {

// Only the first break decides, so "a\rb\r\n" gives CR although a CR LF follows later.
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
    // Stepping by two skips the LF of the pair just found; the offsets come out ascending, which
    // the binary search in editorRangeOfSetPage() needs.
    for (std::size_t at = bytes.find("\r\n"); at != std::string_view::npos; at = bytes.find("\r\n", at + 2))
        pairs.push_back(static_cast<std::int64_t>(at));
    return pairs;
}

// Pages larger than this go into the editor in pieces of about kPieceSize,
// for at most kTurnMs of each turn of the event loop.
constexpr std::size_t kPiecedFillFrom = std::size_t{2} << 20;
constexpr std::size_t kPieceSize = std::size_t{128} << 10;
constexpr qint64 kTurnMs = 20;

// The end of the piece that starts at `from`: just after a line feed, so that
// a CR LF pair or a character is never cut (no ASCII-compatible encoding has
// that byte inside a character).
template <class Text, class Unit> std::size_t pieceEnd(const Text& text, std::size_t from, Unit lineFeed)
{
    const auto size = static_cast<std::size_t>(text.size());
    if (size - from <= kPieceSize)
        return size;
    for (std::size_t at = from + kPieceSize; at < size; ++at)
        if (text[at] == lineFeed)
            return at + 1;
    return size;
}

bool isEditorLineBreak(char16_t unit) { return unit == u'\n' || unit == 0x2029 || unit == 0x2028; }

} // namespace

QtPageEditor::QtPageEditor(QPlainTextEdit& editor, ByteCodec& codec, PageSource pageSource)
    : m_editor(editor), m_codec(codec), m_pageSource(std::move(pageSource))
{
    m_fillTimer.setSingleShot(true);
    QObject::connect(&m_fillTimer, &QTimer::timeout, &m_editor, [this] { fillSomePieces(false); });
}

void QtPageEditor::setPageText(std::string_view bytes)
{
    stopFilling();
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
    if (!m_pending || m_filling)
        return;
    const std::string_view bytes = m_pageSource();
    if (bytes.size() < kPiecedFillFrom)
        fill(bytes);
    else
        startFillInPieces(bytes);
}

void QtPageEditor::fill(std::string_view bytes)
{
    m_pending = false;
    m_editor.setPlainText(m_codec.pageToText(bytes));
    m_editor.document()->setModified(false);
}

void QtPageEditor::startFillInPieces(std::string_view bytes)
{
    m_filling = true;
    m_fillAt = 0;
    // Each piece is decoded as it goes in, but a UTF-16 page has line feeds
    // inside its characters: a page with NUL bytes near its start is decoded whole.
    constexpr std::size_t kLookedAt = 64 << 10;
    m_fillBytes = bytes.substr(0, kLookedAt).find('\0') == std::string_view::npos;
    m_fillText = m_fillBytes ? QString() : m_codec.pageToText(bytes);
    m_wasReadOnly = m_editor.isReadOnly();
    m_editor.setReadOnly(true);
    m_editor.clear();
    m_editor.document()->setUndoRedoEnabled(false);
    m_fillTimer.start(0);
}

void QtPageEditor::fillSomePieces(bool all)
{
    const std::string_view bytes = m_fillBytes ? m_pageSource() : std::string_view();
    const std::size_t size = m_fillBytes ? bytes.size() : static_cast<std::size_t>(m_fillText.size());
    QTextCursor cursor(m_editor.document());
    cursor.movePosition(QTextCursor::End);
    QElapsedTimer turn;
    turn.start();
    while (m_fillAt < size && (all || turn.elapsed() < kTurnMs)) {
        if (m_fillBytes) {
            const std::size_t end = pieceEnd(bytes, m_fillAt, '\n');
            cursor.insertText(m_codec.pageToText(bytes.substr(m_fillAt, end - m_fillAt)));
            m_fillAt = end;
        } else {
            const std::size_t end = pieceEnd(m_fillText, m_fillAt, u'\n');
            cursor.insertText(QStringView(m_fillText)
                                  .mid(static_cast<qsizetype>(m_fillAt), static_cast<qsizetype>(end - m_fillAt))
                                  .toString());
            m_fillAt = end;
        }
    }
    if (m_fillAt < size) {
        m_fillTimer.start(0);
        return;
    }
    m_pending = false;
    stopFilling();
    m_editor.moveCursor(QTextCursor::Start);
}

void QtPageEditor::stopFilling()
{
    if (!m_filling)
        return;
    m_fillTimer.stop();
    m_fillText.clear();
    m_editor.document()->setUndoRedoEnabled(true);
    m_editor.document()->setModified(false);
    m_editor.setReadOnly(m_wasReadOnly);
    m_filling = false;
}

bool QtPageEditor::isModified() const { return !m_filling && m_editor.document()->isModified(); }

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
    // Only an edit makes the recorded offsets stale. An unedited page keeps them, so its mixed
    // line ends still map exactly.
    if (isModified())
        m_showsSetPage = false;
    m_editor.document()->setModified(false);
}

void QtPageEditor::select(std::int64_t start, std::int64_t length)
{
    fillIfPending();
    if (m_filling)
        fillSomePieces(true);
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
