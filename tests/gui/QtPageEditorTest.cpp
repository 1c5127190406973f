#include "QtPageEditor.h"
#include "ByteCodec.h"

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QTextCursor>

#include <gtest/gtest.h>

namespace keyloom::gui {
namespace {

class QtPageEditorTest : public ::testing::Test {
protected:
    void typeAtEnd(const QString& text)
    {
        // The cursor is a copy, so the document changes and counts as modified while the widget's
        // visible cursor is not set from here.
        QTextCursor cursor = widget.textCursor();
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(text);
    }

    QString selected() const { return widget.textCursor().selectedText(); }

    QPlainTextEdit widget;
    ByteCodec codec;
    QtPageEditor editor{widget, codec};
};

TEST_F(QtPageEditorTest, AnUneditedPageComesBackByteForByte)
{
    // The widget stores lines as blocks and reports each break as a plain LF, so CRLF and CR pages
    // can only come back intact if their original form is remembered.
    const std::string pages[] = {
        "<html>\r\n<body>\r\nline\r\n</body>\r\n</html>\r\n",
        "<html>\r<body>\rline\r</body>\r</html>",
        "<p>\nunix\n</p>\n\n",
        std::string("nul \0 and no-break \xA0 space, euro \x80, unassigned \x81\x8D\x8F\x90\x9D\r\n", 48),
        "",
    };
    for (const std::string& page : pages) {
        editor.setPageText(page);
        EXPECT_FALSE(editor.isModified());
        EXPECT_EQ(editor.pageText(), page);
    }
}

TEST_F(QtPageEditorTest, RemembersTheFirstLineBreakOfThePage)
{
    // CR followed by LF counts as one break, and a CR at the very end still counts. The page
    // without a break gets CRLF although the page before it used CR, so the style is not carried
    // over between pages.
    const std::pair<std::string, std::string> cases[] = {
        {"a\r\nb\nc\rd", "\r\n"}, {"a\nb\r\nc", "\n"}, {"a\rb\r\nc", "\r"}, {"no break", "\r\n"}, {"a\r", "\r"},
    };
    for (const auto& [page, lineBreak] : cases) {
        editor.setPageText(page);
        EXPECT_EQ(editor.lineBreak(), lineBreak) << page;
    }
}

TEST_F(QtPageEditorTest, EditedTextWritesEveryBreakInThePagesStyle)
{
    editor.setPageText("<p>\r\none\r\n</p>");
    typeAtEnd("\ntwo\n");
    EXPECT_TRUE(editor.isModified());
    EXPECT_EQ(editor.pageText(), "<p>\r\none\r\n</p>\r\ntwo\r\n");

    editor.setPageText("a\rb");
    // U+2028 is the separator the widget uses for a line break inside a block; it too has to be
    // written as the page's break, here CR.
    typeAtEnd(QStringLiteral("\nc") + QChar(0x2028) + "d");
    EXPECT_EQ(editor.pageText(), "a\rb\rc\rd");

    editor.markUnmodified();
    EXPECT_FALSE(editor.isModified());
}

TEST_F(QtPageEditorTest, SelectsByPagePositions)
{
    // Bytes: a0 b1 CR2 LF3 c4 d5 CR6 LF7 e8 f9
    editor.setPageText("ab\r\ncd\r\nef");
    // The widget counts each break as one position, so byte 4 is widget position 3, and byte 8,
    // after two CRLF pairs, is position 6.
    editor.select(4, 2);
    EXPECT_EQ(selected(), "cd");
    editor.select(8, 2);
    EXPECT_EQ(selected(), "ef");
    editor.select(0, 0);
    EXPECT_EQ(selected(), "");
    EXPECT_EQ(widget.textCursor().position(), 0);

    editor.setPageText("ab\ncd\ref");
    // Here both breaks are single bytes, so byte 6 is also widget position 6.
    editor.select(6, 2);
    EXPECT_EQ(selected(), "ef");
}

TEST_F(QtPageEditorTest, SelectsInTheConvertedTextOnceEdited)
{
    // A page that mixes styles: once edited, every break is two bytes.
    editor.setPageText("ab\ncd\r\nef");
    // The first break is LF, so the edited text writes the CRLF as LF as well: g moves to byte 9,
    // where keeping the CRLF would put it at 10. Marking the page unmodified does not bring back
    // the loaded positions.
    typeAtEnd("\ngh");
    editor.markUnmodified();
    ASSERT_EQ(editor.lineBreak(), "\n");
    // Converted bytes: "ab\ncd\nef\ngh"
    editor.select(9, 2);
    EXPECT_EQ(selected(), "gh");

    editor.setPageText("ab\r\ncd");
    typeAtEnd(QString::fromUtf8("\xF0\x9F\x98\x80xy"));
    // Converted bytes: "ab\r\ncd?xy"
    editor.select(7, 2);
    EXPECT_EQ(selected(), "xy");
}

TEST_F(QtPageEditorTest, ClampsPositionsBeyondTheText)
{
    editor.setPageText("short");
    // The length is cut at the end of the text, leaving bytes 3 and 4; a start beyond the end
    // gives an empty selection.
    editor.select(3, 100);
    EXPECT_EQ(selected(), "rt");
    editor.select(50, 2);
    EXPECT_EQ(selected(), "");
}

// A large page goes in from the event loop, a piece at a time: the editor is
// read-only and the page counts as unedited meanwhile, and what ends up in the
// editor is what filling it at once gives.
TEST(QtPageEditorPieces, ALargePageGoesInFromTheEventLoopAsIfAtOnce)
{
    // Decoded a piece at a time, and (with a NUL byte near its start) decoded whole.
    for (const std::string& start : {std::string("<html>"), std::string("<html>\0", 7)}) {
        std::string page = start;
        for (int line = 0; page.size() < (std::size_t{5} << 20); ++line)
            page += "<p>line " + std::to_string(line) + (line % 3 == 0 ? "\r\n" : " with \xA0 and \x80\r\n");
        ByteCodec codec;
        QPlainTextEdit widget;
        QtPageEditor editor(widget, codec, [&page] { return std::string_view(page); });
        editor.setPageText(page);
        editor.fillIfPending();
        ASSERT_TRUE(editor.filling());
        EXPECT_TRUE(widget.isReadOnly());
        EXPECT_TRUE(editor.pageText() == page);
        for (int turns = 0; editor.filling() && turns < 100000; ++turns) {
            QCoreApplication::processEvents();
            EXPECT_FALSE(editor.isModified());
        }
        ASSERT_FALSE(editor.filling());
        EXPECT_FALSE(widget.isReadOnly());
        EXPECT_FALSE(editor.isModified());
        QPlainTextEdit atOnce;
        atOnce.setPlainText(codec.pageToText(page));
        EXPECT_TRUE(widget.document()->toRawText() == atOnce.document()->toRawText());
        EXPECT_TRUE(editor.pageText() == page);

        // A selection wanted during the fill puts the rest in at once.
        page += "end";
        editor.setPageText(page);
        editor.fillIfPending();
        editor.select(static_cast<std::int64_t>(page.size()) - 3, 3);
        EXPECT_FALSE(editor.filling());
        EXPECT_EQ(widget.textCursor().selectedText(), "end");
    }
}

} // namespace
} // namespace keyloom::gui
