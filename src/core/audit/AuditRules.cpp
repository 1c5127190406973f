/*
 * Reads NAME=VALUE settings that change the audit's rule severities and thresholds, and gives them
 * back as text. Every setting passes through AuditRules::apply, which checks it and stores it;
 * readRuleSettings stops at the first bad one, parseRuleSettings skips it. In the other direction,
 * settings and joinRuleSettings list what was changed in a form that splitRuleSettings and apply
 * can read again. Severities are kept apart from thresholds, and a threshold is stored both as a
 * number and as the text it was given in.
 */
#include "audit/AuditRules.h"

#include "audit/RuleCatalog.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace keyloom::audit {

namespace {

// The whole text has to be the number: "600px" fails because reading stops before its end.
// from_chars also accepts "inf" and "nan", hence the test for finite values.
std::optional<double> parseNumber(std::string_view text)
{
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value < 0)
        return std::nullopt;
    return value;
}

// Signs, fractions and numbers too large for size_t are refused: "12.5" stops at the point, and
// "-3" is no unsigned number.
std::optional<std::size_t> parseCount(std::string_view text)
{
    std::size_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

// Splits at the first dash and leaves both halves to `parse`, so "30-65" gives 30 and 65, while
// "30-" and "-5-10" fail on an empty half. Equal bounds are allowed. A low bound cannot use a
// negative exponent, as its dash would be taken for the separator.
template <typename T, typename Parse> std::optional<std::pair<T, T>> parseRange(std::string_view text, Parse parse)
{
    const std::size_t dash = text.find('-');
    if (dash == std::string_view::npos)
        return std::nullopt;
    const auto low = parse(text.substr(0, dash));
    const auto high = parse(text.substr(dash + 1));
    if (!low || !high || *low > *high)
        return std::nullopt;
    return std::pair<T, T>{*low, *high};
}

std::string badValue(std::string_view name, std::string_view value, std::string_view expected)
{
    return "Bad value \"" + std::string(value) + "\" for " + std::string(name) + ": expected " + std::string(expected) +
           ".";
}

} // namespace

// The result is the error text, so nullopt means the setting was accepted. Each refusal returns
// before anything is stored, which leaves the rules as they were.
std::optional<std::string> AuditRules::apply(std::string_view setting)
{
    const std::size_t equals = setting.find('=');
    if (equals == std::string_view::npos)
        return "Bad rule \"" + std::string(setting) + "\": expected NAME=VALUE.";
    const std::string_view name = setting.substr(0, equals);
    const std::string_view value = setting.substr(equals + 1);

    // Rule codes are looked up before threshold names, so a threshold named like a code could
    // never be reached.
    if (findRule(name) || findSiteRule(name) || findHttpRule(name)) {
        if (value == "off") {
            // An entry holding nullopt means switched off; a code with no entry keeps its default
            // severity.
            m_severities[std::string(name)] = std::nullopt;
            return std::nullopt;
        }
        const auto severity = severityFromName(value);
        if (!severity)
            return badValue(name, value, "off, notice, warning or error");
        m_severities[std::string(name)] = *severity;
        return std::nullopt;
    }

    AuditThresholds& t = m_thresholds;
    if (name == "title-length" || name == "description-length") {
        const auto range = parseRange<std::size_t>(value, parseCount);
        if (!range)
            return badValue(name, value, "MIN-MAX characters, e.g. 30-65");
        LengthBand& band = name == "title-length" ? t.title : t.description;
        band.minCharacters = range->first;
        band.maxCharacters = range->second;
    } else if (name == "title-width" || name == "description-width") {
        const auto pixels = parseNumber(value);
        if (!pixels)
            return badValue(name, value, "a width in pixels, e.g. 600");
        (name == "title-width" ? t.title : t.description).maxPixels = *pixels;
    } else if (name == "alt-length" || name == "text-words" || name == "img-kilobytes" || name == "img-pixels") {
        // The conditional picks the field to assign to, and its last arm takes whatever name is
        // left. A name added to the condition above needs its own arm here, or its value lands in
        // maxImagePixels.
        const auto count = parseCount(value);
        if (!count)
            return badValue(name, value, "a whole number");
        (name == "alt-length"      ? t.maxAltCharacters
         : name == "text-words"    ? t.minWords
         : name == "img-kilobytes" ? t.maxImageKilobytes
                                   : t.maxImagePixels) = *count;
    } else if (name == "sentence-words" || name == "paragraph-words" || name == "same-start" ||
               name == "subheading-words") {
        const auto count = parseCount(value);
        if (!count)
            return badValue(name, value, "a whole number");
        (name == "sentence-words"    ? t.sentenceWords
         : name == "paragraph-words" ? t.paragraphWords
         : name == "same-start"      ? t.sameStartRun
                                     : t.subheadingWords) = *count;
    } else if (name == "long-sentence-share" || name == "passive-share" || name == "transition-share") {
        const auto share = parseNumber(value);
        // Negative shares were already refused by parseNumber, so this leaves 0 to 100, both
        // included.
        if (!share || *share > 100)
            return badValue(name, value, "a percentage, e.g. 25");
        (name == "long-sentence-share" ? t.longSentencePercent
         : name == "passive-share"     ? t.passivePercent
                                       : t.transitionPercent) = *share;
    } else if (name == "slow-ms") {
        const auto milliseconds = parseNumber(value);
        if (!milliseconds)
            return badValue(name, value, "a time in milliseconds, e.g. 800");
        t.slowMs = *milliseconds;
    } else if (name == "page-bytes") {
        const auto count = parseCount(value);
        if (!count)
            return badValue(name, value, "a whole number of bytes");
        t.maxPageBytes = *count;
    } else if (name == "focus-density") {
        // "0.5-3" sets the limits 0.5 and 3. Unlike the shares above, the upper limit is not held
        // to 100.
        const auto range = parseRange<double>(value, parseNumber);
        if (!range)
            return badValue(name, value, "LOW-HIGH percent, e.g. 0.5-3");
        t.minDensityPercent = range->first;
        t.maxDensityPercent = range->second;
    } else {
        return "Unknown rule \"" + std::string(name) + "\" (keyloom-cli check --list-rules lists them).";
    }
    // Reached only by an accepted threshold. The text is kept as typed, so settings() can repeat
    // "0.5-3" without formatting a double; giving the name again replaces it.
    m_thresholdTexts[std::string(name)] = std::string(value);
    return std::nullopt;
}

