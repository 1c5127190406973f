#include "QtPageEditor.h"
#include "ByteCodec.h"

#include <QPlainTextEdit>
#include <QTextCursor>

#include <gtest/gtest.h>

namespace keyloom::gui {
namespace {

class QtPageEditorTest : public ::testing::Test {
protected:
    void typeAtEnd(const QString& text)
    {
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
    typeAtEnd(QStringLiteral("\nc") + QChar(0x2028) + "d");
    EXPECT_EQ(editor.pageText(), "a\rb\rc\rd");

    editor.markUnmodified();
    EXPECT_FALSE(editor.isModified());
}

TEST_F(QtPageEditorTest, SelectsByPagePositions)
{
    // Bytes: a0 b1 CR2 LF3 c4 d5 CR6 LF7 e8 f9
    editor.setPageText("ab\r\ncd\r\nef");
    editor.select(4, 2);
    EXPECT_EQ(selected(), "cd");
    editor.select(8, 2);
    EXPECT_EQ(selected(), "ef");
    editor.select(0, 0);
    EXPECT_EQ(selected(), "");
    EXPECT_EQ(widget.textCursor().position(), 0);

    editor.setPageText("ab\ncd\ref");
    editor.select(6, 2);
    EXPECT_EQ(selected(), "ef");
}

TEST_F(QtPageEditorTest, SelectsInTheConvertedTextOnceEdited)
{
    // A page that mixes styles: once edited, every break is two bytes.
    editor.setPageText("ab\ncd\r\nef");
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
    editor.select(3, 100);
    EXPECT_EQ(selected(), "rt");
    editor.select(50, 2);
    EXPECT_EQ(selected(), "");
}

} // namespace
} // namespace keyloom::gui
