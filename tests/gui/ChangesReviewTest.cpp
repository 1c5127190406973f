// The window's ways of showing a page's changes: the Review Changes button,
// the review before a save over a file, the two saving preferences, and the
// dialog that lists the changed lines.
#include "ByteCodec.h"
#include "ChangesDialog.h"
#include "WidgetLookup.h"
#include "WindowFixture.h"
#include "shell/Application.h"
#include "shell/Messages.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QToolButton>

namespace keyloom::testing {
namespace {

const std::string kPage = "<html><head>\n<title>Old</title>\n</head><body>red shoes</body></html>\n";

class ChangesReview : public WindowFixture {
protected:
    // Returns the path so that a test can compare the file on disk with kPage afterwards.
    std::string load(gui::MainForm& window)
    {
        const std::string path = folder.write("page.html", kPage);
        platform.expectOpen(path);
        find<QPushButton>(window, "Command1").click();
        return path;
    }
};

// Nothing is edited here, yet the review has changed lines, because saving rebuilds the head. The
// answer is set to true to show that even a yes in this review leaves the file alone.
TEST_F(ChangesReview, ReviewChangesButtonShowsWhatASaveWouldChange)
{
    auto window = start();
    const std::string path = load(*window);
    platform.reviewAnswer = true;
    find<QPushButton>(*window, "MetaTagFunctions_ReviewChanges").click();
    ASSERT_EQ(platform.reviews.size(), 1u);
    EXPECT_FALSE(platform.reviews[0].askToSave);
    EXPECT_EQ(platform.reviews[0].path, path);
    EXPECT_FALSE(platform.reviews[0].changedLines.empty());
    EXPECT_EQ(readFile(path), kPage) << "a review writes nothing";
}

TEST_F(ChangesReview, SaveOverTheFileReviewsFirstAndClosingAsksAboutEdits)
{
    auto window = start();
    const std::string path = load(*window);
    auto& title = find<QLineEdit>(*window, "MetaTag_TextBox_0");
    title.setText(QStringLiteral("New"));
    // setText does not emit textEdited, the signal for a user's own change, so the test emits it
    // to make the page count as edited.
    emit title.textEdited(title.text());

    platform.reviewAnswer = false; // Cancel in the review
    find<QToolButton>(*window, "Picture2").click();
    // The review comes before the write. Answering it with false must leave the file as it was and
    // the edit still pending, which the question at closing then confirms.
    ASSERT_EQ(platform.reviews.size(), 1u);
    EXPECT_TRUE(platform.reviews[0].askToSave);
    EXPECT_EQ(readFile(path), kPage);

    // The window is shown first so that its visibility after a refused close means something.
    window->show();
    // Cancel makes close return false and keeps the window open; No lets it close and drops the
    // edit. Neither answer writes the file.
    platform.expectMessage(std::string(shell::messages::kSaveChangesQuestion), base::Answer::Cancel);
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    platform.expectMessage(std::string(shell::messages::kSaveChangesQuestion), base::Answer::No);
    EXPECT_TRUE(window->close());
    EXPECT_EQ(readFile(path), kPage);
}

TEST_F(ChangesReview, SavingPreferencesAreCheckBoxesOfTheirOwn)
{
    auto window = start();
    auto& show = find<QCheckBox>(*window, "SavePref_ShowChangesBeforeSaving_CheckBox");
    auto& backup = find<QCheckBox>(*window, "SavePref_KeepBackupWhenSaving_CheckBox");
    // A fresh start reviews before saving and keeps no backup. One click on each box reverses
    // both, which has to reach the application as 0 and 1.
    EXPECT_TRUE(show.isChecked());
    EXPECT_FALSE(backup.isChecked());
    show.click();
    backup.click();
    EXPECT_EQ(window->application().flags().showChangesBeforeSaving, 0);
    EXPECT_EQ(window->application().flags().keepBackupWhenSaving, 1);
}

TEST_F(ChangesReview, DialogListsChangedLinesColouredWithNumbersAndAsksToSave)
{
    const base::LineDiff diff("a\r\n<title>x & y</title>\r\nb\r\n", "a\r\n<TITLE>z</TITLE>\r\nb\r\n");
    const gui::ByteCodec codec;
    const QString html = gui::ChangesDialog::changesAsHtml(diff, codec);
    EXPECT_TRUE(html.contains(QStringLiteral("#ffe0e0\">     2 - &lt;title&gt;x &amp; y&lt;/title&gt;</div>")))
        << html.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("#e0ffe0\">     2 + &lt;TITLE&gt;z&lt;/TITLE&gt;</div>")));
    EXPECT_FALSE(html.contains(QLatin1Char('\r')));

