/*
 * Turns the options and the quick-load list into the text of the preferences file and back, and
 * decides where that file lives. Saving builds the lines in a fixed order and hands them to the
 * file writer. Loading cuts the bytes into entries, splits each at its colon and passes the value
 * to the quick-load list or to the option registered under that key. Both directions take keys and
 * storage forms from the option registry, so a change to how a value is written needs its
 * counterpart in the reading code.
 */
#include "shell/Preferences.h"

#include "base/ByteText.h"
#include "base/OptionRegistry.h"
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
#include <type_traits>
#include <variant>
#include <vector>

namespace fs = std::filesystem;

namespace keyloom::shell {

namespace {

constexpr std::string_view kEscapedComma = "&COMA&";
constexpr std::string_view kFileLoadedKey = "FileLoaded:";

const base::OptionFlags& startUpDefaults()
{
    static const base::OptionFlags defaults;
    return defaults;
}

// The options the file keeps, in the order of their lines.
const std::vector<const base::Option*>& storedOptions()
{
    // Built once, on first use. The list holds pointers into base::options(), whose elements must
    // therefore stay in place. The stable sort leaves options of equal order in registry order, so
    // the file's lines don't shuffle between saves.
    static const std::vector<const base::Option*> stored = [] {
        std::vector<const base::Option*> list;
        for (const base::Option& option : base::options())
            if (!option.preferences.key.empty())
                list.push_back(&option);
        std::stable_sort(list.begin(), list.end(), [](const base::Option* a, const base::Option* b) {
            return a->preferences.order < b->preferences.order;
        });
        return list;
    }();
    return stored;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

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
    // The range is tested before the cast because converting a double that the integer type cannot
    // hold is undefined. For a 16-bit type 40000 gives nullopt, and so does the infinity
    // leadingNumber returns for huge numbers.
    if (!(rounded >= static_cast<double>(std::numeric_limits<Int>::min()) &&
          rounded <= static_cast<double>(std::numeric_limits<Int>::max())))
        return std::nullopt;
    return static_cast<Int>(rounded);
}

// Reads a stored value into its option; a number the option's type cannot
// hold keeps the start-up default.
void readStoredValue(const base::Option& option, std::string_view value, base::OptionFlags& flags)
{
    using base::StoredAs;
    const StoredAs as = option.preferences.as;
    std::visit(
        [&](const auto& typed) {
            using T = std::decay_t<decltype(flags.*typed.member)>;
            T& target = flags.*typed.member;
            const T& fallback = startUpDefaults().*typed.member;
            if constexpr (std::is_same_v<T, bool>) {
                if (as == StoredAs::LowestBit) {
                    // Only the lowest bit counts here, so 3 and -1 mean true and 2 means false.
                    const auto n = wholeNumber<std::int32_t>(value);
                    target = n ? (*n & 1) != 0 : fallback;
                } else {
                    // Only a value that rounds to exactly 1 means true: 0.6 does, -1 and 2 do not.
                    const auto n = wholeNumber<std::int16_t>(value);
                    target = n ? *n == 1 : fallback;
                }
            } else if constexpr (std::is_same_v<T, std::string>) {
                target =
                    as == StoredAs::EscapedCommas ? base::replaceAll(value, kEscapedComma, ",") : std::string(value);
            } else {
                // Text without digits reads as 0 and is stored as such; the default comes back
                // only for a number out of range.
                target = wholeNumber<T>(value).value_or(fallback);
            }
        },
        option.value);
}

// The inverse of readStoredValue. With EscapedCommas, "a,b" becomes "a&COMA&b", so a comma alone
// never makes appendLine quote that line.
std::string storedValueText(const base::Option& option, const base::OptionFlags& flags)
{
    return std::visit(
        [&](const auto& typed) -> std::string {
            const auto& value = flags.*typed.member;
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, bool>)
                return option.preferences.as == base::StoredAs::Digit ? std::string(value ? "1" : "0")
                                                                      : base::signedNumberText(value ? 1 : 0);
            else if constexpr (std::is_same_v<T, std::string>)
                return option.preferences.as == base::StoredAs::EscapedCommas
                           ? base::replaceAll(value, ",", kEscapedComma)
                           : value;
            else
                return base::signedNumberText(value);
        },
        option.value);
}

// The option kept under `key` (with its ":"), or nullptr.
const base::Option* storedOptionOfKey(std::string_view key)
{
    if (!key.ends_with(':'))
        return nullptr;
    // Registry keys carry no colon. A bare ":" leaves an empty key, which matches nothing because
    // storedOptions holds no option with an empty one.
    key.remove_suffix(1);
    for (const base::Option* option : storedOptions())
        if (option->preferences.key == key)
            return option;
    return nullptr;
}

void readEntry(std::string_view key, std::string_view value, base::OptionFlags& flags, QuickLoadList& quickLoad)
{
    // This key may occur on several lines, each adding a path. For an option, a later line
    // overwrites an earlier one.
    if (key == kFileLoadedKey)
        quickLoad.appendFromPrefs(std::string(value));
    else if (const base::Option* option = storedOptionOfKey(key))
        readStoredValue(*option, value, flags);
}

// A value holding a comma or a line break would be cut into several entries
// when read back (a quick-load path with a comma lost its tail at the next
// start; one with a line break could even add lines of its own). Such a line
// is written as one quoted entry, which the reader takes whole. A value that
// also holds a double quote cannot be quoted and is left out.
void appendLine(std::string& text, std::string_view key, std::string_view value)
{
    if (!preferencesCanHold(value))
        return;
    // The quotes enclose the key as well, since the whole line has to come back as a single entry:
    // "FileLoaded:/a,b.htm".
    if (value.find_first_of(",\r\n") != std::string_view::npos) {
        text.append("\"").append(key).append(value).append("\"").append(base::kCrLf);
        return;
    }
    text.append(key).append(value).append(base::kCrLf);
}

// Finds out by creating a file and removing it again, so calling this touches the disk.
bool folderIsWritable(const std::string& folder)
{
    std::error_code error;
    if (folder.empty() || !fs::is_directory(folder, error))
        return false;
    std::random_device seed;
    std::mt19937_64 random(seed());
    for (int attempt = 0; attempt < 16; ++attempt) {
        const std::string probe = folder + "/." + std::string(kPrefsFileName) + ".probe-" + std::to_string(random());
        // The "x" mode refuses to open an existing file, so a probe can't overwrite anything. A
        // failure counts as "not writable" only if no file of that name exists.
        if (std::FILE* file = std::fopen(probe.c_str(), "wx")) {
            std::fclose(file);
            fs::remove(probe, error);
            return true;
        }
        if (fs::exists(probe, error))
            continue; // a name already taken; try another
        return false;
    }
    return false;
}

} // namespace

