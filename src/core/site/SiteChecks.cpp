#include "site/SiteChecks.h"

#include <map>
#include <set>

namespace keyloom::site {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Pages grouped by a key, each group in run order, the groups in the order of
// their first page. Pages whose key is empty are left out.
template <class KeyOf>
std::vector<std::vector<const PageSummary*>> groupPages(const std::vector<PageSummary>& pages, KeyOf keyOf)
{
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
    for (const PageSummary& page : pages)
        if (foldedTitle(page.*field).empty())
            without.push_back(page.file);
    if (!without.empty())
        findings.push_back({code, Severity::Warning,
                            (without.size() == 1 ? std::string("1 page has no ")
                                                 : std::to_string(without.size()) + " pages have no ") +
                                what,
                            std::move(without)});
}

} // namespace

std::string foldedTitle(const std::string& title)
{
    std::string folded;
    bool pendingSpace = false;
    for (char c : title) {
        if (isSpace(c)) {
            pendingSpace = !folded.empty();
            continue;
        }
        if (pendingSpace)
            folded += ' ';
        pendingSpace = false;
        folded += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return folded;
}

const char* severityName(Severity severity)
{
    switch (severity) {
    case Severity::Error:
        return "error";
    case Severity::Warning:
        return "warning";
    case Severity::Notice:
        return "notice";
    }
    return "notice";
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

} // namespace keyloom::site
