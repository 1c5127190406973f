// One page gives the same answers whichever way it reaches the analysis: named
// alone, found in a folder, listed in --files-from, read from standard input,
// or loaded (and rescanned) by the window's commands. Every page of tests/data
// and of the shared regression corpus (when it is checked out) is run through
// every route with a few option sets.

#include "CliRunner.h"
#include "ReportJsonV2.h"

#include "AppFixture.h"
#include "TempFolder.h"
#include "site/PageScan.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using keyloom::testing::AppFixture;
using keyloom::testing::readFile;

// The settings of a run, as the command line takes them and as the window sets them.
struct OptionSet {
    const char* name;
    bool unicodeWords = false;
    const char* dictionary = nullptr; // its words; nullptr: no --dictionary
    bool prefs = false;
    const char* encoding = nullptr; // --encoding; the window reopens each page with it
};

const OptionSet kOptionSets[] = {
    {"Defaults"},
    {"UnicodeWords", true},
    {"PrefsAndDictionary", false, "and\r\nthe\r\nfor\r\nyou\r\n", true},
    // A dictionary without a word filters nothing, whatever the page's language.
    {"UnicodeWordsEmptyDictionary", true, ""},
    {"ChosenEncoding", true, nullptr, false, "ISO-8859-5"},
};

// Sorted, case-insensitive matching, doubles removed, at least two matches,
// the audit in the report: a stored preferences file as the window writes it.
constexpr std::string_view kPreferences = "ProgramTitle:Keyloom\r\n"
                                          "ProgramVersion:V1.62\r\n"
                                          "Keywords_Sorted: 0\r\n"
                                          "Keywords_RemoveDuplicates: 1\r\n"
                                          "Keywords_ForceSameCaseMatching: 1\r\n"
                                          "Keywords_MinMatches: 1\r\n"
                                          "Keywords_NumberOfMinMatches: 2\r\n"
                                          "Keywords_MatchingType: 1\r\n"
                                          "WordMatch_ForceSameCase: 1\r\n"
                                          "WordMatch_ForceAlphaNumeric: 1\r\n"
                                          "PageReport_IncludeAudit: 1\r\n";

// A page whose language has a list of common words (with Unicode Words on).
constexpr std::string_view kGermanPage =
    "<html lang=\"de\"><head><title>\xC3\x9C"
    "ber St\xC3\xBChle</title><meta name=\"keywords\" content=\"Holz, St\xC3\xBChle\"></head><body><p>Der Stuhl "
    "und die St\xC3\xBChle aus Holz sind f\xC3\xBCr den Garten und f\xC3\xBCr das Haus.</p></body></html>\n";

bool isPageName(const fs::path& path)
{
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".htm" || extension == ".html";
}

std::vector<fs::path> pagesBelow(const fs::path& folder)
{
    std::vector<fs::path> pages;
    std::error_code error;
    if (!fs::is_directory(folder, error))
        return pages;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && isPageName(entry.path()))
            pages.push_back(entry.path());
    std::sort(pages.begin(), pages.end());
    return pages;
}

