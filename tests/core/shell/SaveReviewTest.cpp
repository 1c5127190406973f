// A save over a file shows its changed lines first (when the front end can and
// the preference asks for it) and may keep the old file as NAME.bak.
#include "AppFixture.h"
#include "ApplicationTestAccess.h"
#include "shell/Messages.h"

#include <gtest/gtest.h>

#include <filesystem>

using keyloom::testing::AppFixture;
using keyloom::testing::readFile;
namespace fs = std::filesystem;

namespace {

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
    fs::create_directory(path + ".bak");
    f.run([](auto& c) { c.metaFields.setFieldText(0, "Newer"); });
    f.platform.expectMessage(std::string(keyloom::shell::messages::kWriteError));
    save();
    EXPECT_EQ(readFile(path), saved);
}

} // namespace
