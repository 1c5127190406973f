/*
 * Checks that a page gives the same results whichever way its bytes arrive: read by the program,
 * handed over by the caller, or mapped from a large file. Each test loads a page one way, keeps
 * the results, loads the same path the other way in the same fixture and compares. The results
 * kept must therefore be copies taken before the second load.
 */
#include "shell/Application.h"

#include "AppFixture.h"
#include "headtags/HeadTagReader.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Fixture = keyloom::testing::AppFixture;

// One page and the encoding the user picked for it; an empty chosenEncoding means that no choice
// is made.
struct LoadCase {
    const char* what;
    std::string bytes;
    std::string chosenEncoding;
};

const std::string kHead = "<html><head><title>T</title><meta property=\"og:title\" content=\"Caf\xc3\xa9\"></head>";

} // namespace

// Bytes the caller has read load as the file itself does: the same encoding
// (user's choice applied), the same head fields, the same report.
TEST(ReadBytesLoad, MatchesTheLoadOfTheFile)
{
    // The lengths are given because the text holds zero bytes, at which a plain C string would
    // end. The two-byte mark FF FE announces little-endian UTF-16, and the six characters after it
    // take 12 bytes.
    const std::string utf16 = std::string("\xff\xfe", 2) + std::string("<\0h\0t\0m\0l\0>\0", 12);
    const LoadCase cases[] = {
        {"ascii", "<html><head><title>Oak</title></head><body>oak tables</body></html>", ""},
        {"utf-8 bytes", kHead + "<body>caf\xc3\xa9 oak</body></html>", ""},
        {"windows-1252 bytes", "<html><head><title>Caf\xe9</title></head><body>oak</body></html>", ""},
        {"utf-8 page read as chosen", kHead + "<body>caf\xc3\xa9</body></html>", "windows-1252"},
        {"unknown choice", kHead + "<body>oak</body></html>", "no-such-set"},
        {"utf-16 mark", utf16, ""},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new fixture for each case keeps a chosen encoding from carrying over into the next.
        Fixture f;
        // The choice is set before the first load, so it holds for both loads.
        if (!c.chosenEncoding.empty())
            f.run([&](auto& commands) { commands.options.setPageEncoding(c.chosenEncoding); });
        const std::string path = f.load("page.html", c.bytes);
        // Detection, head fields and report are kept by value, because the load from bytes below
        // replaces the page they came from.
        const keyloom::text::Detection fromFile = f.app->pageStatus().encoding;
        const auto headFromFile = f.app->headFields().text;
        const std::string reportFromFile = f.app->page().outputs.report;

        f.run([&](auto& commands) {
            commands.pages.loadAndScanPage(path, keyloom::shell::PageCommands::QuickLoad::Keep,
                                           keyloom::base::LoadedBytes(c.bytes));
        });
        const keyloom::text::Detection& fromBytes = f.app->pageStatus().encoding;
        EXPECT_EQ(fromBytes.encoding.name(), fromFile.encoding.name());
        EXPECT_EQ(fromBytes.source, fromFile.source);
        EXPECT_EQ(fromBytes.byteOrderMarkLength, fromFile.byteOrderMarkLength);
        EXPECT_EQ(fromBytes.warning, fromFile.warning);
        EXPECT_EQ(f.app->headFields().text, headFromFile);
        // The head tags are read in the page's own encoding, whatever the choice.
        EXPECT_EQ(headFromFile, keyloom::headtags::readHeadTags(c.bytes).values());
        EXPECT_EQ(f.app->page().outputs.report, reportFromFile);
    }
}

// A large page mapped from its file scans as the same page read into memory;
// a rescan and a rebuild work over the mapped bytes too.
TEST(ReadBytesLoad, AMappedPageScansAsAReadOne)
{
    std::string page =
        "<html><head><title>Oak</title><meta name=\"keywords\" content=\"oak tables, chairs\"></head><body>";
    // Whole lines are added until the page reaches 3 MiB (3,145,728 bytes), so it ends slightly
    // above that. It has to be large enough to be mapped, which the assertion further down
    // confirms.
    while (page.size() < (std::size_t{3} << 20))
        page += "<p class=\"x\">oak tables and caf\xc3\xa9 chairs</p>\r\n";
    page += "</body></html>";

    Fixture f;
    const std::string path = f.load("page.html", page);
    struct Scanned {
        std::string report;
        std::optional<std::string> rebuilt;
        std::string rescanned;
    };
    // Collects the results of the page now loaded. The order matters: the first report is copied
    // before rescanPage produces a new one, and the rebuild runs in between over the bytes as
    // loaded.
    const auto scanned = [&f] {
        Scanned result{f.app->page().outputs.report.text(), {}, {}};
        f.run([&](auto& commands) {
            result.rebuilt = commands.pages.rebuiltPage();
            commands.pages.rescanPage();
        });
        result.rescanned = f.app->page().outputs.report.text();
        return result;
    };
    // Must run before the reload, as both variants share one fixture.
    const Scanned read = scanned();
    f.app->setPageReading(keyloom::base::PageReading::MapLargeFiles);
    f.run([&](auto& commands) { commands.pages.loadAndScanPage(path, keyloom::shell::PageCommands::QuickLoad::Keep); });
    // Without this check the test would also pass if the second load had read the page into memory
    // again, comparing two equal loads.
    ASSERT_TRUE(f.app->page().cache.sharedBytes()->isMapped());
    const Scanned mapped = scanned();
    EXPECT_EQ(mapped.report, read.report);
    EXPECT_EQ(mapped.rebuilt, read.rebuilt);
    EXPECT_EQ(mapped.rescanned, read.rescanned);
    // Guards against two reports that agree only because both are empty.
    EXPECT_NE(read.report.find("oak tables"), std::string::npos);
}
