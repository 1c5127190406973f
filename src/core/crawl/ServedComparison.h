#pragma once
// Whether the head tags a server sends for a page are the ones its file holds
// (--compare FOLDER): a stale deploy shows as tags that differ.

#include "audit/Finding.h"
#include "audit/PageAudit.h"
#include "pipeline/PageAnalyser.h"

#include <string>
#include <vector>

namespace keyloom::crawl {

struct HeadTagValue {
    std::string name;  // "title", "description", "canonical", "robots", "og:title", ...
    std::string value; // as decoded, in UTF-8
};

struct HeadTagDifference {
    std::string name;
    std::string served; // "" when the served page lacks it
    std::string inFile; // "" when the file lacks it
};

// Each head tag whose value differs between the served page and its file, in
// name order. Values are compared trimmed, white space collapsed; the first of
// a name counts; a tag that is absent counts as empty.
std::vector<HeadTagDifference> compareHeadTags(const std::vector<HeadTagValue>& served,
                                               const std::vector<HeadTagValue>& inFile);

// The finding (code served-differs-from-file, warning) that lists the differences; none when equal.
std::vector<audit::Finding> servedDifferenceFindings(const std::vector<HeadTagDifference>& differences,
                                                     const std::string& file);

// The head tags a page's audit read, to compare: title, description, canonical,
// robots, og:title, og:description and one "hreflang:LANG" (lower case) a
// language alternate, its address as written; only those the page has.
std::vector<HeadTagValue> headTagValues(const audit::AuditResult& audit);
// The same from a page's analysis; none when the analysis holds no audit.
std::vector<HeadTagValue> headTagValues(const pipeline::Analysis& analysis);

} // namespace keyloom::crawl
