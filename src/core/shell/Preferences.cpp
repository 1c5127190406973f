/*
 * Turns option flags and the quick-load list into preferences text and back, and decides where
 * that file lives. Saving builds the whole text with appendLine and hands it to the writer;
 * loading cuts the bytes into entries, splits each at its first colon and sends it through
 * readEntry. The NumberKey tables drive both directions, so a key's spelling and its flag are
 * stated once. Numbers are parsed leniently, rounded and range-checked before they reach a flag.
 * The location functions choose between the program folder and the user's config folder.
 */
#include "shell/Preferences.h"

#include "base/ByteText.h"
#include "shell/AboutText.h"
#include "words/EntryReader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <optional>
#include <random>
#include <span>

namespace fs = std::filesystem;

namespace keyloom::shell {

namespace {

// Stands for a comma inside the word delimiters, since a bare comma separates entries in the file.
constexpr std::string_view kEscapedComma = "&COMA&";
constexpr std::string_view kFileLoadedKey = "FileLoaded:";
constexpr std::string_view kFileTypeKey = "FileType:";
constexpr std::string_view kFileTypeIndexKey = "FileTypeIndex:";
constexpr std::string_view kStopWordChrsKey = "StopWordChrs:";
constexpr std::string_view kDictionaryKey = "DefaultWordFilterDictionary:";
// Written only when on, so a file of the program's default settings stays as it was.
constexpr std::string_view kUnicodeWordsKey = "WordMatch_UnicodeWords:";
constexpr std::string_view kIncludeAuditKey = "PageReport_IncludeAudit:";
constexpr std::string_view kAuditRulesKey = "Audit_Rules:";

// How a stored number becomes the value of its flag.
enum class ValueRule {
    CheckBox,  // 0 or 1; any other 16-bit number counts as off
    Count,     // any 16-bit number
    LowestBit, // the lowest bit of a 32-bit number
};

// Ties a key, colon included, to its flag through a pointer to member. The rule matters when
// reading; writing puts out the flag's number as it is.
struct NumberKey {
    std::string_view key;
    std::int16_t base::OptionFlags::*flag;
    ValueRule rule;
};

using F = base::OptionFlags;

// Written before the text settings, in file order.
constexpr NumberKey kKeywordKeys[] = {
    {"Keywords_Sorted:", &F::sortKeywords, ValueRule::CheckBox},
    {"Keywords_RemoveDuplicates:", &F::removeDuplicateKeywords, ValueRule::CheckBox},
    {"Keywords_ForceSameCaseMatching:", &F::keywordsIgnoreCase, ValueRule::CheckBox},
    {"Keywords_MinMatches:", &F::removeRareKeywords, ValueRule::CheckBox},
    {"Keywords_NumberOfMinMatches:", &F::minimumKeywordMatches, ValueRule::Count},
    {"Keywords_MatchingType:", &F::matchUniqueWords, ValueRule::CheckBox},
    {"WordMatch_ForceSameCase:", &F::wordsIgnoreCase, ValueRule::CheckBox},
    {"WordMatch_ForceAlphaNumeric:", &F::ignoreAlphanumericWords, ValueRule::CheckBox},
};

// Written after the text settings, in file order.
// Written only when they differ from the start-up defaults, so a file with
// the defaults keeps the classic lines alone.
constexpr NumberKey kSavingKeys[] = {
    {"ShowChangesBeforeSaving:", &F::showChangesBeforeSaving, ValueRule::CheckBox},
    {"KeepBackupWhenSaving:", &F::keepBackupWhenSaving, ValueRule::CheckBox},
};

constexpr NumberKey kEncoderKeys[] = {
    {"SwapContentNameOrder:", &F::swapContentAndNameOrder, ValueRule::LowestBit},
    {"KeywordsComaSpace:", &F::separateKeywordsWithCommaSpace, ValueRule::LowestBit},
    {"IncludeMetaDizzy:", &F::includeDescriptionWithBody, ValueRule::LowestBit},
};

// One default-constructed set of flags, built on the first call. It supplies the fallback for
// numbers out of range and the comparison that decides whether the saving keys are written.
const base::OptionFlags& startUpDefaults()
{
    static const base::OptionFlags defaults;
    return defaults;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Moves p past the digits it returns, so the caller goes on at the first character that is not a
// digit; the result is empty when there is none.
std::string_view digitsAt(std::string_view text, std::size_t& p)
{
    const std::size_t start = p;
    while (p < text.size() && isDigit(text[p]))
        ++p;
    return text.substr(start, p - start);
}

// The value rounded to a whole number, or nullopt when Int cannot hold it.
template <typename Int> std::optional<Int> wholeNumber(std::string_view value)
{
    const double rounded = roundHalfEven(leadingNumber(value));
    // The range is checked before the cast because converting a double that Int cannot hold is
    // undefined behaviour. Infinity from leadingNumber fails here too. For a 16-bit Int, "40000"
    // gives nullopt.
    if (!(rounded >= static_cast<double>(std::numeric_limits<Int>::min()) &&
          rounded <= static_cast<double>(std::numeric_limits<Int>::max())))
        return std::nullopt;
    return static_cast<Int>(rounded);
}

// A number outside the flag's range is no value the program wrote; the flag
// then keeps its start-up default.
std::int16_t flagValue(std::string_view value, ValueRule rule, std::int16_t fallback)
{
    switch (rule) {
    case ValueRule::CheckBox: {
        const auto n = wholeNumber<std::int16_t>(value);
        if (!n)
            return fallback;
        // "2" fits 16 bits but is neither 0 nor 1, so it gives 0, whereas "40000" does not fit and
        // gives the fallback.
        return (*n == 0 || *n == 1) ? *n : std::int16_t{0};
    }
    case ValueRule::Count:
        return wholeNumber<std::int16_t>(value).value_or(fallback);
    case ValueRule::LowestBit: {
        const auto n = wholeNumber<std::int32_t>(value);
        // Only the parity counts: "-1" and "3" both give 1, and "2" gives 0.
        return n ? static_cast<std::int16_t>(*n & 1) : fallback;
    }
    }
    return fallback;
}

bool readNumberKey(std::string_view key, std::string_view value, base::OptionFlags& flags)
{
    // The key must match exactly, with its colon and in the same case. The result tells whether a
    // table held it; readEntry ignores that, which is how unknown keys are skipped.
    for (std::span<const NumberKey> table :
         {std::span<const NumberKey>(kKeywordKeys), std::span<const NumberKey>(kEncoderKeys),
          std::span<const NumberKey>(kSavingKeys)})
        for (const NumberKey& entry : table)
            if (entry.key == key) {
                // The fallback is the start-up default, not the flag's present value, so a bad
                // number also resets a flag that was changed earlier.
                flags.*(entry.flag) = flagValue(value, entry.rule, startUpDefaults().*(entry.flag));
                return true;
            }
    return false;
}

void readEntry(std::string_view key, std::string_view value, base::OptionFlags& flags, QuickLoadList& quickLoad)
{
    // Each of these lines adds a path to the list, while every other known key overwrites its
    // setting, so the last of several equal keys wins.
    if (key == kFileLoadedKey)
        quickLoad.appendFromPrefs(std::string(value));
    else if (key == kFileTypeKey)
        flags.pageExtension = std::string(value);
    else if (key == kFileTypeIndexKey)
        flags.pageExtensionIndex = wholeNumber<std::int32_t>(value).value_or(startUpDefaults().pageExtensionIndex);
    else if (key == kStopWordChrsKey)
        flags.wordDelimiters = base::replaceAll(value, kEscapedComma, ",");
    else if (key == kDictionaryKey)
        flags.defaultDictionaryFile = std::string(value);
    else if (key == kUnicodeWordsKey)
        flags.unicodeWords = flagValue(value, ValueRule::CheckBox, 0);
    else if (key == kIncludeAuditKey)
        flags.includeAuditInReport = flagValue(value, ValueRule::CheckBox, 0);
    else if (key == kAuditRulesKey)
        flags.auditRules = std::string(value);
    else
        readNumberKey(key, value, flags);
}

// A value holding a comma or a line break would be cut into several entries
// when read back (a quick-load path with a comma lost its tail at the next
// start; one with a line break could even add lines of its own). Such a line
// is written as one quoted entry, which the reader takes whole. A value that
// also holds a double quote cannot be quoted: with a comma only it is written
// as it is, with a line break it is left out.
void appendLine(std::string& text, std::string_view key, std::string_view value)
{
    const bool hasLineBreak = value.find_first_of("\r\n") != std::string_view::npos;
    const bool hasSeparator = hasLineBreak || value.find(',') != std::string_view::npos;
    if (hasSeparator && value.find('"') == std::string_view::npos) {
        // The quotes enclose the key as well as the value, as in "FileLoaded:/a,b.htm", so that
        // the entry still starts with its key once the reader has taken off the quotes.
        text.append("\"").append(key).append(value).append("\"").append(base::kCrLf);
        return;
    }
    if (hasLineBreak)
        return;
    text.append(key).append(value).append(base::kCrLf);
}

void appendNumberLines(std::string& text, const base::OptionFlags& flags, std::span<const NumberKey> table)
{
    for (const NumberKey& entry : table)
        appendLine(text, entry.key, base::signedNumberText(flags.*(entry.flag)));
}

// Finds out by creating a small file and removing it again, so a call briefly touches the disk. An
// empty name or something that is not a folder gives false without a try.
bool folderIsWritable(const std::string& folder)
{
    std::error_code error;
    if (folder.empty() || !fs::is_directory(folder, error))
        return false;
    std::random_device seed;
    std::mt19937_64 random(seed());
    for (int attempt = 0; attempt < 16; ++attempt) {
        const std::string probe = folder + "/." + std::string(kPrefsFileName) + ".probe-" + std::to_string(random());
        // The "x" mode makes fopen fail when the name exists, so a file already there is never
        // emptied or removed by the probe.
        if (std::FILE* file = std::fopen(probe.c_str(), "wx")) {
            std::fclose(file);
            fs::remove(probe, error);
            return true;
        }
        // A failed open with the name present is only a clash, worth another random name, up to 16
        // tries; with the name absent, the folder itself refused the file.
        if (fs::exists(probe, error))
            continue; // a name already taken; try another
        return false;
    }
    return false;
}

} // namespace

std::string preferencesText(const base::OptionFlags& flags, const QuickLoadList& quickLoad)
{
    std::string text;
    appendLine(text, "ProgramTitle:", kProductName);
    appendLine(text, "ProgramVersion:", kVersion);
    // The array has six slots, but at most the five shown ones are written.
    const std::int64_t shown = std::min(quickLoad.entryCount, QuickLoadList::kShownSlots);
    for (std::int64_t i = 0; i < shown; ++i)
        appendLine(text, kFileLoadedKey, quickLoad.entries[static_cast<std::size_t>(i)]);
    appendNumberLines(text, flags, kKeywordKeys);
    appendLine(text, kFileTypeKey, flags.pageExtension);
    appendLine(text, kFileTypeIndexKey, base::signedNumberText(flags.pageExtensionIndex));
    // Commas are replaced first, so appendLine sees none here and quotes this line only for a line
    // break.
    appendLine(text, kStopWordChrsKey, base::replaceAll(flags.wordDelimiters, ",", kEscapedComma));
    appendNumberLines(text, flags, kEncoderKeys);
    // From here on a line appears only when its setting departs from the default. Reading leaves a
    // setting without a line untouched, so the flags passed to the reader should start from the
    // defaults.
    if (!flags.defaultDictionaryFile.empty())
        appendLine(text, kDictionaryKey, flags.defaultDictionaryFile);
    for (const NumberKey& entry : kSavingKeys)
        if (flags.*(entry.flag) != startUpDefaults().*(entry.flag))
            appendLine(text, entry.key, base::signedNumberText(flags.*(entry.flag)));
    if (flags.unicodeWords == 1)
        appendLine(text, kUnicodeWordsKey, "1");
    if (flags.includeAuditInReport == 1)
        appendLine(text, kIncludeAuditKey, "1");
    if (!flags.auditRules.empty())
        appendLine(text, kAuditRulesKey, flags.auditRules);
    return text;
}

void readPreferencesText(std::string_view fileBytes, base::OptionFlags& flags, QuickLoadList& quickLoad)
{
    // Nothing is cleared beforehand: paths are appended behind those the list already holds, and
    // entries without a usable key are passed over.
    for (const std::string& entry : words::readEntries(fileBytes)) {
        const auto [key, value] = splitPreferenceEntry(entry);
        if (!key.empty())
            readEntry(key, value, flags, quickLoad);
    }
}

std::pair<std::string, std::string> splitPreferenceEntry(std::string_view entry)
{
    if (entry.size() <= 1)
        return {};
    const std::size_t colon = entry.find(':');
    if (colon == std::string_view::npos)
        return {};
    // Only the first colon splits, so a value may hold more: "FileLoaded:/a:b.htm" gives
    // "FileLoaded:" and "/a:b.htm". The key keeps its colon because the key constants include it.
    return {std::string(entry.substr(0, colon + 1)), std::string(entry.substr(colon + 1))};
}

double leadingNumber(std::string_view value)
{
    // Scans by hand and stops at the first character that does not fit: "-12.5abc" gives -12.5,
    // and "1e5" gives 1 because exponents are not read.
    std::size_t p = 0;
    while (p < value.size() && (value[p] == ' ' || value[p] == '\t'))
        ++p;
    bool negative = false;
    if (p < value.size() && (value[p] == '+' || value[p] == '-')) {
        negative = value[p] == '-';
        ++p;
    }
    const std::string_view whole = digitsAt(value, p);
    std::string_view fraction;
    if (p < value.size() && value[p] == '.') {
        ++p;
        fraction = digitsAt(value, p);
    }
    if (whole.empty() && fraction.empty())
        return 0.0;

    // Rebuilt with digits on both sides of the point, so "5." becomes "5.0" and ".5" becomes
    // "0.5". The sign is left out, as from_chars accepts no "+", and is applied at the end.
    const std::string text =
        std::string(whole.empty() ? "0" : whole) + "." + std::string(fraction.empty() ? "0" : fraction);
    double number = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), number);
    // from_chars leaves `number` unchanged when the result is out of range. A whole part of zeros
    // means the value was too small, giving 0; otherwise it was too large, giving infinity, which
    // wholeNumber rejects.
    if (result.ec == std::errc::result_out_of_range)
        number = whole.find_first_not_of('0') == std::string_view::npos ? 0.0 : std::numeric_limits<double>::infinity();
    return negative ? -number : number;
}

