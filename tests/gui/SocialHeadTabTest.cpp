/*
 * Drives the main window through widgets found by object name, as a user would, and checks that a
 * page's head fields agree wherever they are shown. Each test starts a window, loads a page
 * through the scripted file dialog, types or clicks, then reads labels, other fields or the saved
 * file. The expected texts depend on the loaded page, so a change to the shared page text can
 * alter the results of several tests.
 */
#include "WidgetLookup.h"
#include "WindowFixture.h"
#include "audit/LengthBands.h"
#include "headtags/HeadTagNames.h"
#include "shell/Application.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>

namespace keyloom::testing {
namespace {

using SocialHeadTab = WindowFixture;

// The two canonical links are deliberate: the tests expect a note that counts them and the address
// of the first one. There is no og:title, so the copy button has an empty field to fill.
const std::string kPage = "<html lang=\"en\">\r\n<head>\r\n<title>Oak</title>\r\n"
                          "<meta name=\"description\" content=\"Handmade tables\">\r\n"
                          "<link rel=\"canonical\" href=\"https://oak.example/\">\r\n"
                          "<link rel=\"canonical\" href=\"https://oak.example/second\">\r\n"
                          "<meta property=\"og:site_name\" content=\"Oak Shop\">\r\n</head>\r\n"
                          "<body>oak tables</body>\r\n</html>\r\n";

TEST_F(SocialHeadTab, TypingIntoTheTitleMovesTheGaugeAndBothPreviews)
{
    auto window = start();
    load(*window, kPage);
    auto& title = find<QLineEdit>(*window, "SocialHead_Title_TextBox");
    auto& gauge = find<QLabel>(*window, "SocialHead_Title_Gauge");
    EXPECT_EQ(title.text(), "Oak");
    EXPECT_EQ(gauge.property("verdict").toString(), "short");
    EXPECT_EQ(find<QLabel>(*window, "SearchPreview_Address").text(), "https://oak.example/");
    EXPECT_TRUE(find<QLabel>(*window, "SocialHead_Notes").text().contains("2 canonical tags"));

    // Puts the cursor after "Oak" without selecting it, so the typed text, which begins with a
    // space, extends the title instead of replacing it.
    title.end(false);
    typeText(title, " tables and chairs, made by hand in our workshop");
    const std::string typed = "Oak tables and chairs, made by hand in our workshop";
    // The expected numbers come from the same measuring function and band, so this checks what the
    // gauge displays, not the character widths themselves. The typed title is 51 characters long.
    const audit::TextWidth width = audit::measureForBand(audit::titleBand, typed);
    EXPECT_TRUE(gauge.text().startsWith(QString::number(width.characters) + " characters, " +
                                        QString::number(std::llround(width.pixels)) + " px"))
        << gauge.text().toStdString();
    EXPECT_EQ(gauge.property("verdict").toString(), "good");
    EXPECT_EQ(find<QLabel>(*window, "SearchPreview_Title").text().toStdString(), typed);
    EXPECT_EQ(find<QLabel>(*window, "SocialCard_Title").text().toStdString(), typed);
    // The page says "Oak Shop"; the card shows the site name in capitals.
    EXPECT_EQ(find<QLabel>(*window, "SocialCard_SiteName").text(), "OAK SHOP");
    // the same field as on Edit Meta Tags
    EXPECT_EQ(find<QLineEdit>(*window, "MetaTag_TextBox_0").text().toStdString(), typed);

    // Typing goes on at the end of the title, so 40 more characters make it 91. The search
    // preview, which showed all 51 before, must now be cut short.
    typeText(title, QString(40, QLatin1Char('W')));
    EXPECT_EQ(gauge.property("verdict").toString(), "long");
    EXPECT_TRUE(find<QLabel>(*window, "SearchPreview_Title").text().endsWith("..."));
}

TEST_F(SocialHeadTab, HeadFieldsCopyAndPresetsReachTheCore)
{
    auto window = start();
    load(*window, kPage);
    auto& ogTitle = find<QLineEdit>(*window, "SocialHead_TextBox_1");
    EXPECT_EQ(find<QLineEdit>(*window, "SocialHead_TextBox_0").text(), "https://oak.example/");
    EXPECT_EQ(find<QLineEdit>(*window, "SocialHead_TextBox_12").text(), "en");

    // Copies "Oak" and "Handmade tables" from the page's title and description into two social
    // fields.
    find<QPushButton>(*window, "SocialHead_CopyFromTitleAndDescription").click();
    EXPECT_EQ(ogTitle.text(), "Oak");
    EXPECT_EQ(find<QLineEdit>(*window, "SocialHead_TextBox_9").text(), "Handmade tables");

    // With the old text selected, the first key press replaces it.
    ogTitle.selectAll();
    typeText(ogTitle, QStringLiteral("Caf\u00e9 \u2192 Oak"));
    // characters beyond Latin-1 come back whole: the field travels as UTF-8
    EXPECT_EQ(find<QLabel>(*window, "SocialCard_Title").text(), QStringLiteral("Caf\u00e9 \u2192 Oak"));
    // Counts characters, not bytes: the text has 10 characters but takes 13 bytes in UTF-8, two
    // for the accented letter and three for the arrow.
    EXPECT_TRUE(find<QLabel>(*window, "SocialHead_OgTitle_Gauge").text().startsWith("10 characters"));

    find<QCheckBox>(*window, "SocialHead_Selection_CheckBox_3").click();
    EXPECT_TRUE(find<QCheckBox>(*window, "SocialHead_Selection_CheckBox_3").isChecked());
}

// The window shows each kind of field as the command line's --field takes it: a
// classic field the text as written in the page, a head tag its characters.
TEST_F(SocialHeadTab, EachKindOfFieldShowsAndWritesItsTextAsTheCommandLineDoes)
{
    auto window = start();
    load(*window, "<html><head><title>T</title>\n<meta name=\"description\" content=\"Tom &amp; Jerry\">\n"
                  "<meta property=\"og:description\" content=\"Tom &amp; Jerry\">\n</head><body>x</body></html>\n");
    // The text box is named after the field's index, so looking the index up by tag name keeps
    // this test right if the order of the fields changes.
    const std::size_t ogDescription = static_cast<std::size_t>(headtags::headFieldIndex("og:description"));
    auto& og = find<QLineEdit>(*window, ("SocialHead_TextBox_" + std::to_string(ogDescription)).c_str());
    EXPECT_EQ(find<QLineEdit>(*window, "MetaTag_TextBox_1").text(), "Tom &amp; Jerry");
    EXPECT_EQ(og.text(), "Tom & Jerry");

    og.selectAll();
    typeText(og, QStringLiteral("Cats & Dogs"));
    auto& description = find<QLineEdit>(*window, "MetaTag_TextBox_1");
    description.selectAll();
    // Typed already escaped, unlike the social field above; both must end up as the same bytes in
    // the saved file.
    typeText(description, QStringLiteral("Cats &amp; Dogs"));
    find<QToolButton>(*window, "Picture2").click();
    // Reads the file back from disk, since the widgets alone would not show how each text was
    // escaped on saving.
    const std::string saved = readFile(folder.file("page.html"));
    EXPECT_NE(saved.find("<META content=\"Cats &amp; Dogs\" name=\"description\">"), std::string::npos) << saved;
    EXPECT_NE(saved.find("<meta property=\"og:description\" content=\"Cats &amp; Dogs\">"), std::string::npos) << saved;
    // Escaping the classic field a second time would turn its "&amp;" into "&amp;amp;".
    EXPECT_EQ(saved.find("&amp;amp;"), std::string::npos) << saved;
}

TEST_F(SocialHeadTab, AnotherPageLoadedShowsNoPresetChoice)
{
    auto window = start();
    load(*window, kPage);
    const QList<QComboBox*> lists =
        window->findChildren<QComboBox*>(QRegularExpression(QStringLiteral("^SocialHead_Preset_")));
    // Without this, a renamed set of lists would leave both loops empty and the test would pass
    // without checking anything.
    ASSERT_FALSE(lists.isEmpty());
    for (QComboBox* list : lists) {
        list->setCurrentIndex(0);
        // Qt emits activated only for a user's choice, not for setCurrentIndex, so the test sends
        // the signal itself.
        emit list->activated(0);
    }
    platform.answerEveryMessage = base::Answer::No; // not saved
    load(*window, kPage);
    // An index of -1 is a combo box with nothing chosen. The pointers gathered before the load are
    // used again, so the window must keep the same lists from page to page.
    for (QComboBox* list : lists)
        EXPECT_EQ(list->currentIndex(), -1) << list->objectName().toStdString();
}

} // namespace
} // namespace keyloom::testing
