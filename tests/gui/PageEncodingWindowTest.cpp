/*
 * Checks how the window treats pages in different character sets: which one it names, what the
 * editor and the fields show, and which bytes go back to the file. Pages are written to disk as
 * raw bytes and loaded through the open dialog, then fields are typed into and the page is saved
 * or searched. Text on screen is compared as Unicode, while the application's fields and the saved
 * files are compared in the bytes of the page's own set. Characters outside that set must turn
 * into numeric references. Expected messages are queued before the typing that causes them.
 */
#include "WidgetLookup.h"
#include "WindowFixture.h"
#include "shell/Application.h"
#include "text/Conversion.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QToolButton>

namespace keyloom::testing {
namespace {

// The title's literal is split before its last "e", since \xA9 followed by "e" would be read as
// one longer hexadecimal escape. The byte \xFF in the body is not valid UTF-8 and is there to show
// that it survives.
const std::string kUtf8Page = "<html>\n<head>\n<meta charset=\"utf-8\">\n<title>Cr\xC3\xA8me br\xC3\xBBl\xC3\xA9"
                              "e</title>\n"
                              "<meta name=\"description\" content=\"Caf\xC3\xA9\">\n</head>\n"
                              "<body>\nM\xC3\xBCnchen \xE2\x80\x94 caf\xC3\xA9 \xFF\n</body>\n</html>\n";

class PageEncodingWindow : public WindowFixture {
protected:
    std::string load(gui::MainForm& window, const std::string& name, const std::string& bytes)
    {
        // The dialog's answer is queued before the click that opens the dialog.
        const std::string path = folder.write(name, bytes);
        platform.expectOpen(path);
        find<QPushButton>(window, "Command1").click();
        return path;
    }

    static void replaceText(QLineEdit& box, const QString& text)
    {
        box.selectAll();
        typeText(box, text);
    }

