/*
 * Checks the preferences file from both sides: preferencesText turns flags and quick-load paths
 * into text, and readPreferencesText turns text back into them. The tests go from whole files to
 * the rules for single entries and numbers, then to choosing the file's path, reading and saving
 * it. Reading changes only what an entry names, so a test starts from the defaults and compares
 * whole sets through describe. The last tests hold the writer to entries that cannot be read back
 * as other settings.
 */
#include "shell/Preferences.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace keyloom::shell {
namespace {

// Compared byte for byte, so the order of the lines and their CR LF ends count. A number that is
// not negative has a blank where the minus sign would stand, and a comma among the delimiters is
// written as &COMA&, because a bare comma ends an entry.
const std::string kDefaultFile = "ProgramTitle:Keyloom\r\n"
                                 "ProgramVersion:V1.62\r\n"
                                 "Keywords_Sorted: 1\r\n"
                                 "Keywords_RemoveDuplicates: 1\r\n"
                                 "Keywords_ForceSameCaseMatching: 1\r\n"
                                 "Keywords_MinMatches: 0\r\n"
                                 "Keywords_NumberOfMinMatches: 1\r\n"
                                 "Keywords_MatchingType: 1\r\n"
                                 "WordMatch_ForceSameCase: 0\r\n"
                                 "WordMatch_ForceAlphaNumeric: 1\r\n"
                                 "FileType:.htm\r\n"
                                 "FileTypeIndex: 2\r\n"
                                 "StopWordChrs:\"#=<>^()[]{}/.&COMA&;:+-_*&!?@%\r\n"
                                 "SwapContentNameOrder: 0\r\n"
                                 "KeywordsComaSpace: 1\r\n"
                                 "IncludeMetaDizzy: 0\r\n";

// Both parts start with their defaults, so a setting the text does not name shows its default
// after load.
struct Loaded {
    base::OptionFlags flags;
    QuickLoadList quickLoad;
};

Loaded load(std::string_view text)
{
    Loaded result;
    readPreferencesText(text, result.flags, result.quickLoad);
    return result;
}

// Every flag and setting, for comparing two sets in one expectation.
std::string describe(const base::OptionFlags& flags)
{
    // With no paths in the list the text depends on the flags alone, and a difference shows up as
    // a readable line when an expectation fails.
    QuickLoadList empty;
    return preferencesText(flags, empty);
}

TEST(PreferencesTest, DefaultsAreWrittenExactly)
{
    EXPECT_EQ(preferencesText(base::OptionFlags{}, QuickLoadList{}), kDefaultFile);
}

TEST(PreferencesTest, QuickLoadPathsAndDictionaryAreWrittenInTheirPlaces)
{
    base::OptionFlags flags;
    // The minus sign takes the place of the blank: "FileTypeIndex:-1" beside "FileTypeIndex: 2".
    flags.pageExtensionIndex = -1;
    // Both commas are replaced, so the three characters become &COMA&x&COMA&.
    flags.wordDelimiters = ",x,";
    flags.defaultDictionaryFile = "/home/ann/words.txt";
    QuickLoadList quickLoad;
    // addPath puts the newest path first, so /new.html is written before /old.html.
    quickLoad.addPath("/old.html");
    quickLoad.addPath("/new.html");

    const std::string text = preferencesText(flags, quickLoad);
    EXPECT_TRUE(text.starts_with("ProgramTitle:Keyloom\r\nProgramVersion:V1.62\r\n"
                                 "FileLoaded:/new.html\r\nFileLoaded:/old.html\r\nKeywords_Sorted: 1\r\n"));
    EXPECT_NE(text.find("\r\nFileTypeIndex:-1\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\nStopWordChrs:&COMA&x&COMA&\r\n"), std::string::npos);
    EXPECT_TRUE(text.ends_with("IncludeMetaDizzy: 0\r\nDefaultWordFilterDictionary:/home/ann/words.txt\r\n"));
}

TEST(PreferencesTest, WrittenFileReadsBackUnchanged)
{
    base::OptionFlags flags;
    flags.sortKeywords = false;
    flags.wordsIgnoreCase = true;
    flags.removeRareKeywords = true;
    flags.minimumKeywordMatches = 5;
    flags.swapContentAndNameOrder = true;
    flags.separateKeywordsWithCommaSpace = false;
    flags.includeDescriptionWithBody = true;
    flags.pageExtension = ".html";
    flags.pageExtensionIndex = -1;
    // A colon, a trailing blank and two commas in a row: the value has to survive the split at the
    // first colon, keep its blank and get each comma back.
    flags.wordDelimiters = "a,b,,c: ";
    flags.defaultDictionaryFile = "/d/my words.txt";
    QuickLoadList quickLoad;
    for (const char* path : {"/a.htm", "/b.htm", "/c.htm"})
        quickLoad.addPath(path);

    // Reading has to keep the order of the lines. If it put each path in front as addPath does,
    // /a.htm would come back first instead of /c.htm.
    const Loaded back = load(preferencesText(flags, quickLoad));
    EXPECT_EQ(describe(back.flags), describe(flags));
    EXPECT_EQ(back.quickLoad.entryCount, 3);
    EXPECT_EQ(back.quickLoad.entries[0], "/c.htm");
    EXPECT_EQ(back.quickLoad.entries[2], "/a.htm");
}

TEST(PreferencesTest, AFileWithOneLineChangesOnlyThatSetting)
{
    // The text has no line end, so the last entry has to be taken at the end of the text too.
    const Loaded loaded = load("Keywords_Sorted: 0");
    base::OptionFlags expected;
    expected.sortKeywords = false;
    EXPECT_EQ(describe(loaded.flags), describe(expected));
    EXPECT_EQ(loaded.quickLoad.entryCount, 0);
}

TEST(PreferencesTest, TextSettings)
{
    EXPECT_EQ(load("StopWordChrs:a&COMA&b&COMA&c\r\n").flags.wordDelimiters, "a,b,c");
    EXPECT_EQ(load("StopWordChrs:&COMA&&COMA&\r\n").flags.wordDelimiters, ",,");
    EXPECT_EQ(load("FileType:.txt  \r\n").flags.pageExtension, ".txt  ") << "trailing blanks stay";
    // Only the first colon separates the name from the value, so a path may hold more of them.
    EXPECT_EQ(load("DefaultWordFilterDictionary:/x:y/w.txt\r\n").flags.defaultDictionaryFile, "/x:y/w.txt");
    EXPECT_EQ(load("   FileType:.htm\r\n").flags.pageExtension, ".htm") << "blanks before an entry are skipped";
}

TEST(PreferencesTest, APathWithACommaKeepsThePartBeforeIt)
{
    // Outside quotes the comma ends the entry. The rest, "b.html", has no colon and so sets
    // nothing, and the next line is read as usual.
    const Loaded loaded = load("FileLoaded:/pages/a,b.html\r\nKeywords_Sorted: 0\r\n");
    ASSERT_EQ(loaded.quickLoad.entryCount, 1);
    EXPECT_EQ(loaded.quickLoad.entries[0], "/pages/a");
    EXPECT_FALSE(loaded.flags.sortKeywords);
}

TEST(PreferencesTest, ValuesWithSeparatorsAreWrittenAsQuotedEntries)
{
    QuickLoadList quickLoad;
    quickLoad.addPath("/pages/a,b.html");
    // Written without quotes, the part after the line break would be read as an entry of its own
    // and turn sorting off.
    quickLoad.addPath("/pages/x\nKeywords_Sorted: 0");
    const std::string text = preferencesText(base::OptionFlags{}, quickLoad);
    // The quotes go round the whole entry, name included, and the line break inside is written as
    // it is.
    EXPECT_NE(text.find("\r\n\"FileLoaded:/pages/x\nKeywords_Sorted: 0\"\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\n\"FileLoaded:/pages/a,b.html\"\r\n"), std::string::npos);

    const Loaded back = load(text);
    EXPECT_TRUE(back.flags.sortKeywords);
    ASSERT_EQ(back.quickLoad.entryCount, 2);
    EXPECT_EQ(back.quickLoad.entries[0], "/pages/x\nKeywords_Sorted: 0");
    EXPECT_EQ(back.quickLoad.entries[1], "/pages/a,b.html");
}

TEST(PreferencesTest, NumbersAreReadByTheirRules)
{
    struct FlagCase {
        std::string line;
        // A pointer to member lets each row choose the flag it checks; load(c.line).flags.*c.flag
        // reads it.
        bool base::OptionFlags::*flag;
        bool expected;
    };
    using F = base::OptionFlags;
    // A value is read by leadingNumber and rounded half to even. The first three names are on for
    // an odd number: 3 and -1 are on, 2 is off, and 2.5 rounds to 2, so off. The others are on
    // only at 1: 0.51 rounds to 1, while 0.5 rounds to 0 and 1.5 to 2. For these, 40000 does not
    // fit 16 bits and the default stays. No digits count as 0. A name must match exactly, so other
    // letter case or a blank before the colon leaves the default.
    const FlagCase flagCases[] = {
        {"SwapContentNameOrder: 3", &F::swapContentAndNameOrder, true},
        {"SwapContentNameOrder: 2", &F::swapContentAndNameOrder, false},
        {"SwapContentNameOrder:-1", &F::swapContentAndNameOrder, true},
        {"KeywordsComaSpace: 2.5", &F::separateKeywordsWithCommaSpace, false},
        {"KeywordsComaSpace: 99999999999", &F::separateKeywordsWithCommaSpace, true},
        {"IncludeMetaDizzy: 70001", &F::includeDescriptionWithBody, true},
        {"Keywords_Sorted:", &F::sortKeywords, false},
        {"Keywords_Sorted: 0.5", &F::sortKeywords, false},
        {"Keywords_Sorted: 0.51", &F::sortKeywords, true},
        {"Keywords_Sorted: 1.5", &F::sortKeywords, false},
        {"Keywords_Sorted: 2", &F::sortKeywords, false},
        {"Keywords_Sorted:-1", &F::sortKeywords, false},
        {"Keywords_Sorted: 40000", &F::sortKeywords, true},
        {"Keywords_Sorted: yes", &F::sortKeywords, false},
        {"WordMatch_ForceSameCase: 1 ", &F::wordsIgnoreCase, true},
        {"WordMatch_UnicodeWords: 2", &F::unicodeWords, false},
        {"WordMatch_UnicodeWords: 1", &F::unicodeWords, true},
        {"PageReport_IncludeAudit:1", &F::includeAuditInReport, true},
        {"ShowChangesBeforeSaving: 7", &F::showChangesBeforeSaving, false},
        {"ShowChangesBeforeSaving: 40000", &F::showChangesBeforeSaving, true},
        {"keywords_sorted: 0", &F::sortKeywords, true},
        {"Keywords_Sorted : 0", &F::sortKeywords, true},
    };
    for (const FlagCase& c : flagCases)
        EXPECT_EQ(load(c.line).flags.*c.flag, c.expected) << c.line;

    // Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. The count is a 16-bit number, so
    // -32768 still fits, while 32768 is one too many and leaves the default of 1.
    const std::pair<std::string, std::int16_t> countCases[] = {
        {"Keywords_NumberOfMinMatches: 5", 5},          {"Keywords_NumberOfMinMatches: 2.5", 2},
        {"Keywords_NumberOfMinMatches: 3.5", 4},        {"Keywords_NumberOfMinMatches: 150", 150},
        {"Keywords_NumberOfMinMatches:-3", -3},         {"Keywords_NumberOfMinMatches: 32768", 1},
        {"Keywords_NumberOfMinMatches:-32768", -32768},
    };
    for (const auto& [line, expected] : countCases)
        EXPECT_EQ(load(line).flags.minimumKeywordMatches, expected) << line;
}

TEST(PreferencesTest, FileTypeIndexIsA32BitNumber)
{
    // 70000 would not fit the 16 bits of the match count but is kept here. 3000000000 is above
    // 2147483647, so the default of 2 stays.
    EXPECT_EQ(load("FileTypeIndex:-1").flags.pageExtensionIndex, -1);
    EXPECT_EQ(load("FileTypeIndex: 70000").flags.pageExtensionIndex, 70000);
    EXPECT_EQ(load("FileTypeIndex: 3000000000").flags.pageExtensionIndex, 2);
}

TEST(PreferencesTest, LineEndsOfEveryKindSeparateEntries)
{
    // One text holds a lone CR, a lone LF and a CR LF, and ends without a line end; a missed
    // separator would lose the entry after it.
    const Loaded loaded =
        load("Keywords_Sorted: 0\rKeywords_MatchingType: 0\nFileType:.txt\r\nWordMatch_ForceSameCase: 1");
    EXPECT_FALSE(loaded.flags.sortKeywords);
    EXPECT_FALSE(loaded.flags.matchUniqueWords);
    EXPECT_EQ(loaded.flags.pageExtension, ".txt");
    EXPECT_TRUE(loaded.flags.wordsIgnoreCase);
}

TEST(PreferencesTest, OfManyFileLoadedLinesTheFirstFiveAreKept)
{
    std::string text;
    for (int i = 0; i < 100; ++i)
        text += "FileLoaded:/p" + std::to_string(i) + ".html\r\n";
    const Loaded loaded = load(text);
    EXPECT_EQ(loaded.quickLoad.entryCount, 5);
    EXPECT_EQ(loaded.quickLoad.entries[0], "/p0.html");
    EXPECT_EQ(loaded.quickLoad.entries[4], "/p4.html");
    // The sixth slot is still empty, so the further lines were dropped and not stored past the
    // five.
    EXPECT_EQ(loaded.quickLoad.entries[5], "");
}

TEST(PreferencesTest, BinaryAndHugeFilesAreReadWithoutHarm)
{
    std::string binary;
    // Since 37 is odd, each run of 256 bytes holds every byte value once, and i / 256 shifts the
    // order from run to run, so separators, quotes and zero bytes meet different neighbours.
    for (int i = 0; i < 200000; ++i)
        binary += static_cast<char>((i * 37 + i / 256) % 256);
    // What was read does not matter here, only that reading comes to an end without an exception
    // or a crash.
    load(binary);

    // Digits without limit: 400000 nines go beyond the range of a double and the default stays,
    // for the negative index as well. The fraction is so small that it rounds to 0, which is off.
    // Text has no such limit, and the megabyte of file type comes back whole.
    std::string huge = "Keywords_NumberOfMinMatches: " + std::string(400000, '9') + "\r\n";
    huge += "FileTypeIndex:-" + std::string(400000, '7') + "\r\n";
    huge += "IncludeMetaDizzy: 0." + std::string(400000, '0') + "1\r\n";
    huge += "FileType:" + std::string(1 << 20, 'x');
    const Loaded loaded = load(huge);
    EXPECT_EQ(loaded.flags.minimumKeywordMatches, 1);
    EXPECT_EQ(loaded.flags.pageExtensionIndex, 2);
    EXPECT_FALSE(loaded.flags.includeDescriptionWithBody);
    EXPECT_EQ(loaded.flags.pageExtension.size(), std::size_t{1} << 20);
}

TEST(PreferencesTest, SplitPrefLine)
{
    struct Case {
        std::string entry, key, value;
    };
    // The name keeps its colon and the value keeps its leading blank, which leadingNumber skips
    // later. An entry without a colon gives two empty parts, and so does a colon alone, although
    // ":x" has ":" as its name.
    const Case cases[] = {
        {"", "", ""},
        {":", "", ""},
        {"a:", "a:", ""},
        {":x", ":", "x"},
        {"no colon", "", ""},
        {"FileLoaded:C:/pages/x.htm", "FileLoaded:", "C:/pages/x.htm"},
        {"Keywords_Sorted: 1", "Keywords_Sorted:", " 1"},
    };
    for (const Case& c : cases) {
        const auto [key, value] = splitPreferenceEntry(c.entry);
        EXPECT_EQ(key, c.key) << c.entry;
        EXPECT_EQ(value, c.value) << c.entry;
    }
}

TEST(PreferencesTest, LeadingNumber)
{
    struct Case {
        std::string value;
        double expected;
    };
    // Blanks, one sign, digits and a decimal point are taken, and reading stops at the first
    // character that does not fit: "1e5" is 1 because exponents are not read, and "12 34" is 12. A
    // sign must stand directly before the number, so "- 1" and "--1" give 0.
    const Case cases[] = {
        {" 1", 1},  {"-1", -1}, {"", 0},       {"abc", 0}, {" \t+2.5x", 2.5}, {".5", 0.5}, {"3.", 3},
        {"1e5", 1}, {"- 1", 0}, {"12 34", 12}, {"007", 7}, {"-0.25", -0.25},  {"1,5", 1},  {"--1", 0},
    };
    // Exact comparison works because the fractions used, such as 0.25 and 2.5, have exact binary
    // values.
    for (const Case& c : cases)
        EXPECT_EQ(leadingNumber(c.value), c.expected) << '"' << c.value << '"';
    // 400 nines are close to 1e400, above the largest double of about 1.8e308. The result is
    // infinity, which the range checks of the settings then turn down.
    EXPECT_TRUE(std::isinf(leadingNumber(std::string(400, '9'))));
}

TEST(PreferencesTest, RoundHalfEven)
{
    // A value halfway between two whole numbers goes to the even one, so 1.5 and 2.5 both give 2.
    // Others go to the nearest: 2.4999 is not a tie. A result of minus zero for -0.5 would pass
    // too, since it compares equal to 0.
    const std::pair<double, double> cases[] = {{0.5, 0},   {1.5, 2},    {2.5, 2}, {-0.5, 0}, {-1.5, -2},
                                               {-2.5, -2}, {2.4999, 2}, {2.6, 3}, {7, 7}};
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(roundHalfEven(value), expected) << value;
}

TEST(PreferencesTest, PathIsBesideTheProgramWhenItsFolderIsWritable)
{
    testing::TempFolder folder;
    const std::string programFolder = folder.path().string();
    // The program's folder comes before the config folder, even though one is given.
    EXPECT_EQ(preferencesPath(programFolder, "/xdg", "/home/ann"), programFolder + "/Keyloom_Pref.txt");
    // Counts the folder's entries: choosing the path must not leave a file there, nor create the
    // preferences file itself.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 0) << "no probe left behind";
}

TEST(PreferencesTest, PathFallsBackToTheConfigFolder)
{
    testing::TempFolder folder;
    const std::string missing = folder.file("not-there");
    const std::string regularFile = folder.write("file", "x");
    // With no usable program folder the second argument comes next. When it is null or empty, as
    // in the two cases below, .config under the home folder is used.
    EXPECT_EQ(preferencesPath(missing, "/xdg", "/home/ann"), "/xdg/keyloom/Keyloom_Pref.txt");
    EXPECT_EQ(preferencesPath(regularFile, nullptr, "/home/ann"), "/home/ann/.config/keyloom/Keyloom_Pref.txt");
    EXPECT_EQ(preferencesPath(missing, "", "/home/ann"), "/home/ann/.config/keyloom/Keyloom_Pref.txt");
}

TEST(PreferencesTest, FileIsReadWhenPresent)
{
    testing::TempFolder folder;
    base::OptionFlags flags;
    QuickLoadList quickLoad;
    EXPECT_EQ(loadPreferences(folder.file("none.txt"), flags, quickLoad), PrefsReadStatus::Missing);
    // A folder exists but cannot be read as a file, which is told apart from a file that is
    // missing.
    EXPECT_EQ(loadPreferences(folder.path().string(), flags, quickLoad), PrefsReadStatus::Unreadable);
    // After both failures the flags are as they were, so a caller can go on with its defaults.
    EXPECT_EQ(describe(flags), describe(base::OptionFlags{}));

    const std::string path = folder.write("prefs.txt", "FileLoaded:/a.htm\r\nKeywords_Sorted: 0\r\n");
    EXPECT_EQ(loadPreferences(path, flags, quickLoad), PrefsReadStatus::Loaded);
    EXPECT_FALSE(flags.sortKeywords);
    EXPECT_EQ(quickLoad.entries[0], "/a.htm");
}

TEST(PreferencesTest, SaveReplacesTheFileAndReportsFailure)
{
    testing::TempFolder folder;
    const std::string path = folder.write("Keyloom_Pref.txt", "old");
    // Asserted, since the comparison below has no meaning unless the file was written.
    ASSERT_TRUE(savePreferences(path, base::OptionFlags{}, QuickLoadList{}, base::FileWriter{}));
    EXPECT_EQ(testing::readFile(path), kDefaultFile);

    // A regular file stands where a folder is needed, so the save cannot succeed. It has to return
    // false and leave that file's content alone.
    const std::string blocker = folder.write("blocker", "x");
    EXPECT_FALSE(
        savePreferences(blocker + "/Keyloom_Pref.txt", base::OptionFlags{}, QuickLoadList{}, base::FileWriter{}));
    EXPECT_EQ(testing::readFile(blocker), "x");
}

TEST(PreferencesTest, SaveCreatesTheConfigFolder)
{
    testing::TempFolder folder;
    // Two levels of folders are missing, and both have to be created before the file is written.
    const std::string path = folder.file("config/keyloom/Keyloom_Pref.txt");
    ASSERT_TRUE(savePreferences(path, base::OptionFlags{}, QuickLoadList{}, base::FileWriter{}));
    EXPECT_EQ(testing::readFile(path), kDefaultFile);
}

// A quick-load path the preferences file can hold reads back as itself; one it
// cannot hold is never put in the list, so it cannot read back as a setting.
TEST(PreferencesTest, QuickLoadPathsReadBackAsThemselvesOrAreLeftOut)
{
    struct Case {
        std::string path;
        bool kept;
    };
    // A comma or a line break makes the quotes round an entry necessary, and a quote inside the
    // path would end them early. Either kind alone is kept, both together are refused. Written in
    // quotes, the fourth path would close after "/pages/" and leave Keywords_Sorted: 0 as an entry
    // of its own.
    const Case cases[] = {
        {"/pages/plain.html", true},
        {"/pages/a,b.html", true},
        {"/pages/say \"hi\".html", true},
        {"/pages/\",Keywords_Sorted: 0,\".html", false},
        {"/pages/line\nbreak.html", true},
        {"/pages/say \"hi\", ok.html", false},
        {"/pages/\"two\"\nKeywords_Sorted: 0", false},
        {"/pages/say \"hi\"\r.html", false},
    };
    for (const Case& c : cases) {
        QuickLoadList quickLoad;
        quickLoad.addPath(c.path);
        EXPECT_EQ(quickLoad.entryCount, c.kept ? 1 : 0) << c.path;
        base::OptionFlags flags;
        // Written and read back for refused paths too, so that the comparison of flags below
        // covers both kinds.
        const Loaded back = load(preferencesText(flags, quickLoad));
        if (c.kept) {
            // Stops the test before an entry that was not read is compared.
            ASSERT_EQ(back.quickLoad.entryCount, 1) << c.path;
            EXPECT_EQ(back.quickLoad.entries[0], c.path);
        }
        EXPECT_EQ(describe(back.flags), describe(flags)) << c.path;
    }
}

TEST(PreferencesTest, AStoredPathNeverSetsOtherSettings)
{
    struct Case {
        std::string path;
        bool kept;
    };
    const Case cases[] = {
        {"/d/x\",Audit_Rules:title-missing=off,Keywords_Sorted: 0,.txt", false},
        {"/d/x\"\nKeywords_Sorted: 0\n.txt", false},
        {"/d/a,b.txt", true},
        {"/d/say \"hi\".txt", true},
    };
    for (const Case& c : cases) {
        base::OptionFlags flags;
        // Set directly and not through addPath, so nothing has checked the path before
        // preferencesText, which has to leave out the line itself.
        flags.defaultDictionaryFile = c.path;
        const Loaded back = load(preferencesText(flags, QuickLoadList{}));
        EXPECT_EQ(back.flags.defaultDictionaryFile, c.kept ? c.path : "") << c.path;
        base::OptionFlags expected;
        // Takes over the dictionary path as it was read, kept or dropped, so the comparison fails
        // only when another setting has changed.
        expected.defaultDictionaryFile = back.flags.defaultDictionaryFile;
        EXPECT_EQ(describe(back.flags), describe(expected)) << c.path;
        // The rule can also be asked for directly, and its answer agrees with what the written
        // file kept.
        EXPECT_EQ(preferencesCanHold(c.path), c.kept);
    }
}

// The saving preferences are written only when they differ from the defaults,
// so a file with the defaults holds the classic lines alone.
TEST(PreferencesTest, SavingPreferencesReadBackAndStayOutWhenDefault)
{
    QuickLoadList quickLoad;
    base::OptionFlags flags;
    const std::string defaults = preferencesText(flags, quickLoad);
    // Both names end in "Saving", so one search covers the two lines.
    EXPECT_EQ(defaults.find("Saving"), std::string::npos);

    // Both are set against their defaults, showing changes being on and keeping a backup off;
    // otherwise their lines would not be written.
    flags.showChangesBeforeSaving = false;
    flags.keepBackupWhenSaving = true;
    const std::string text = preferencesText(flags, quickLoad);
    EXPECT_TRUE(text.ends_with("ShowChangesBeforeSaving: 0\r\nKeepBackupWhenSaving: 1\r\n"));
    EXPECT_EQ(describe(load(text).flags), describe(flags));
    EXPECT_FALSE(load(text).flags.showChangesBeforeSaving);
    EXPECT_TRUE(load(text).flags.keepBackupWhenSaving);
}

// Every line written only when set, in its place and form: the on/off ones
// without the classic lines' sign space.
TEST(PreferencesTest, LinesWrittenOnlyWhenSetFollowTheClassicLines)
{
    base::OptionFlags flags;
    flags.defaultDictionaryFile = "/d.txt";
    flags.showChangesBeforeSaving = false;
    flags.keepBackupWhenSaving = true;
    flags.unicodeWords = true;
    flags.includeAuditInReport = true;
    flags.auditRules = "title-length=30-65;meta-keywords=off";
    const std::string text = preferencesText(flags, QuickLoadList{});
    // The whole text is compared, so the order of these lines is fixed as well as their form: the
    // dictionary first, the audit rules last.
    EXPECT_EQ(text, kDefaultFile + "DefaultWordFilterDictionary:/d.txt\r\n"
                                   "ShowChangesBeforeSaving: 0\r\n"
                                   "KeepBackupWhenSaving: 1\r\n"
                                   "WordMatch_UnicodeWords:1\r\n"
                                   "PageReport_IncludeAudit:1\r\n"
                                   "Audit_Rules:title-length=30-65;meta-keywords=off\r\n");
    // With no quick-load paths, describe gives the complete file, so text that is read and written
    // again has to come out the same byte for byte.
    EXPECT_EQ(describe(load(text).flags), text);
}

} // namespace
} // namespace keyloom::shell
