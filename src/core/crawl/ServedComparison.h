#pragma once
// Whether the head tags a server sends for a page are the ones its file holds
// (--compare FOLDER): a stale deploy shows as tags that differ.

#include "audit/Finding.h"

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

// Each head tag whose value differs between the served page and its file, in name order.
std::vector<HeadTagDifference> compareHeadTags(const std::vector<HeadTagValue>& served,
                                               const std::vector<HeadTagValue>& inFile);

// The finding (code served-differs-from-file, warning) that lists the differences; none when equal.
std::vector<audit::Finding> servedDifferenceFindings(const std::vector<HeadTagDifference>& differences,
                                                     const std::string& file);

} // namespace keyloom::crawl
