/*
 * Compares the head tags of a served page with those of its file and reports the differences as a
 * single finding. headTagValues turns an audit into name and value pairs, compareHeadTags matches
 * two such lists by name, and servedDifferenceFindings words the result. An absent tag and an
 * empty one are treated alike throughout.
 */
#include "crawl/ServedComparison.h"

#include "audit/Checks.h"
#include "audit/RuleCatalog.h"
#include "base/ByteText.h"

#include <map>

namespace keyloom::crawl {

namespace {

// The first value of each name, trimmed and with white space collapsed.
std::map<std::string, std::string> byName(const std::vector<HeadTagValue>& values)
{
    std::map<std::string, std::string> named;
    for (const HeadTagValue& value : values)
        named.emplace(value.name, audit::collapseWhiteSpace(value.value));
    return named;
}

void addIfPresent(std::vector<HeadTagValue>& values, std::string name, const std::string& value)
{
    if (!value.empty())
        values.push_back({std::move(name), value});
}

} // namespace

std::vector<HeadTagDifference> compareHeadTags(const std::vector<HeadTagValue>& served,
                                               const std::vector<HeadTagValue>& inFile)
{
    const std::map<std::string, std::string> servedValues = byName(served);
    // Not const, because matched names are erased below; what remains are the tags only the file
    // has.
    std::map<std::string, std::string> fileValues = byName(inFile);
    // Keyed by name so that the two passes merge into one sorted list. With a title of "A" served
    // and "B" in the file, and robots only in the file, the result is robots, then title.
    std::map<std::string, HeadTagDifference> differences;
    for (const auto& [name, value] : servedValues) {
        const auto file = fileValues.find(name);
        const std::string fileValue = file == fileValues.end() ? std::string() : file->second;
        // The values were collapsed by byName, so spacing alone makes no difference, and the
        // recorded values are the collapsed ones too.
        if (value != fileValue)
            differences[name] = {name, value, fileValue};
        if (file != fileValues.end())
            fileValues.erase(file);
    }
    for (const auto& [name, value] : fileValues)
        if (!value.empty())
            differences[name] = {name, "", value};
    std::vector<HeadTagDifference> ordered;
    for (auto& [name, difference] : differences)
        ordered.push_back(std::move(difference));
    return ordered;
}

std::vector<audit::Finding> servedDifferenceFindings(const std::vector<HeadTagDifference>& differences,
                                                     const std::string& file)
{
    if (differences.empty())
        return {};
    std::string names;
    // Joins the names for one message: robots and title give "robots, title differ", a single name
    // gives "title differs".
    for (const HeadTagDifference& difference : differences)
        names += (names.empty() ? "" : ", ") + difference.name;
    // The pointer is used unchecked, so the HTTP rule catalogue must hold this code; renaming it
    // means changing both places.
    const audit::RuleInfo* rule = audit::findHttpRule("served-differs-from-file");
    return {
        {"served-differs-from-file", rule->defaultSeverity,
         "The served page's " + names + (differences.size() == 1 ? " differs" : " differ") + " from \"" + file + "\"",
         0, 1, 1, "Publish the file again, or bring the file in line with the site."}};
}

std::vector<HeadTagValue> headTagValues(const audit::AuditResult& audit)
{
    std::vector<HeadTagValue> values;
    addIfPresent(values, "title", audit.title.value_or(""));
    addIfPresent(values, "description", audit.description.value_or(""));
    addIfPresent(values, "canonical", audit.canonical);
    addIfPresent(values, "robots", audit.robots);
    addIfPresent(values, "og:title", audit.ogTitle);
    addIfPresent(values, "og:description", audit.ogDescription);
    // The language is lowered because names are matched exactly: "en-GB" on one side and "en-gb"
    // on the other must meet under one name. When a language is listed twice, compareHeadTags uses
    // the first address.
    for (const audit::AuditResult::Alternate& alternate : audit.alternates)
        addIfPresent(values, "hreflang:" + base::toLowerAscii(alternate.hreflang), alternate.address);
    return values;
}

std::vector<HeadTagValue> headTagValues(const pipeline::Analysis& analysis)
{
    // Without an audit the list is empty, so comparing it with a page that has tags reports each
    // of them as missing on this side.
    return analysis.audit() ? headTagValues(*analysis.audit()) : std::vector<HeadTagValue>{};
}

} // namespace keyloom::crawl
