/*
 * Builds one page's analysis and moves its head results between analyses: copyHead starts a fresh
 * one from a finished page, and takeHead pulls a draft's results into an existing one.
 */
#include "keywords/PageAnalysis.h"

namespace keyloom::keywords {

PageAnalysis::PageAnalysis(const base::OptionFlags& optionFlags)
    : flags(optionFlags), decoder(cache, metaTags, tags, chars, flags)
{
}

std::unique_ptr<PageAnalysis> PageAnalysis::copyHead(const PageAnalysis& other, const base::OptionFlags& optionFlags)
{
    auto copy = std::make_unique<PageAnalysis>(optionFlags);
    copy->cache = other.cache;
    copy->metaTags = other.metaTags;
    copy->tags = other.tags;
    // Only the title comes from the other decoder; the new one stays tied to this copy's own
    // tables and flags.
    copy->decoder.pageTitle = other.decoder.pageTitle;
    return copy;
}

void PageAnalysis::takeHead(PageAnalysis&& draft)
{
    cache = std::move(draft.cache);
    metaTags = std::move(draft.metaTags);
    decoder.pageTitle = std::move(draft.decoder.pageTitle);
}

} // namespace keyloom::keywords