class PipelineConsistency : public ::testing::TestWithParam<OptionSet> {
protected:
    void SetUp() override
    {
        // The program folder of both front ends: the real dictionaries, language lists included.
        fs::copy(fs::path(KEYLOOM_BINARY_DIR) / "bin" / "dictionary", m_fixture.folder.path() / "dictionary",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        std::vector<fs::path> sources = pagesBelow(fs::path(KEYLOOM_SOURCE_DIR) / "tests" / "data");
        const std::vector<fs::path> corpus =
            pagesBelow(fs::path(KEYLOOM_SOURCE_DIR) / ".." / "shared" / "regression" / "pages");
        sources.insert(sources.end(), corpus.begin(), corpus.end());
        ASSERT_FALSE(sources.empty());
        fs::create_directories(m_site.path() / "site");
        // First, so that the window shows the next page after one with a language list.
        m_pages.push_back(m_site.write("site/000-german.html", std::string(kGermanPage)));
        std::string list = m_pages.front() + "\n";
        for (std::size_t i = 0; i < sources.size(); ++i) {
            char prefix[24];
            std::snprintf(prefix, sizeof prefix, "%03zu-", i + 1);
            const std::string page =
                m_site.write(std::string("site/") + prefix + sources[i].filename().string(), readFile(sources[i]));
            m_pages.push_back(page);
            list += page + "\n";
        }
        m_list = m_site.write("pages.txt", list);

        const OptionSet& set = GetParam();
        if (set.unicodeWords)
            m_options.insert(m_options.end(), {"--set", "WordMatch_UnicodeWords=1"});
        if (set.dictionary)
            m_options.insert(m_options.end(), {"--dictionary", m_site.write("words.txt", set.dictionary)});
        if (set.prefs) {
            m_prefsFile = m_site.write("prefs.txt", std::string(kPreferences));
            m_options.insert(m_options.end(), {"--prefs", m_prefsFile});
        }
        if (set.encoding)
            m_options.insert(m_options.end(), {"--encoding", set.encoding});
    }

    std::string cli(std::vector<std::string> args, const std::string& input = "")
    {
        args.insert(args.end(), m_options.begin(), m_options.end());
        std::ostringstream out, err;
        std::istringstream in(input);
        const int code = keyloom::cli::runCli(args, out, err, m_fixture.folder.path().string(), in);
        EXPECT_EQ(code, 0) << err.str();
        return out.str();
    }

    // The records of a run over many pages, by file.
    std::map<std::string, Json> records(const std::vector<std::string>& args)
    {
        std::map<std::string, Json> byFile;
        std::istringstream lines(cli(args));
        for (std::string line; std::getline(lines, line);) {
            Json record = Json::parse(line);
            const std::string file = record["file"].get<std::string>();
            byFile[file] = std::move(record);
        }
        EXPECT_EQ(byFile.size(), m_pages.size());
        return byFile;
    }

    // The window's commands with the same settings.
    void setUpWindow()
    {
        const OptionSet& set = GetParam();
        // Started again: the dictionaries copied in are read, and the preferences.
        m_fixture.start(m_prefsFile);
        m_fixture.run([&](keyloom::shell::Commands& c) {
            if (set.unicodeWords)
                c.options.setFlag(&keyloom::base::OptionFlags::unicodeWords, true);
            if (set.dictionary) {
                EXPECT_TRUE(c.filterPage.loadDictionaryFile(m_site.file("words.txt")));
            }
        });
    }

    // The page as the window's Open Folder table scans it, with the window's settings.
    Json openFolderJson(const std::string& page) const
    {
        keyloom::site::ScanSetup setup = m_fixture.app->pageSettings();
        setup.audit.emplace();
        std::string json;
        keyloom::site::scanOnePage({page, page}, 0, setup, [&](const keyloom::site::ScannedPage& scanned) {
            json = keyloom::cli::reportJsonV2(page, scanned.page, scanned.textEncoding, scanned.analysis.headTags(),
                                              std::nullopt);
            return std::string();
        });
        return Json::parse(json);
    }

    Json windowJson() const { return Json::parse(keyloom::cli::reportJsonV2(*m_fixture.app, std::nullopt)); }

    AppFixture m_fixture;
    keyloom::testing::TempFolder m_site;
    std::vector<std::string> m_pages;
    std::string m_list;
    std::string m_prefsFile;
    std::vector<std::string> m_options;
};

// Every key `one` has, `other` has with the same value (a JSONL record adds
// the findings and the summary).
void expectSharedKeysEqual(const Json& one, const Json& other, const std::string& route, bool sameFile = true)
{
    for (const auto& [key, value] : one.items()) {
        if (key == "file" && !sameFile)
            continue;
        ASSERT_TRUE(other.contains(key)) << route << ": no " << key;
        EXPECT_EQ(value, other[key]) << route << ": " << key;
    }
}

TEST_P(PipelineConsistency, EveryRouteGivesThePageTheSameResults)
{
    const std::map<std::string, Json> folder = records({"report", "--format", "jsonl", m_site.file("site")});
    const std::map<std::string, Json> listed = records({"report", "--format", "jsonl", "--files-from", m_list});
    const std::string folderText = cli({"report", m_site.file("site")});
    setUpWindow();

    std::string windowTexts;
    for (const std::string& page : m_pages) {
        SCOPED_TRACE(page);
        ASSERT_EQ(folder.count(page), 1u);
        const Json& record = folder.at(page);
        EXPECT_EQ(record, listed.at(page)) << "--files-from";
        const std::string alone = cli({"report", "--format", "json", page});
        if (alone.empty()) {
            // An empty page is not scanned: nothing is printed for it alone.
            EXPECT_EQ(record["size"], 0);
            continue;
        }
        const Json single = Json::parse(alone);
        expectSharedKeysEqual(single, record, "folder");
        EXPECT_EQ(record["summary"]["uniqueWordCount"], single["uniqueWordCount"]);
        EXPECT_EQ(record["summary"]["wordCount"], single["wordCount"]);

        const Json fromInput = Json::parse(cli({"report", "--format", "json", "-"}, readFile(page)));
        EXPECT_EQ(fromInput["file"], "-");
        expectSharedKeysEqual(single, fromInput, "standard input", false);

        m_fixture.run([&](keyloom::shell::Commands& c) {
            c.pages.loadListedPage(page);
            if (GetParam().encoding)
                c.pages.reopenWithEncoding(GetParam().encoding);
        });
        expectSharedKeysEqual(single, windowJson(), "window load");
        const std::string windowText = m_fixture.app->outputs().report;
        EXPECT_TRUE(cli({"report", page}) == windowText) << "the report of the page alone differs from the window's";
        windowTexts += windowText;
        m_fixture.run([](keyloom::shell::Commands& c) { c.pages.rescanPage(); });
        expectSharedKeysEqual(single, windowJson(), "window rescan");
        expectSharedKeysEqual(single, openFolderJson(page), "window's Open Folder");
    }
    // The folder's reports, in the folder's order, are the window's.
    EXPECT_TRUE(folderText == windowTexts) << "the reports of the folder differ from the window's";
}

INSTANTIATE_TEST_SUITE_P(OptionSets, PipelineConsistency, ::testing::ValuesIn(kOptionSets),
                         [](const ::testing::TestParamInfo<OptionSet>& info) { return std::string(info.param.name); });

// The case that showed two pipelines: a German page with Unicode Words gets the
// German list by every route, and a named empty dictionary takes its place.
TEST(PipelineLanguage, GermanPageGetsItsListByEveryRouteUnlessADictionaryIsNamed)
{
    keyloom::testing::TempFolder folder;
    fs::create_directories(folder.path() / "site");
    const std::string page = folder.write("site/page.html", std::string(kGermanPage));
    const std::string empty = folder.write("empty.txt", "");
    const std::string programFolder = std::string(KEYLOOM_BINARY_DIR) + "/bin";
    const auto run = [&](std::vector<std::string> args) {
        std::ostringstream out, err;
        EXPECT_EQ(keyloom::cli::runCli(args, out, err, programFolder), 0) << err.str();
        std::istringstream lines(out.str());
        std::string line;
        std::getline(lines, line);
        return Json::parse(line);
    };
    const std::vector<std::vector<std::string>> routes = {
        {"report", "--format", "json", page},
        {"report", "--format", "json", folder.file("site")},
        {"report", "--format", "jsonl", page},
    };
    for (std::vector<std::string> route : routes) {
        route.insert(route.end(), {"--set", "WordMatch_UnicodeWords=1"});
        const Json listed = run(route);
        EXPECT_EQ(listed.value("filterLanguage", ""), "de") << route[3];
        EXPECT_EQ(listed["uniqueWordCount"], 7) << route[3];
        route.insert(route.end(), {"--dictionary", empty});
        const Json named = run(route);
        EXPECT_FALSE(named.contains("filterLanguage")) << route[3];
        EXPECT_EQ(named["uniqueWordCount"], 14) << route[3];
    }
}

} // namespace