// nullopt stands both for a rule switched off and for a code no catalog knows; a caller cannot
// tell them apart.
std::optional<Severity> AuditRules::severityOf(std::string_view code) const
{
    // A found entry is returned even when it is nullopt; falling through to the catalogs would
    // switch the rule on again.
    if (const auto changed = m_severities.find(code); changed != m_severities.end())
        return changed->second;
    const RuleInfo* rule = findRule(code)       ? findRule(code)
                           : findSiteRule(code) ? findSiteRule(code)
                                                : findHttpRule(code);
    return rule ? std::optional<Severity>(rule->defaultSeverity) : std::nullopt;
}

// Lists only what apply stored, not the defaults; a severity set to its default value is listed as
// well.
std::vector<std::string> AuditRules::settings() const
{
    std::vector<std::string> result;
    for (const auto& [code, severity] : m_severities)
        result.push_back(code + "=" + std::string(severity ? severityName(*severity) : "off"));
    for (const auto& [name, value] : m_thresholdTexts)
        result.push_back(name + "=" + value);
    return result;
}

std::string joinRuleSettings(const AuditRules& rules)
{
    std::string joined;
    for (const std::string& setting : rules.settings())
        joined += (joined.empty() ? "" : ";") + setting;
    return joined;
}

// The pieces are views into `list`, which has to outlive them. Runs of separators count as one, so
// no empty setting comes out.
std::vector<std::string_view> splitRuleSettings(std::string_view list)
{
    constexpr std::string_view kSeparators = "; \t\r\n";
    std::vector<std::string_view> settings;
    std::size_t at = list.find_first_not_of(kSeparators);
    while (at != std::string_view::npos) {
        // The last setting has no separator behind it, and min turns the resulting npos into the
        // list's length. "a=1; b=2" gives the ranges 0 to 3 and 5 to 8.
        const std::size_t end = std::min(list.find_first_of(kSeparators, at), list.size());
        settings.push_back(list.substr(at, end - at));
        at = list.find_first_not_of(kSeparators, end);
    }
    return settings;
}

RuleListReading readRuleSettings(std::string_view list)
{
    RuleListReading reading;
    // The assignment is meant: it stores apply's answer and tests whether it holds a problem.
    // After a stop, the rules keep the settings accepted before the bad one.
    for (const std::string_view setting : splitRuleSettings(list))
        if ((reading.problem = reading.rules.apply(setting)))
            break;
    return reading;
}

AuditRules parseRuleSettings(std::string_view joined)
{
    AuditRules rules;
    for (const std::string_view setting : splitRuleSettings(joined))
        static_cast<void>(rules.apply(setting)); // a setting of another version is skipped
    return rules;
}

} // namespace keyloom::audit