double roundHalfEven(double value)
{
    // Infinity minus its own floor would be NaN, so such values are returned before the
    // arithmetic.
    if (!std::isfinite(value))
        return value;
    const double below = std::floor(value);
    const double rest = value - below;
    // 2.5 has the even floor 2 and stays 2, while 3.5 goes from 3 to 4. For -2.5 the floor is -3
    // and fmod gives -1, hence the test against 0 rather than 1; the result is -2.
    if (rest > 0.5 || (rest == 0.5 && std::fmod(below, 2.0) != 0.0))
        return below + 1.0;
    return below;
}

std::string_view preferencesKeyOf(std::int16_t base::OptionFlags::*flag)
{
    // Searches one table for the flag. Entries with the Count rule are skipped, so a flag that
    // holds a number, such as minimumKeywordMatches, gives "". The returned view points into the
    // constant key text and stays valid.
    const auto find = [flag](const auto& keys) -> std::string_view {
        for (const NumberKey& entry : keys)
            if (entry.flag == flag && entry.rule != ValueRule::Count)
                return entry.key.substr(0, entry.key.size() - 1);
        return {};
    };
    const std::string_view key = find(kKeywordKeys);
    return key.empty() ? find(kEncoderKeys) : key;
}

std::string preferencesPath(const std::string& programFolder, const char* xdgConfigHome, const char* home)
{
    // The check creates and removes a probe file in the program folder; callers that must not
    // touch that folder use configPreferencesPath directly.
    if (folderIsWritable(programFolder))
        return programFolder + "/" + std::string(kPrefsFileName);
    return configPreferencesPath(xdgConfigHome, home);
}

