/*
 * Checks the logic around a file dialog without opening one. A request holds a filter text that is
 * split into description and pattern pairs, from which come the name filters to show and the pair
 * to start on. After the dialog, finishDialog() turns the user's choice into the path and filter
 * index that the caller gets. Filter indexes count from 1 in requests and results, while
 * initialPair() counts from 0.
 */
#include "base/FileDialogRequest.h"

#include <gtest/gtest.h>

namespace keyloom::base {
namespace {

// A pair as callers build it for an extension.
std::string pairFor(const std::string& extension) { return "(*" + extension + ")|*" + extension + "|"; }

// Four pairs in a fixed order, which the index tests rely on: 1 is .html, 2 .htm, 3 .txt and 4 all
// files.
FileDialogRequest pageOpenRequest(std::int32_t index)
{
    FileDialogRequest request;
    request.kind = FileDialogRequest::Kind::Open;
    request.filter = pairFor(".html") + pairFor(".htm") + pairFor(".txt") + "(*.*)|*.*|";
    request.filterIndex = index;
    request.defaultExtension = ".htm";
    return request;
}

TEST(FileDialogRequest, FilterSplitsIntoPairsAtBarsAndColons)
{
    FileDialogRequest request;
    request.filter = pairFor(".txt");
    ASSERT_EQ(request.pairs().size(), 1u);
    EXPECT_EQ(request.pairs()[0].description, "(*.txt)");
    EXPECT_EQ(request.pairs()[0].pattern, "*.txt");

    // Bars and colons separate alike and may be mixed. The closing bar is optional: this text has
    // none, the one above does.
    request.filter = "Text:*.txt|All|*.*";
    const std::vector<FilterPair> pairs = request.pairs();
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[0].description, "Text");
    EXPECT_EQ(pairs[0].pattern, "*.txt");
    EXPECT_EQ(pairs[1].description, "All");
    EXPECT_EQ(pairs[1].pattern, "*.*");
}

TEST(FileDialogRequest, OddItemAndEmptyPairEndTheList)
{
    FileDialogRequest request;
    request.filter = "(*.tag)|*.tag|lonely|";
    EXPECT_EQ(request.pairs().size(), 1u);
    // The three bars leave two empty items, which form an empty pair. Reading stops there, so the
    // valid "(*.*)" pair behind it is lost.
    request.filter = "(*.tag)|*.tag|||(*.*)|*.*|";
    EXPECT_EQ(request.pairs().size(), 1u);
    request.filter = "";
    EXPECT_TRUE(request.pairs().empty());
    EXPECT_TRUE(request.nameFilters().empty());
    // 0 is returned even though there is no pair 0 here, so check that pairs() is not empty before
    // using it as an index.
    EXPECT_EQ(request.initialPair(), 0u);
}

TEST(FileDialogRequest, NameFiltersShowDescriptionAndPattern)
{
    const FileDialogRequest request = pageOpenRequest(2);
    // The pattern is added in parentheses after the description, hence the doubled look when the
    // description already names it.
    EXPECT_EQ(request.nameFilters(),
              std::vector<std::string>({"(*.html) (*.html)", "(*.htm) (*.htm)", "(*.txt) (*.txt)", "(*.*) (*.*)"}));
}

TEST(FileDialogRequest, InitialPairIsOneBasedAndClamped)
{
    EXPECT_EQ(pageOpenRequest(0).initialPair(), 0u);
    EXPECT_EQ(pageOpenRequest(1).initialPair(), 0u);
    EXPECT_EQ(pageOpenRequest(3).initialPair(), 2u);
    EXPECT_EQ(pageOpenRequest(4).initialPair(), 3u);
    // Past the end means the last pair: 9 with four pairs gives position 3. Zero and negative
    // values give the first.
    EXPECT_EQ(pageOpenRequest(9).initialPair(), 3u);
    EXPECT_EQ(pageOpenRequest(-1).initialPair(), 0u);
}

TEST(FileDialogRequest, DefaultExtensionOnlyForANameWithoutOne)
{
    EXPECT_EQ(withDefaultExtension("/home/u/words", ".txt"), "/home/u/words.txt");
    EXPECT_EQ(withDefaultExtension("/home/u/words", "txt"), "/home/u/words.txt");
    EXPECT_EQ(withDefaultExtension("/home/u/words", ""), "/home/u/words");
    EXPECT_EQ(withDefaultExtension("/home/u/words.lst", ".txt"), "/home/u/words.lst");
    // Only a dot in the last path component counts as an extension, not the one in "my.dir".
    EXPECT_EQ(withDefaultExtension("/home/my.dir/words", ".txt"), "/home/my.dir/words.txt");
    EXPECT_EQ(withDefaultExtension("words", ".tag"), "words.tag");
    EXPECT_EQ(withDefaultExtension("", ".txt"), "");
}

TEST(FileDialogRequest, ConfirmedChoiceKeepsSelectedPair)
{
    FileDialogRequest save;
    save.kind = FileDialogRequest::Kind::Save;
    save.defaultExtension = ".txt";
    const FileDialogResult typed = finishDialog(save, {true, "/tmp/words", 1});
    EXPECT_EQ(typed.path, "/tmp/words.txt");
    EXPECT_EQ(typed.filterIndex, 1);

    save.defaultExtension = "";
    EXPECT_EQ(finishDialog(save, {true, "/tmp/words", 1}).path, "/tmp/words");

    // The request's default is ".htm", but the name already has an extension and keeps it. The
    // index returned is the user's 3, not the 2 asked for.
    const FileDialogResult third = finishDialog(pageOpenRequest(2), {true, "/tmp/page.txt", 3});
    EXPECT_EQ(third.path, "/tmp/page.txt");
    EXPECT_EQ(third.filterIndex, 3);
}

TEST(FileDialogRequest, CancelGivesEmptyNameAndIndexByKind)
{
    // Callers can tell a cancelled dialog by the empty path in both kinds, but the index differs:
    // -1 for open and 0 for save. The index of the request is not handed back.
    const FileDialogResult open = finishDialog(pageOpenRequest(3), {});
    EXPECT_EQ(open.path, "");
    EXPECT_EQ(open.filterIndex, -1);

    FileDialogRequest save = pageOpenRequest(3);
    save.kind = FileDialogRequest::Kind::Save;
    // The path and index that come with an unconfirmed choice are dropped.
    const FileDialogResult saved = finishDialog(save, {false, "/tmp/ignored", 2});
    EXPECT_EQ(saved.path, "");
    EXPECT_EQ(saved.filterIndex, 0);

    // A confirmed dialog without a name chose nothing either.
    EXPECT_EQ(finishDialog(pageOpenRequest(3), {true, "", 1}).filterIndex, -1);
}

} // namespace
} // namespace keyloom::base