    static QString editorText(gui::MainForm& window)
    {
        showTab(window, "Edit Page"); // the editor is filled when shown
        return find<QPlainTextEdit>(window, "Html_Document_Editor").toPlainText();
    }
};

TEST_F(PageEncodingWindow, AUtf8PageIsShownInItsCharactersAndSavedAsUtf8)
{
    auto window = start();
    const std::string path = load(*window, "page.html", kUtf8Page);
    // The one invalid byte in the body does not stop the page from counting as UTF-8.
    EXPECT_EQ(find<QLabel>(*window, "PageEncoding").text(), "UTF-8");
    EXPECT_TRUE(editorText(*window).contains(QString::fromUtf8("M\xC3\xBCnchen \xE2\x80\x94 caf\xC3\xA9")));
    EXPECT_EQ(find<QLineEdit>(*window, "MetaTag_TextBox_1").text(), QString::fromUtf8("Caf\xC3\xA9"));

    // The new text mixes Latin and Cyrillic letters. UTF-8 holds both, so no message is expected
    // and no references may appear in the saved page.
    replaceText(find<QLineEdit>(*window, "MetaTag_TextBox_1"), QString::fromUtf8("J\xC3\xB6rg \xD0\x9F\xD0\xB8"));
    find<QToolButton>(*window, "Picture2").click();
    const std::string saved = readFile(path);
    EXPECT_NE(saved.find("content=\"J\xC3\xB6rg \xD0\x9F\xD0\xB8\""), std::string::npos) << saved;
    // The body, with its one byte that is no UTF-8, is the loaded page's.
    const std::string body = kUtf8Page.substr(kUtf8Page.find("</head>"));
    EXPECT_EQ(saved.substr(saved.find("</head>")), body);
}

TEST_F(PageEncodingWindow, CharactersTheCharsetLacksBecomeReferencesAndTheUserIsToldOnce)
{
    auto window = start();
    bool unencodable = false;
    // The page is written here in UTF-8 and converted to ISO-8859-5, so the file holds one byte
    // for each Cyrillic letter.
    const std::string page = text::fromUtf8("<html><head><meta charset=\"iso-8859-5\"><title>\xD0\x9F</title>"
                                            "</head><body>\xD0\x9F\xD0\xB8\xD1\x80\xD0\xBE\xD0\xB3</body></html>",
                                            *text::Encoding::byName("iso-8859-5"), unencodable);
    const std::string path = load(*window, "page.html", page);
    EXPECT_EQ(find<QLabel>(*window, "PageEncoding").text(), "ISO-8859-5");
    EXPECT_TRUE(editorText(*window).contains(QString::fromUtf8("\xD0\x9F\xD0\xB8\xD1\x80\xD0\xBE\xD0\xB3")));

    // Queued once, although two fields below receive characters the set lacks; the second one must
    // not bring the message up again.
    platform.expectMessage("The page's character set (ISO-8859-5) cannot hold some of the characters typed: they "
                           "are written as numeric character references such as &#1055;.");
    replaceText(find<QLineEdit>(*window, "MetaTag_TextBox_1"), QString::fromUtf8("J\xC3\xB6rg"));
    // Only the letter that does not fit is replaced: o with diaeresis is U+00F6, which is 246 in
    // decimal. The e with acute below is U+00E9, hence 233.
    EXPECT_EQ(window->application().fields().text[1], "J&#246;rg");
    replaceText(find<QLineEdit>(*window, "MetaTag_TextBox_6"), QString::fromUtf8("\xC3\xA9"));
    EXPECT_EQ(window->application().fields().text[6], "&#233;");
}

// A Windows-1252 page is no exception: what it cannot hold is written as a
// reference, as the command line writes it, never as "?".
TEST_F(PageEncodingWindow, AWindows1252PageGetsReferencesToo)
{
    auto window = start();
    const std::string path =
        load(*window, "page.html", "<html><head><title>Caf\xE9</title></head><body>x</body></html>");
    // The page names no character set, and its \xE9 followed by "<" is not valid UTF-8.
    EXPECT_EQ(find<QLabel>(*window, "PageEncoding").text(), "windows-1252");
    platform.expectMessage("The page's character set (windows-1252) cannot hold some of the characters typed: they "
                           "are written as numeric character references such as &#1055;.");
    replaceText(find<QLineEdit>(*window, "MetaTag_TextBox_1"), QString::fromUtf8("J\xC3\xB6rg \xD0\x9F"));
    // The o with diaeresis exists in windows-1252 and stays the single byte \xF6. The Cyrillic
    // letter does not and becomes its number, U+041F being 1055.
    EXPECT_EQ(window->application().fields().text[1], "J\xF6rg &#1055;");
    find<QToolButton>(*window, "Picture2").click();
    // The reference has to reach the file as it is; its ampersand must not be escaped a second
    // time.
    EXPECT_NE(readFile(path).find("content=\"J\xF6rg &#1055;\""), std::string::npos) << readFile(path);
}

TEST_F(PageEncodingWindow, ReopenWithEncodingReadsTheFileAgainInTheChosenSet)
{
    auto window = start();
    load(*window, "page.html", kUtf8Page);
    // The choice made here wins over the charset the page itself declares.
    find<QAction>(*window, "mnu_File_Reopen_windows-1252").trigger();
    EXPECT_EQ(find<QLabel>(*window, "PageEncoding").text(), "windows-1252");
    // The two UTF-8 bytes of u with diaeresis, C3 BC, are now read as two separate characters,
    // U+00C3 and U+00BC. The expected literal is those two written in UTF-8.
    EXPECT_TRUE(editorText(*window).contains(QString::fromUtf8("M\xC3\x83\xC2\xBCnchen")));
    find<QAction>(*window, "mnu_File_Reopen_UTF-8").trigger();
    EXPECT_EQ(find<QLabel>(*window, "PageEncoding").text(), "UTF-8");
}

TEST_F(PageEncodingWindow, UnicodeWordsCountsFieldLengthsInCharacters)
{
    auto window = start();
    load(*window, "page.html", kUtf8Page);
    auto& field = find<QLineEdit>(*window, "MetaTag_TextBox_1");
    replaceText(field, QString::fromUtf8("J\xC3\xB6rg \xD0\x9F\xD0\xB8"));
    // Without the option the length is in bytes: J, r, g and the space take one each, the other
    // three letters two each, so 4 + 6 = 10.
    EXPECT_EQ(field.toolTip(), "This Field is 10 Characters Long");
    find<QCheckBox>(*window, "WordMatch_UnicodeWords_CheckBox").click();
    EXPECT_EQ(window->application().flags().unicodeWords, 1);
    // The same text is typed again so that its length is worked out under the new option: seven
    // characters.
    replaceText(field, QString::fromUtf8("J\xC3\xB6rg \xD0\x9F\xD0\xB8"));
    EXPECT_EQ(field.toolTip(), "This Field is 7 Characters Long");
}

TEST_F(PageEncodingWindow, FindSelectsTheFoundCharactersOfAUtf8Page)
{
    auto window = start();
    load(*window, "page.html", kUtf8Page);
    showTab(*window, "Edit Page");
    auto& editor = find<QPlainTextEdit>(*window, "Html_Document_Editor");
    replaceText(find<QLineEdit>(*window, "Html_Document_Editor_SearchText"), QString::fromUtf8("caf\xC3\xA9"));
    find<QPushButton>(*window, "Html_Document_Editor_Find").click();
    EXPECT_EQ(editor.textCursor().selectedText(), QString::fromUtf8("Caf\xC3\xA9")); // in the description, first

    // Once edited, the text is converted before the search: the positions still fit.
    editor.moveCursor(QTextCursor::Start);
    // The euro sign takes three bytes in UTF-8 but one position in the editor, so byte offsets and
    // editor positions drift apart from the very start.
    editor.insertPlainText(QString::fromUtf8("\xE2\x82\xAC"));
    replaceText(find<QLineEdit>(*window, "Html_Document_Editor_SearchText"), QString::fromUtf8("M\xC3\xBCnchen"));
    find<QPushButton>(*window, "Html_Document_Editor_Find").click();
    EXPECT_EQ(editor.textCursor().selectedText(), QString::fromUtf8("M\xC3\xBCnchen"));
}

} // namespace
} // namespace keyloom::testing