    base::ChangesReview saving("a\n", "b\n", "page.html", /*askToSave=*/true);
    gui::ChangesDialog save(saving, codec, nullptr);
    EXPECT_NO_THROW(find<QPushButton>(save, "ChangesDialog_Save"));
    find<QPushButton>(save, "ChangesDialog_Cancel").click();
    EXPECT_EQ(save.result(), QDialog::Rejected);
    base::ChangesReview previewing("a\n", "b\n", "page.html", /*askToSave=*/false);
    gui::ChangesDialog preview(previewing, codec, nullptr);
    find<QPushButton>(preview, "ChangesDialog_Close").click();
    EXPECT_EQ(preview.result(), QDialog::Rejected);
}

// A choice clicked in the dialog drafts the page again and shows its changes.
TEST_F(ChangesReview, DialogChoiceRedraftsAndShowsTheNewChanges)
{
    base::ChangesReview review("<TITLE>a</TITLE>\n", "<TITLE>b</TITLE>\n", "page.html", /*askToSave=*/true);
    std::vector<std::pair<bool base::OptionFlags::*, bool>> asked;
    base::OptionFlags flags;
    review.offerChoices({&base::OptionFlags::changeOnlyEditedTags, &base::OptionFlags::writeTagsInPageCase}, flags,
                        [&](bool base::OptionFlags::*flag, bool on) -> std::optional<std::string> {
                            asked.emplace_back(flag, on);
                            return std::string(on ? "<title>b</title>\n" : "<TITLE>b</TITLE>\n");
                        });
    const gui::ByteCodec codec;
    gui::ChangesDialog dialog(review, codec, nullptr);
    auto& pageCase = find<QCheckBox>(dialog, "ChangesDialog_MetaTagEncodePref_WriteTagsInPageCase");
    EXPECT_EQ(pageCase.text(), QStringLiteral("Write Tags In The Page's Case"));
    EXPECT_FALSE(find<QCheckBox>(dialog, "ChangesDialog_MetaTagEncodePref_ChangeOnlyEditedTags").isChecked());
    auto& lines = find<QTextBrowser>(dialog, "ChangesDialog_Lines");
    EXPECT_TRUE(lines.toPlainText().contains(QStringLiteral("<TITLE>b")));

    pageCase.click();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].first, &base::OptionFlags::writeTagsInPageCase);
    EXPECT_TRUE(asked[0].second);
    EXPECT_TRUE(lines.toPlainText().contains(QStringLiteral("<title>b")));
    EXPECT_FALSE(lines.toPlainText().contains(QStringLiteral("<TITLE>b")));
}

// The window's review and Prefs hold one setting: set in one, it shows in the other.
TEST_F(ChangesReview, ReviewChoicesAndPrefsAgree)
{
    auto window = start();
    load(*window);
    auto& prefsBox = find<QCheckBox>(*window, "MetaTagEncodePref_ChangeOnlyEditedTags_CheckBox");
    prefsBox.click();
    platform.reviewAnswer = true;
    platform.inReview = [](base::ChangesReview& review) { review.choose(1, true); };
    find<QPushButton>(*window, "MetaTagFunctions_ReviewChanges").click();
    ASSERT_EQ(platform.reviews.size(), 1u);
    EXPECT_EQ(platform.reviews[0].choices, (std::vector<std::string>{"MetaTagEncodePref_ChangeOnlyEditedTags=1",
                                                                     "MetaTagEncodePref_WriteTagsInPageCase=1"}));
    EXPECT_TRUE(find<QCheckBox>(*window, "MetaTagEncodePref_WriteTagsInPageCase_CheckBox").isChecked());
    EXPECT_TRUE(prefsBox.isChecked());
}

} // namespace
} // namespace keyloom::testing
