/*
 * Finds what can be seen only by comparing the pages of a run: titles and descriptions that
 * repeat, nearly repeat or are missing. checkAcrossPages runs the checks in a fixed order over
 * summaries that must already be in run order, since groups and file lists keep the order they
 * meet. groupFindings then applies the audit rules' severities for output. foldedTitle serves both
 * as the key for near-duplicates and as the test for a text that is empty.
 */
#include "site/SiteChecks.h"

#include "audit/LengthBands.h"
#include "text/UnicodeWords.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <cmath>
#include <cstdint>

#include <map>
#include <set>

namespace keyloom::site {

using audit::Severity;

namespace {

// Pages grouped by a key, each group in run order, the groups in the order of
// their first page. Pages whose key is empty are left out.
template <class KeyOf>
std::vector<std::vector<const PageSummary*>> groupPages(const std::vector<PageSummary>& pages, KeyOf keyOf)
{
    // Maps a key to its group's index in `groups`; an index stays right when the vector grows.
    // Titles A, B, A give A index 0 and B index 1, hence the groups {1st, 3rd} and {2nd}. The
    // groups point into `pages`, which must outlive them unchanged.
    std::map<std::string, std::size_t> groupOfKey;
    std::vector<std::vector<const PageSummary*>> groups;
    for (const PageSummary& page : pages) {
        const std::string key = keyOf(page);
        if (key.empty())
            continue;
        auto [found, added] = groupOfKey.emplace(key, groups.size());
        if (added)
            groups.emplace_back();
        groups[found->second].push_back(&page);
    }
    return groups;
}

std::vector<std::string> filesOf(const std::vector<const PageSummary*>& group)
{
    std::vector<std::string> files;
    for (const PageSummary* page : group)
        files.push_back(page->file);
    return files;
}

// Compares the field byte for byte and makes one finding per repeated value. Empty values form no
// group, so they are left to addMissing.
void addDuplicates(std::vector<SiteFinding>& findings, const std::vector<PageSummary>& pages, const char* code,
                   const char* what, std::string PageSummary::*field)
{
    for (const auto& group : groupPages(pages, [&](const PageSummary& page) { return page.*field; }))
        if (group.size() > 1)
            findings.push_back(
                {code, Severity::Warning,
                 std::to_string(group.size()) + " pages have the " + what + " \"" + group.front()->*field + "\"",
                 filesOf(group)});
}

void addNearDuplicateTitles(std::vector<SiteFinding>& findings, const std::vector<PageSummary>& pages)
{
    for (const auto& group : groupPages(pages, [](const PageSummary& page) { return foldedTitle(page.title); })) {
        // Counting distinct spellings keeps exact repeats out, as addDuplicates has those. "Home",
        // "home", "Home" share one folded key with two spellings, so one notice names all three
        // pages.
        std::set<std::string> spellings;
        for (const PageSummary* page : group)
            spellings.insert(page->title);
        if (spellings.size() > 1)
            findings.push_back({"site-near-duplicate-title", Severity::Notice,
                                std::to_string(group.size()) +
                                    " pages have titles that differ only in case or spacing: \"" +
                                    foldedTitle(group.front()->title) + "\"",
                                filesOf(group)});
    }
}

void addMissing(std::vector<SiteFinding>& findings, const std::vector<PageSummary>& pages, const char* code,
                const char* what, std::string PageSummary::*field)
{
    std::vector<std::string> without;
    // Folding first makes a text of nothing but white space count as missing, even if it holds
    // just a no-break space.
    for (const PageSummary& page : pages)
        if (foldedTitle(page.*field).empty())
            without.push_back(page.file);
    // Braced initialisers run left to right, so the message reads the list's size before the last
    // member moves the list away.
    if (!without.empty())
        findings.push_back({code, Severity::Warning,
                            (without.size() == 1 ? std::string("1 page has no ")
                                                 : std::to_string(without.size()) + " pages have no ") +
                                what,
                            std::move(without)});
}

} // namespace

// Replaces title, length and width together so that the three describe the same text. A title the
// audit did not find becomes empty, which addMissing reports.
void takeAuditedTitle(PageSummary& summary, const audit::AuditResult& audit)
{
    summary.title = audit.title.value_or("");
    const audit::TextWidth width = audit::measureForBand(audit::titleBand, summary.title);
    summary.titleChars = static_cast<std::int64_t>(width.characters);
    summary.titlePixels = static_cast<std::int64_t>(std::lround(width.pixels));
}

std::string foldedTitle(const std::string& title)
{
    // White space first, by Unicode's White_Space (a no-break space among it), then the case folding.
    std::string collapsed;
    // A space is written when the next other character arrives, so white space at the end leaves
    // nothing, and white space at the start is dropped because `collapsed` is still empty. "  Red
    // Shoes " becomes "Red Shoes" before folding.
    bool pendingSpace = false;
    std::int32_t at = 0;
    const auto length = static_cast<std::int32_t>(title.size());
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(title.data());
    while (at < length) {
        const std::int32_t start = at;
        UChar32 c = 0;
        U8_NEXT(bytes, at, length, c);
        if (c >= 0 && u_isUWhiteSpace(c)) {
            pendingSpace = !collapsed.empty();
            continue;
        }
        if (pendingSpace)
            collapsed += ' ';
        pendingSpace = false;
        // Copies the bytes U8_NEXT stepped over. Ill-formed UTF-8 gives a negative c and is kept
        // as it stands, so it still tells two titles apart.
        collapsed.append(title, static_cast<std::size_t>(start), static_cast<std::size_t>(at - start));
    }
    return text::comparableText(collapsed, true);
}

std::vector<SiteFinding> checkAcrossPages(const std::vector<PageSummary>& pages)
{
    std::vector<SiteFinding> findings;
    addDuplicates(findings, pages, "site-duplicate-title", "title", &PageSummary::title);
    addNearDuplicateTitles(findings, pages);
    addDuplicates(findings, pages, "site-duplicate-description", "description", &PageSummary::description);
    addMissing(findings, pages, "site-missing-title", "title", &PageSummary::title);
    addMissing(findings, pages, "site-missing-description", "description", &PageSummary::description);
    return findings;
}

std::vector<audit::GroupFinding> groupFindings(const std::vector<SiteFinding>& findings, const audit::AuditRules& rules)
{
    std::vector<audit::GroupFinding> groups;
    // The rules alone decide the severity here; the finding's own is not consulted. No value from
    // severityOf means the check is off.
    for (const SiteFinding& finding : findings)
        if (const std::optional<audit::Severity> severity = rules.severityOf(finding.code))
            groups.push_back({finding.code, *severity, finding.message, finding.pages});
    return groups;
}

} // namespace keyloom::site
