#include "crawl/ServedComparison.h"

namespace keyloom::crawl {

std::vector<HeadTagDifference> compareHeadTags(const std::vector<HeadTagValue>&, const std::vector<HeadTagValue>&)
{
    return {};
}

std::vector<audit::Finding> servedDifferenceFindings(const std::vector<HeadTagDifference>&, const std::string&)
{
    return {};
}

} // namespace keyloom::crawl