bool preferencesCanHold(std::string_view value) { return QuickLoadList::canHold(value); }

std::string preferencesText(const base::OptionFlags& flags, const QuickLoadList& quickLoad)
{
    std::string text;
    appendLine(text, "ProgramTitle:", kProductName);
    appendLine(text, "ProgramVersion:", kVersion);
    // The array has six slots but only the first five are saved. Newest first is also the order in
    // which reading fills them again.
    const std::int64_t shown = std::min(quickLoad.entryCount, QuickLoadList::kShownSlots);
    for (std::int64_t i = 0; i < shown; ++i)
        appendLine(text, kFileLoadedKey, quickLoad.entries[static_cast<std::size_t>(i)]);
    // An option left out for being at its default is not touched by reading, so the flags should
    // hold the start-up defaults before a load.
    for (const base::Option* option : storedOptions())
        if (option->preferences.when == base::StoredWhen::Always || !option->isDefault(flags))
            appendLine(text, std::string(option->preferences.key) + ":", storedValueText(*option, flags));
    return text;
}

void readPreferencesText(std::string_view fileBytes, base::OptionFlags& flags, QuickLoadList& quickLoad)
{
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
    // The first colon splits, so a value may contain colons itself.
    const std::size_t colon = entry.find(':');
    if (colon == std::string_view::npos)
        return {};
    return {std::string(entry.substr(0, colon + 1)), std::string(entry.substr(colon + 1))};
}

// Stops at the first character that doesn't fit and ignores the rest: " -2.5px" gives -2.5.
double leadingNumber(std::string_view value)
{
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

    // Both sides of the point get at least one digit, so ".5" is parsed as "0.5". The sign stays
    // out because from_chars accepts no plus sign.
    const std::string text =
        std::string(whole.empty() ? "0" : whole) + "." + std::string(fraction.empty() ? "0" : fraction);
    double number = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), number);
    // from_chars reports too large and too small alike and leaves `number` unset. A whole part of
    // only zeros means the value was tiny, hence 0; otherwise it was huge, hence infinity.
    if (result.ec == std::errc::result_out_of_range)
        number = whole.find_first_not_of('0') == std::string_view::npos ? 0.0 : std::numeric_limits<double>::infinity();
    return negative ? -number : number;
}

double roundHalfEven(double value)
{
    if (!std::isfinite(value))
        return value;
    const double below = std::floor(value);
    const double rest = value - below;
    // 2.5 stays at 2 and 3.5 goes to 4. For -2.5 the floor is -3, which is odd, so the result is
    // -2.
    if (rest > 0.5 || (rest == 0.5 && std::fmod(below, 2.0) != 0.0))
        return below + 1.0;
    return below;
}

std::string preferencesPath(const std::string& programFolder, const char* xdgConfigHome, const char* home)
{
    if (folderIsWritable(programFolder))
        return programFolder + "/" + std::string(kPrefsFileName);
    return configPreferencesPath(xdgConfigHome, home);
}

std::string configPreferencesPath(const char* xdgConfigHome, const char* home)
{
    std::string configFolder;
    // A variable that is set but empty counts as unset. Without a home the path starts at the
    // working directory.
    if (xdgConfigHome && *xdgConfigHome)
        configFolder = std::string(xdgConfigHome) + "/keyloom";
    else
        configFolder = std::string(home && *home ? home : ".") + "/.config/keyloom";
    return configFolder + "/" + std::string(kPrefsFileName);
}

PrefsReadStatus loadPreferences(const std::string& path, base::OptionFlags& flags, QuickLoadList& quickLoad)
{
    // Checked first so that a missing file can be told from one that exists but can't be read.
    if (!base::fileExists(path))
        return PrefsReadStatus::Missing;
    const std::optional<std::string> bytes = base::readWholeFile(path);
    if (!bytes)
        return PrefsReadStatus::Unreadable;
    readPreferencesText(*bytes, flags, quickLoad);
    return PrefsReadStatus::Loaded;
}

bool savePreferences(const std::string& path, const base::OptionFlags& flags, const QuickLoadList& quickLoad,
                     const base::FileWriter& writer)
{
    const fs::path folder = fs::path(path).parent_path();
    std::error_code error;
    // An error while creating the folder is not reported here; the result comes from the write
    // alone.
    if (!folder.empty() && !fs::is_directory(folder, error))
        fs::create_directories(folder, error);
    return writer.write(path, preferencesText(flags, quickLoad));
}

} // namespace keyloom::shell
