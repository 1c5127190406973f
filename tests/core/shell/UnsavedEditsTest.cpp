// Every way of setting the page aside asks about unsaved edits: Yes saves as
// "Save Page" does, No discards them, Cancel keeps the page as it is.
#include "AppFixture.h"
#include "ApplicationTestAccess.h"
#include "shell/Messages.h"

#include <gtest/gtest.h>

#include <functional>

using keyloom::base::Answer;
using keyloom::testing::AppFixture;
using keyloom::testing::readFile;
namespace messages = keyloom::shell::messages;

namespace {

const std::string kPage = "<html><head><title>Shoes</title></head><body>red shoes</body></html>";
const std::string kOther = "<html><head><title>Other</title></head><body>blue socks</body></html>";

// One way of leaving the page, used as a test parameter. The default for expectWhatFollows does
// nothing, so ways that open no further dialog can leave it out.
struct WayOut {
    const char* name;
    // Sets the page aside; true when the caller went on (a new page, another page, the end).
    std::function<bool(AppFixture&)> leave;
    // The dialogs that follow the question once it is answered Yes or No.
    std::function<void(AppFixture&)> expectWhatFollows = [](AppFixture&) {};
};

// Each leave function performs the command and then judges from the application's state whether it
// went through. The names become part of the test names, so they must be unique and made of
// letters, digits or underscores.
const WayOut kWaysOut[] = {
    {"New",
     [](AppFixture& f) {
         f.run([](auto& c) { c.pages.newPage(); });
         return f.app->currentFileName().empty();
     }},
    {"LoadPage",
     [](AppFixture& f) {
         f.run([](auto& c) { c.pages.loadPage(); });
         return f.app->currentFileName() == f.folder.file("other.html");
     },
     [](AppFixture& f) { f.platform.expectOpen(f.folder.write("other.html", kOther)); }},
    {"QuickLoad",
     [](AppFixture& f) {
         f.run([](auto& c) { c.pages.loadQuickLoadEntry(0); }); // the page itself, loaded again
         // Compared with the file as it is now, not with kPage: after No that is the old text,
         // after Yes the newly saved one, so one check serves both answers.
         return !f.app->pageEdited() && f.app->page().cache.text() == readFile(f.folder.file("page.html"));
     }},
    {"ListedPage", // a double-click in the Open Folder table
     [](AppFixture& f) {
         const std::string other = f.folder.write("listed.html", kOther);
         f.run([&](auto& c) { c.pages.loadListedPage(other); });
         return f.app->currentFileName() == other;
     }},
    {"QuitOrClose",
     [](AppFixture& f) {
         // Starts as false, so only an explicit go-ahead from maySetPageAside counts.
         bool mayEnd = false;
         f.run([&](auto& c) { mayEnd = c.pages.maySetPageAside(); });
         return mayEnd;
     }},
};

struct Edit {
    const char* name;
    std::function<void(AppFixture&)> make;
};

// The kinds of change that must raise the question: text typed but not yet taken over, typed text
// already taken over by a rescan, a changed field, and a rebuild that changes the page without any
// typing.
const Edit kEdits[] = {
    {"PageText", [](AppFixture& f) { f.editor.type(kPage + "<!-- typed -->"); }},
    {"TextTakenByRescan",
     [](AppFixture& f) {
         f.editor.type(kPage + "<!-- typed -->");
         f.run([](auto& c) { c.pages.rescanPage(); });
     }},
    {"Field", [](AppFixture& f) { f.run([](auto& c) { c.metaFields.setFieldText(1, "a description"); }); }},
    {"RebuildInMemory", [](AppFixture& f) { f.run([](auto& c) { c.pages.rebuildPage(); }); }},
};

// Runs one way out against one kind of edit. SetUp loads the page and makes the edit, so each test
// begins with unsaved changes and only has to script the answer before calling leave.
class UnsavedEdits : public ::testing::TestWithParam<std::tuple<WayOut, Edit>> {
protected:
    void SetUp() override
    {
        path = f.load("page.html", kPage);
        std::get<1>(GetParam()).make(f);
    }
    bool leave() { return std::get<0>(GetParam()).leave(f); }
    void expectWhatFollows() { std::get<0>(GetParam()).expectWhatFollows(f); }