std::string configPreferencesPath(const char* xdgConfigHome, const char* home)
{
    std::string configFolder;
    // A variable that is set but empty counts as unset. With neither variable usable the folder is
    // "./.config/keyloom", relative to the working directory.
    if (xdgConfigHome && *xdgConfigHome)
        configFolder = std::string(xdgConfigHome) + "/keyloom";
    else
        configFolder = std::string(home && *home ? home : ".") + "/.config/keyloom";
    return configFolder + "/" + std::string(kPrefsFileName);
}

PrefsReadStatus loadPreferences(const std::string& path, base::OptionFlags& flags, QuickLoadList& quickLoad)
{
    if (!base::fileExists(path))
        return PrefsReadStatus::Missing;
    // The bytes are read in full before anything is parsed, so a failed read leaves flags and list
    // as they were.
    const std::optional<std::string> bytes = base::readWholeFile(path);
    if (!bytes)
        return PrefsReadStatus::Unreadable;
    readPreferencesText(*bytes, flags, quickLoad);
    return PrefsReadStatus::Loaded;
}

bool savePreferences(const std::string& path, const base::OptionFlags& flags, const QuickLoadList& quickLoad,
                     const base::FileWriter& writer)
{
    // A bare file name has an empty parent path, and then there is no folder to create.
    const fs::path folder = fs::path(path).parent_path();
    std::error_code error;
    if (!folder.empty() && !fs::is_directory(folder, error))
        fs::create_directories(folder, error);
    // An error from creating the folder is not examined above; the caller learns only the writer's
    // result.
    return writer.write(path, preferencesText(flags, quickLoad));
}

} // namespace keyloom::shell
