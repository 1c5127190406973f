/*
 * Checks how the stored file type and the filters of the page file dialog are turned into each
 * other. Stored types count from 1 and give .html and .htm a number each, while the dialog has one
 * web page filter for both, so the way back also needs the page extension.
 */
#include "shell/PageFileDialog.h"

#include "AppFixture.h"

#include <gtest/gtest.h>

namespace keyloom::shell {
namespace {

using Kind = base::FileDialogRequest::Kind;

TEST(PageFileDialog, WebPagesOfBothExtensionsComeFirst)
{
    base::OptionFlags flags;
    const base::FileDialogRequest request = pageFileRequest(Kind::Open, "/p/a.htm", flags);
    EXPECT_EQ(request.nameFilters(),
              std::vector<std::string>({"Web pages (*.html *.htm)", "Text files (*.txt)", "All files (*)"}));
    EXPECT_EQ(request.initialPair(), 0u); // the default file type (.htm) opens on web pages
    EXPECT_EQ(request.fileName, "/p/a.htm");
    EXPECT_EQ(request.defaultExtension, ".htm");
}

TEST(PageFileDialog, StoredFileTypeChoosesTheFilterAndComesBack)
{
    struct Case {
        std::int32_t stored;
        std::string fileType;
        std::size_t openedPair; // 0-based
        std::int32_t chosenPair;
        std::int32_t storedAfter;
    };
    // Stored 4 opens pair 2, and choosing pair 3 stores 4 again. Choosing pair 1 keeps a stored 1
    // or 2; from any other number the extension decides, so -1 with .htm becomes 2 and 0 with
    // .html becomes 1. Numbers out of range, such as 70000, open on pair 0.
    const Case cases[] = {
        {1, ".html", 0, 1, 1}, {2, ".htm", 0, 1, 2},     {3, ".txt", 1, 2, 3},    {4, ".htm", 2, 3, 4},
        {-1, ".htm", 0, 1, 2}, {0, ".html", 0, 1, 1},    {-1, ".txt", 0, -1, -1}, {2, ".htm", 0, 0, 0},
        {1, ".htm", 0, 1, 1},  {70000, ".htm", 0, 2, 3},
    };
    for (const Case& c : cases) {
        base::OptionFlags flags;
        flags.pageExtensionIndex = c.stored;
        flags.pageExtension = c.fileType;
        EXPECT_EQ(pageFileRequest(Kind::Save, "", flags).initialPair(), c.openedPair) << c.stored;
        // A chosen pair of 0 or below goes with an empty path and is stored as it is: 2 becomes 0.
        EXPECT_EQ(fileTypeIndexAfter({c.chosenPair > 0 ? "/p" : "", c.chosenPair}, flags), c.storedAfter)
            << c.stored << " " << c.chosenPair;
    }
}

TEST(PageFileDialog, LoadAndSaveAsKeepTheFileTypeOfTheChosenFilter)
{
    testing::AppFixture f;
    // The last argument picks the third filter, so 4 is stored and the save dialog below opens on
    // pair 2, counted from 0.
    f.load("page.html", "<html><head><title>T</title></head><body>red</body></html>", 3);
    EXPECT_EQ(f.app->flags().pageExtensionIndex, 4);
    EXPECT_EQ(f.platform.dialogs.back().filter, kPageFileFilter);
    f.platform.expectSave(f.folder.file("copy.htm"), 1);
    f.run([&](auto& c) { c.pages.savePageAs(); });
    EXPECT_EQ(f.platform.dialogs.back().initialPair(), 2u);
    EXPECT_EQ(f.app->flags().pageExtensionIndex, 2);
}

} // namespace
} // namespace keyloom::shell