    AppFixture f;
    std::string path;
};

TEST_P(UnsavedEdits, NoDiscardsTheEdits)
{
    // The question is scripted before the dialogs that follow it, in the order they come up.
    f.platform.expectMessage(std::string(messages::kSaveChangesQuestion), Answer::No);
    expectWhatFollows();
    EXPECT_TRUE(leave());
    EXPECT_EQ(readFile(path), kPage);
}

TEST_P(UnsavedEdits, CancelKeepsThePageAndItsEdits)
{
    // Taken after the edit made in SetUp, so typed text is part of what must survive.
    const std::string shownText = f.editor.text;
    // expectWhatFollows is not called here, because after Cancel no further dialog may open.
    f.platform.expectMessage(std::string(messages::kSaveChangesQuestion), Answer::Cancel);
    // Only the way that asks for permission has its result checked. For the others the checks
    // below show that the page stayed: same file name, same text, still edited and nothing
    // written.
    if (std::string(std::get<0>(GetParam()).name) == "QuitOrClose")
        EXPECT_FALSE(leave());
    else
        leave();
    EXPECT_EQ(f.app->currentFileName(), path);
    EXPECT_EQ(f.editor.text, shownText);
    EXPECT_TRUE(f.app->pageEdited());
    EXPECT_EQ(readFile(path), kPage);
}

TEST_P(UnsavedEdits, YesSavesThenGoesOn)
{
    f.platform.expectMessage(std::string(messages::kSaveChangesQuestion), Answer::Yes);
    expectWhatFollows();
    EXPECT_TRUE(leave());
    EXPECT_NE(readFile(path), kPage) << "the rebuilt page was saved over the file";
}

// Joins the two names, giving for example "LoadPage_Field", so a failing pair can be told from the
// test name.
std::string caseName(const ::testing::TestParamInfo<std::tuple<WayOut, Edit>>& info)
{
    return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
}

// Five ways out and four edits make 20 pairs, each run through the three tests above. A new row in
// either table is covered without further changes.
INSTANTIATE_TEST_SUITE_P(EveryWayOut, UnsavedEdits,
                         ::testing::Combine(::testing::ValuesIn(kWaysOut), ::testing::ValuesIn(kEdits)), caseName);

} // namespace

// maySetPageAside must agree without a question in both clean states, just after a load and after
// an edit has been saved. No answer is scripted, and the message list must still be empty at the
// end.
TEST(UnsavedEditsQuestion, NotAskedWithoutEditsOrAfterASave)
{
    AppFixture f;
    f.load("page.html", kPage);
    bool mayEnd = false;
    f.run([&](auto& c) { mayEnd = c.pages.maySetPageAside(); }); // loaded, untouched
    EXPECT_TRUE(mayEnd);

    f.run([](auto& c) { c.metaFields.setFieldText(1, "a description"); });
    f.run([](auto& c) { c.pages.savePage(); });
    f.run([&](auto& c) { mayEnd = c.pages.maySetPageAside(); });
    EXPECT_TRUE(mayEnd);
    f.run([](auto& c) { c.pages.newPage(); });
    EXPECT_TRUE(f.platform.messages.empty());
}

TEST(UnsavedEditsQuestion, YesWhenTheSaveFailsKeepsThePage)
{
    AppFixture f;
    const std::string path = f.load("page.html", kPage);
    f.run([](auto& c) { c.metaFields.setFieldText(1, "a description"); });
    // Makes the write break off after one byte, so the save started by Yes fails.
    keyloom::testing::ApplicationTestAccess::fileWriter(*f.app).failAfterBytes = 1;
    f.platform.expectMessage(std::string(messages::kSaveChangesQuestion), Answer::Yes);
    // The write error follows the question. newPage must then stop, since going on would lose
    // edits that never reached the file.
    f.platform.expectMessage(std::string(messages::kWriteError));
    f.run([](auto& c) { c.pages.newPage(); });
    EXPECT_EQ(f.app->currentFileName(), path);
    EXPECT_TRUE(f.app->pageEdited());
    EXPECT_EQ(readFile(path), kPage);
}

TEST(UnsavedEditsQuestion, YesForATypedPageWithoutAFileAsksWhereToSave)
{
    AppFixture f;
    f.editor.type(kPage);
    const std::string target = f.folder.file("typed.html");
    f.platform.expectMessage(std::string(messages::kSaveChangesQuestion), Answer::Yes);
    // The page has no file name yet, so Yes leads to a save dialog before anything can be written.
    f.platform.expectSave(target);
    f.run([](auto& c) { c.pages.newPage(); });
    EXPECT_FALSE(readFile(target).empty());
    EXPECT_FALSE(f.app->pageEdited());
    // The name is empty rather than the target: the save finished first, and newPage then cleared
    // the page.
    EXPECT_EQ(f.app->currentFileName(), "") << "then the new page";
}
