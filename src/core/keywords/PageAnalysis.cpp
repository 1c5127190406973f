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
    copy->decoder.Page_Title_Text = other.decoder.Page_Title_Text;
    return copy;
}

void PageAnalysis::takeHead(PageAnalysis&& draft)
{
    cache = std::move(draft.cache);
    metaTags = std::move(draft.metaTags);
    decoder.Page_Title_Text = std::move(draft.decoder.Page_Title_Text);
}

} // namespace keyloom::keywords
