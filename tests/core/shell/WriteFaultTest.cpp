// Every file the program writes, made to fail in every way a write can fail:
// the message is shown, the old file is untouched, no temporary file is left
// behind and the page in memory is as it was.
#include "AppFixture.h"
#include "ApplicationTestAccess.h"
#include "shell/Messages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <unistd.h>

namespace fs = std::filesystem;
using keyloom::testing::AppFixture;
using keyloom::testing::readFile;

namespace {

// Crosses each writer that asks for its target with each way of failing, then tries the fixed
// targets one by one. A case sets up its fault, copies the state that must survive, tells the fake
// platform which dialog and message to expect, and only then runs the command and compares. Some
// faults are built in the file system; the halfway failure comes from a byte limit in the app's
// own file writer, reached through ApplicationTestAccess. The tests with fixed targets follow much
// the same order without the table.
const std::string kPage = "<html><head><title>T</title></head><body>alpha beta gamma</body></html>";
const std::string kOld = "old bytes that must survive";

enum class Fault { ReadOnlyFolder, ParentIsAFile, TargetIsAFolder, DiskFull, FailHalfway };

// A command that asks for its target in a save dialog and writes it.
struct Writer {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    std::function<void(AppFixture&)> run;
};

const Writer kWriters[] = {
    {"SavePageAs", [](AppFixture& f) { f.run([&](auto& c) { c.pages.savePageAs(); }); }},
    {"SaveReport", [](AppFixture& f) { f.run([&](auto& c) { c.results.saveReport(); }); }},
    {"SaveBody", [](AppFixture& f) { f.run([&](auto& c) { c.results.saveBodyText(); }); }},
    {"SaveMetaTagList",
     [](AppFixture& f) {
         f.run([&](auto& c) { c.metaFields.markAll(); });
         f.run([&](auto& c) { c.metaFields.saveList(); });
     }},
    {"SaveDictionaryAs", [](AppFixture& f) { f.run([&](auto& c) { c.filterPage.saveDictionaryAs(); }); }},
};

struct Case {
    Writer writer;
    Fault fault;
};

std::string faultName(Fault fault)
{
    switch (fault) {
    case Fault::ReadOnlyFolder:
        return "ReadOnlyFolder";
    case Fault::ParentIsAFile:
        return "ParentIsAFile";
    case Fault::TargetIsAFolder:
        return "TargetIsAFolder";
    case Fault::DiskFull:
        return "DiskFull";
    case Fault::FailHalfway:
        return "FailHalfway";
    }
    return "";
}

// Five writers times five faults give 25 cases. A writer added to the table is picked up here; a
// new fault must be added to the list below by hand.
std::vector<Case> allCases()
{
    std::vector<Case> cases;
    for (const Writer& writer : kWriters)
        for (Fault fault :
             {Fault::ReadOnlyFolder, Fault::ParentIsAFile, Fault::TargetIsAFolder, Fault::DiskFull, Fault::FailHalfway})
            cases.push_back({writer, fault});
    return cases;
}

// Sorted because a directory is read in no fixed order; only the folder's own entries are named,
// not those of folders inside it.
std::vector<std::string> folderListing(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class WriteFault : public ::testing::TestWithParam<Case> {};

} // namespace

TEST_P(WriteFault, ShowsTheMessageAndLosesNothing)
{
    const Case& c = GetParam();
    if (c.fault == Fault::ReadOnlyFolder && geteuid() == 0)
        GTEST_SKIP() << "a read-only folder does not stop root";

    AppFixture f;
    f.load("page.html", kPage);
    const fs::path out = f.folder.path() / "out";
    fs::create_directory(out);
    std::string target = (out / "target.txt").string();
    // Set to false where no regular file with the old bytes stands at the target, so there is
    // nothing to read back.
    bool oldFileKept = true;
    switch (c.fault) {
    case Fault::ReadOnlyFolder:
        f.folder.write("out/target.txt", kOld);
        // Done after the old file is in place, since no file can be created here any more. The old
        // file could still be overwritten directly; the write fails because it needs a new name in
        // the folder.
        fs::permissions(out, fs::perms::owner_read | fs::perms::owner_exec);
        break;
    case Fault::ParentIsAFile:
        f.folder.write("out/file", kOld);
        target = (out / "file" / "target.txt").string();
        oldFileKept = false;
        break;
    case Fault::TargetIsAFolder:
        fs::create_directory(target);
        oldFileKept = false;
        break;
    // This device can be opened, but every write to it fails for lack of space.
    case Fault::DiskFull:
        // Through a link, so the dialog's default extension leaves the name alone.
        fs::create_symlink("/dev/full", target);
        oldFileKept = false;
        break;
    case Fault::FailHalfway:
        f.folder.write("out/target.txt", kOld);
        keyloom::testing::ApplicationTestAccess::fileWriter(*f.app).failAfterBytes = 3;
        break;
    }
    // Listed after the fault is set up, so the planted entries count as expected and a temporary
    // file left behind stands out.
    const auto listingBefore = folderListing(out);
    const std::string editorBefore = f.editor.text;
    const std::string cacheBefore(f.app->page().cache.bytes());

    f.platform.expectSave(target);
    f.platform.expectMessage(std::string(keyloom::shell::messages::kWriteError));
    c.writer.run(f);

    // Gives the folder its write right back, so its contents can be deleted after the test.
    fs::permissions(out, fs::perms::owner_all, fs::perm_options::add);
    if (oldFileKept) {
        EXPECT_EQ(readFile(target), kOld);
    }
    EXPECT_EQ(folderListing(out), listingBefore);
    EXPECT_EQ(f.editor.text, editorBefore);
    EXPECT_EQ(f.app->page().cache.bytes(), cacheBefore);
    EXPECT_EQ(f.platform.busyDepth, 0);
    // A writer that replaced the link's target with a new file would leave a regular file there.
    if (c.fault == Fault::DiskFull) {
        EXPECT_TRUE(fs::is_character_file("/dev/full"));
    }
}

INSTANTIATE_TEST_SUITE_P(EveryWriter, WriteFault, ::testing::ValuesIn(allCases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             // Gives, for example, SavePageAs_DiskFull.
                             return std::string(info.param.writer.name) + "_" + faultName(info.param.fault);
                         });

// The writes whose target is not chosen in a dialog: the loaded page itself,
// the standard dictionary and the preferences at quit.
TEST(WriteFault, SavePageOverTheLoadedFileFailingHalfway)
{
    AppFixture f;
    const std::string path = f.load("page.html", kPage);
    f.run([&](auto& c) { c.metaFields.setFieldText(1, "new description"); });
    keyloom::testing::ApplicationTestAccess::fileWriter(*f.app).failAfterBytes = 10;
    f.platform.expectMessage(std::string(keyloom::shell::messages::kWriteError));
    f.run([&](auto& c) { c.pages.savePage(); });
    EXPECT_EQ(readFile(path), kPage);
    EXPECT_EQ(f.editor.text, kPage);
    // The dictionary folder belongs to the fixture; a further name would be a leftover.
    EXPECT_EQ(folderListing(f.folder.path()), (std::vector<std::string>{"dictionary", "page.html"}));
}

TEST(WriteFault, DictionarySaveFailingHalfwayKeepsTheStandardFile)
{
    AppFixture f;
    const std::string standard = f.folder.file("dictionary/Keyloom_Standard.txt");
    const std::string before = readFile(standard);
    f.run([&](auto& c) { c.filterPage.setDictionaryText("cat\r\n"); });
    keyloom::testing::ApplicationTestAccess::fileWriter(*f.app).failAfterBytes = 2;
    f.platform.expectMessage(std::string(keyloom::shell::messages::kWriteError));
    f.run([&](auto& c) { c.filterPage.saveDictionary(); });
    EXPECT_EQ(readFile(standard), before);
    EXPECT_EQ(folderListing(f.folder.path() / "dictionary").size(), 1u);
}

TEST(WriteFault, PreferencesAtQuitReportAndStillEnd)
{
    AppFixture f;
    // A regular file where the path wants a folder, so the preferences cannot be created.
    f.folder.write("plain", "x");
    f.start(f.folder.file("plain/Keyloom_Pref.txt"));
    f.platform.expectMessage(std::string(keyloom::shell::messages::kWriteError));
    EXPECT_FALSE(f.app->end());

    f.start();
    const std::string prefs = f.folder.file("Keyloom_Pref.txt");
    // This quit must succeed, to leave a good file that the failing one below is compared with.
    ASSERT_TRUE(f.app->end());
    const std::string written = readFile(prefs);
    keyloom::testing::ApplicationTestAccess::fileWriter(*f.app).failAfterBytes = 5;
    f.run([&](auto& c) { c.options.setFlag(&keyloom::base::OptionFlags::sortKeywords, false); });
    f.platform.expectMessage(std::string(keyloom::shell::messages::kWriteError));
    EXPECT_FALSE(f.app->end());
    EXPECT_EQ(readFile(prefs), written);
}
