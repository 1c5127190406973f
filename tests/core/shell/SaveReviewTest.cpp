// A save over a file shows its changed lines first (when the front end can and
// the preference asks for it) and may keep the old file as NAME.bak.
#include "AppFixture.h"
#include "ApplicationTestAccess.h"
#include "shell/Messages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <utility>
#include <vector>

using keyloom::testing::AppFixture;
using keyloom::testing::readFile;
namespace fs = std::filesystem;

namespace {

// Drives saves and reviews through the app's commands and checks the file on disk, the text in the
// editor and what the fake platform recorded of each review against each other. The fixture loads
// a page and changes its title in memory, so every test starts with one unsaved edit. A test sets
// the platform's answer, and where needed a hook that runs inside the review, before it saves,
// because the review is answered during the command. A derived fixture adds a rebuild in the
// editor, to tell the page as shown from one drafted anew.
const std::string kPage = "<html><head>\n<title>Old</title>\n</head><body>red shoes</body></html>\n";

struct Saving : ::testing::Test {
    void SetUp() override
    {
        path = f.load("page.html", kPage);
        f.run([](auto& c) { c.metaFields.setFieldText(0, "New"); });
    }
    void save()
    {
        f.run([](auto& c) { c.pages.savePage(); });
    }
    AppFixture f;
    std::string path;
};

TEST_F(Saving, TheChangedLinesAreShownAndSaveWrites)
{
    f.platform.reviewAnswer = true;
    save();
    ASSERT_EQ(f.platform.reviews.size(), 1u);
    const auto& review = f.platform.reviews[0];
    EXPECT_TRUE(review.askToSave);
    EXPECT_EQ(review.path, path);
    EXPECT_EQ(review.changedLines, (std::vector<std::string>{"-1 <html><head>", "-2 <title>Old</title>",
                                                             "+1 <html><head><TITLE>New</TITLE>", "+2 "}));
    EXPECT_NE(readFile(path), kPage);
    EXPECT_FALSE(f.app->pageEdited());
}

TEST_F(Saving, CancelInTheReviewWritesNothing)
{
    f.platform.reviewAnswer = false;
    save();
    EXPECT_EQ(f.platform.reviews.size(), 1u);
    EXPECT_EQ(readFile(path), kPage);
    EXPECT_TRUE(f.app->pageEdited());
    EXPECT_EQ(std::distance(fs::directory_iterator(fs::path(path).parent_path()), fs::directory_iterator()),
              std::distance(fs::directory_iterator(f.folder.path()), fs::directory_iterator()));
}

// The review offers the two rebuild choices; one changed there drafts the page
// again, is what the save writes and stays set, as if set on Prefs.
TEST_F(Saving, AChoiceChangedInTheReviewIsWhatTheSaveWritesAndStaysSet)
{
    f.platform.reviewAnswer = true;
    // Choice 1 is the case of the tags, choice 0 the change of edited tags only. The hook runs
    // before the review is recorded, so the record below already shows 1 for it.
    f.platform.inReview = [](keyloom::base::ChangesReview& review) { EXPECT_TRUE(review.choose(1, true)); };
    save();
    ASSERT_EQ(f.platform.reviews.size(), 1u);
    const auto& review = f.platform.reviews[0];
    EXPECT_EQ(review.choices, (std::vector<std::string>{"MetaTagEncodePref_ChangeOnlyEditedTags=0",
                                                        "MetaTagEncodePref_WriteTagsInPageCase=1"}));
    // Index 2 is the first new line, after the two old ones.
    EXPECT_EQ(review.changedLines[2], "+1 <html><head><title>New</title>");
    EXPECT_EQ(readFile(path), f.editor.text);
    EXPECT_NE(readFile(path).find("<title>New</title>"), std::string::npos);
    EXPECT_EQ(readFile(path).find("<TITLE>"), std::string::npos);
    EXPECT_TRUE(f.app->flags().writeTagsInPageCase);
    EXPECT_FALSE(f.app->flags().changeOnlyEditedTags);
}

TEST_F(Saving, AChoiceChangedInAPreviewWritesNothingAndTheNextReviewOffersIt)
{
    f.platform.reviewAnswer = true;
    f.platform.inReview = [](keyloom::base::ChangesReview& review) {
        const std::string before = review.newPage();
        EXPECT_TRUE(review.choose(0, true));
        EXPECT_TRUE(review.choose(1, true));
        EXPECT_NE(review.newPage(), before);
    };
    f.run([](auto& c) { c.pages.reviewChanges(); });
    EXPECT_EQ(readFile(path), kPage);
    EXPECT_TRUE(f.app->flags().changeOnlyEditedTags);
    EXPECT_TRUE(f.app->flags().writeTagsInPageCase);

    // Without the hook the second review shows what the first one left set, not a choice made
    // again.
    f.platform.inReview = nullptr;
    save();
    ASSERT_EQ(f.platform.reviews.size(), 2u);
    EXPECT_EQ(f.platform.reviews[1].choices, (std::vector<std::string>{"MetaTagEncodePref_ChangeOnlyEditedTags=1",
                                                                       "MetaTagEncodePref_WriteTagsInPageCase=1"}));
    EXPECT_EQ(f.platform.reviews[1].changedLines, f.platform.reviews[0].changedLines);
    // Both line ends around the old title stay where they were, so an empty line follows the moved
    // title.
    EXPECT_EQ(readFile(path), "<html><head><title>New</title>\n\n</head><body>red shoes</body></html>\n");
}

TEST_F(Saving, ThePreferenceOffOrANewFileSavesWithoutAReview)
{
    f.platform.reviewAnswer = false; // would refuse, were it asked
    f.run([](auto& c) { c.options.setFlag(&keyloom::base::OptionFlags::showChangesBeforeSaving, false); });
    save();
    EXPECT_TRUE(f.platform.reviews.empty());
    EXPECT_NE(readFile(path), kPage);
}

TEST_F(Saving, BackupKeepsTheOldFileOrStopsTheSave)
{
    f.run([](auto& c) { c.options.setFlag(&keyloom::base::OptionFlags::keepBackupWhenSaving, true); });
    save();
    EXPECT_EQ(readFile(path + ".bak"), kPage);
    const std::string saved = readFile(path);
    EXPECT_NE(saved, kPage);

    // A backup that cannot be written stops the save with the message.
    fs::remove(path + ".bak");
    // A folder under the backup's name cannot be overwritten by a file, whatever rights the user
    // has.
    fs::create_directory(path + ".bak");
    // A second edit makes the page differ from the saved file, so a save that went through would
    // show.
    f.run([](auto& c) { c.metaFields.setFieldText(0, "Newer"); });
    f.platform.expectMessage(std::string(keyloom::shell::messages::kWriteError));
    save();
    EXPECT_EQ(readFile(path), saved);
}

// A rebuild run on its own output may differ from it (a line end left where the
// old tags stood goes the second time): a save or a review right after "Rebuild
// Page" takes the page as shown, so what was seen is what is written.
struct SavingARebuiltPage : Saving {
    void rebuild()
    {
        f.run([](auto& c) { c.pages.rebuildPage(); });
    }
};

TEST_F(SavingARebuiltPage, TheSaveWritesThePageAsShownAndItsReviewMatchesTheEarlierOne)
{
    f.platform.reviewAnswer = true;
    f.run([](auto& c) { c.pages.reviewChanges(); });
    rebuild();
    const std::string shown = f.editor.text;
    save();
    ASSERT_EQ(f.platform.reviews.size(), 2u);
    EXPECT_FALSE(f.platform.reviews[0].askToSave);
    EXPECT_TRUE(f.platform.reviews[1].askToSave);
    EXPECT_EQ(f.platform.reviews[1].changedLines, f.platform.reviews[0].changedLines);
    EXPECT_EQ(readFile(path), shown);
    EXPECT_EQ(f.editor.text, shown);
    EXPECT_FALSE(f.app->pageEdited());
}

TEST_F(SavingARebuiltPage, AReviewAfterTheRebuildShowsNoChange)
{
    f.platform.reviewAnswer = true;
    rebuild();
    f.run([](auto& c) { c.pages.reviewChanges(); });
    ASSERT_EQ(f.platform.reviews.size(), 1u);
    // A review without a save compares with the page in the editor, which the rebuild has already
    // changed; the save in the test above still lists the changes against the old file.
    EXPECT_TRUE(f.platform.reviews[0].changedLines.empty());
}

TEST_F(SavingARebuiltPage, AnEditSinceTheRebuildRebuildsAgain)
{
    f.run([](auto& c) { c.options.setFlag(&keyloom::base::OptionFlags::showChangesBeforeSaving, false); });
    const std::vector<std::pair<std::string, std::function<void(AppFixture&)>>> edits = {
        {"a field", [](AppFixture& a) { a.run([](auto& c) { c.metaFields.setFieldText(1, "About shoes"); }); }},
        {"the page text", [](AppFixture& a) { a.editor.type(a.editor.text + "<!-- more -->\n"); }},
    };
    // The second round starts from the page the first one saved.
    for (const auto& [what, edit] : edits) {
        SCOPED_TRACE(what);
        rebuild();
        const std::string shown = f.editor.text;
        edit(f);
        save();
        // A save that took the page as shown would leave the new field out and write exactly the
        // text kept above.
        EXPECT_NE(readFile(path), shown);
        EXPECT_EQ(readFile(path), f.editor.text);
    }
}

} // namespace
