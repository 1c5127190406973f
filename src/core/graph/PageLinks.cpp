/*
 * Gathers what one parsed page refers to and the fragment names it offers. collectPageLinks walks
 * the tree once: gatherElement decides from each element's tag which attributes are links, and
 * LinkGatherer stores them with their byte offsets. Resolving waits until the walk is over; then
 * the links are sorted by offset, given lines and columns, and indexed by kind. That order
 * matters, since the index holds places in the sorted list. hasAnchor and first answer from the
 * sorted anchors and that index, so a PageLinks filled any other way needs both prepared too.
 */
#include "graph/PageLinks.h"

#include "audit/PagePlaces.h"
#include "graph/Address.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace keyloom::graph {

namespace {

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Splits at commas as well as whitespace, so it serves both rel lists and the content of a robots
// META: "NOINDEX, follow" gives "noindex" and "follow". Runs of separators yield no empty tokens.
std::vector<std::string> lowerTokens(std::string_view text)
{
    std::vector<std::string> tokens;
    std::string token;
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == ',') {
            if (!token.empty())
                tokens.push_back(std::move(token));
            token.clear();
        } else {
            token += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    if (!token.empty())
        tokens.push_back(std::move(token));
    return tokens;
}

bool hasToken(const std::vector<std::string>& tokens, std::string_view token)
{
    return std::find(tokens.begin(), tokens.end(), token) != tokens.end();
}

// The addresses of a srcset: each candidate's address, with its offset in the value.
std::vector<std::pair<std::string, std::size_t>> srcsetAddresses(std::string_view value)
{
    std::vector<std::pair<std::string, std::size_t>> result;
    std::size_t at = 0;
    while (at < value.size()) {
        while (at < value.size() && (std::isspace(static_cast<unsigned char>(value[at])) || value[at] == ','))
            ++at;
        // Whitespace and commas before the address are already passed, so in "a.png 1x, b.png 2x"
        // the second address starts at 10.
        const std::size_t start = at;
        while (at < value.size() && !std::isspace(static_cast<unsigned char>(value[at])))
            ++at;
        std::string address(value.substr(start, at - start));
        while (!address.empty() && address.back() == ',')
            address.pop_back();
        if (!address.empty())
            result.emplace_back(std::move(address), start);
        while (at < value.size() && value[at] != ',')
            ++at; // the width or density descriptor
    }
    return result;
}

// Takes the links as the walk meets them; they are resolved once the walk is
// over, against the page's base address, which a BASE element anywhere sets.
class LinkGatherer {
public:
    LinkGatherer(PageLinks& links, std::string pageAddress) : m_links(links), m_base(std::move(pageAddress)) {}

    // valueOffset says how far past value_start the address begins: for a quoted href whose quote
    // is at byte 9 it is 1, and the link's offset is 10. The resolved fields stay empty until
    // resolveAll.
    void add(LinkKind kind, const GumboAttribute* attribute, std::string_view value, std::size_t valueOffset,
             std::string hreflang = {})
    {
        PageLink link;
        link.kind = kind;
        link.address = std::string(value);
        link.hreflang = std::move(hreflang);
        link.offset = static_cast<std::uint32_t>(attribute->value_start.offset + valueOffset);
        m_links.links.push_back(std::move(link));
    }

    // The first BASE element whose address resolves to another than the page's own sets the base.
    void addBase(const GumboNode* element)
    {
        // m_base begins as the page's own address, so a difference means an earlier BASE has
        // already set it.
        if (m_base != m_links.address)
            return;
        if (const char* href = audit::attributeValue(element, "href"))
            if (const auto resolved = resolveAddress(m_links.address, href))
                m_base = resolved->resource;
    }

    // An address that does not resolve keeps its link in the list with an empty resolved, which
    // SiteGraph takes as external.
    void resolveAll()
    {
        const AddressResolver resolver(m_base);
        for (PageLink& link : m_links.links)
            if (auto resolved = resolver.resolve(link.address)) {
                link.resolved = std::move(resolved->resource);
                link.fragment = std::move(resolved->fragment);
                link.hasFragment = resolved->hasFragment;
            }
    }

    void addAttribute(LinkKind kind, const GumboNode* element, const char* name)
    {
        if (const GumboAttribute* attribute = audit::attributeNamed(element, name))
            add(kind, attribute, attribute->value, valueQuoteOffset(attribute));
    }

    void addSrcset(const GumboNode* element)
    {
        const GumboAttribute* attribute = audit::attributeNamed(element, "srcset");
        if (!attribute)
            return;
        for (const auto& [address, offset] : srcsetAddresses(attribute->value))
            add(LinkKind::Asset, attribute, address, valueQuoteOffset(attribute) + offset);
    }

    // value_start points at the opening quote of a quoted value.
    static std::size_t valueQuoteOffset(const GumboAttribute* attribute)
    {
        // An unquoted value, or one with no source text, begins at value_start itself and needs no
        // step past a quote.
        const char* original = attribute->original_value.data;
        return original && attribute->original_value.length > 0 && (original[0] == '"' || original[0] == '\'') ? 1 : 0;
    }

private:
    PageLinks& m_links;
    std::string m_base;
};

// Gives at most one link, so the order of the tests decides when rel has several tokens:
// "alternate stylesheet" is an Alternate with hreflang and an Asset without it, while "alternate"
// alone ends as an Anchor. A rel with none of these tokens adds nothing.
void gatherLink(LinkGatherer& gather, const GumboNode* element)
{
    const char* rel = audit::attributeValue(element, "rel");
    const std::vector<std::string> rels = lowerTokens(rel ? rel : "");
    if (hasToken(rels, "canonical"))
        gather.addAttribute(LinkKind::Canonical, element, "href");
    else if (hasToken(rels, "alternate") && audit::attributeValue(element, "hreflang")) {
        if (const GumboAttribute* href = audit::attributeNamed(element, "href"))
            gather.add(LinkKind::Alternate, href, href->value, LinkGatherer::valueQuoteOffset(href),
                       audit::attributeValue(element, "hreflang"));
    } else if (hasToken(rels, "stylesheet") || hasToken(rels, "icon") || hasToken(rels, "apple-touch-icon") ||
               hasToken(rels, "preload") || hasToken(rels, "modulepreload") || hasToken(rels, "manifest"))
        gather.addAttribute(LinkKind::Asset, element, "href");
    else if (hasToken(rels, "prev") || hasToken(rels, "next") || hasToken(rels, "alternate"))
        gather.addAttribute(LinkKind::Anchor, element, "href");
}

// An id is a fragment name on any element, so it is taken before the switch on the tag. Absent
// attributes add nothing, which lets AUDIO share the case of VIDEO although it has no poster.
void gatherElement(LinkGatherer& gather, PageLinks& links, const GumboNode* element)
{
    if (const char* id = audit::attributeValue(element, "id"); id && *id)
        links.anchors.emplace_back(id);
    switch (element->v.element.tag) {
    case GUMBO_TAG_A:
        if (const char* name = audit::attributeValue(element, "name"); name && *name)
            links.anchors.emplace_back(name);
        [[fallthrough]];
    case GUMBO_TAG_AREA:
        gather.addAttribute(LinkKind::Anchor, element, "href");
        break;
    case GUMBO_TAG_LINK:
        gatherLink(gather, element);
        break;
    case GUMBO_TAG_BASE:
        gather.addBase(element);
        break;
    case GUMBO_TAG_IMG:
    case GUMBO_TAG_SOURCE:
        gather.addAttribute(LinkKind::Asset, element, "src");
        gather.addSrcset(element);
        break;
    case GUMBO_TAG_SCRIPT:
    case GUMBO_TAG_EMBED:
    case GUMBO_TAG_TRACK:
        gather.addAttribute(LinkKind::Asset, element, "src");
        break;
    case GUMBO_TAG_IFRAME:
        gather.addAttribute(LinkKind::Frame, element, "src");
        break;
    case GUMBO_TAG_VIDEO:
    case GUMBO_TAG_AUDIO:
        gather.addAttribute(LinkKind::Asset, element, "src");
        gather.addAttribute(LinkKind::Asset, element, "poster");
        break;
    case GUMBO_TAG_OBJECT:
        gather.addAttribute(LinkKind::Asset, element, "data");
        break;
    case GUMBO_TAG_META: {
        const char* equiv = audit::attributeValue(element, "http-equiv");
        const GumboAttribute* content = audit::attributeNamed(element, "content");
        // Only the target is stored, with the offset moved to where it starts: in "5;
        // url=next.html" it begins at 7, so 8 past value_start when the value is quoted. Content
        // with seconds alone gives an empty target and no link.
        if (equiv && content && equalsIgnoringCase(equiv, "refresh")) {
            const std::string target = refreshTarget(content->value);
            if (!target.empty()) {
                const std::string_view value = content->value;
                gather.add(LinkKind::Refresh, content, target,
                           LinkGatherer::valueQuoteOffset(content) + std::min(value.find(target), value.size()));
            }
        }
        const char* name = audit::attributeValue(element, "name");
        // noindex is set but not cleared here, so one such META is enough whatever later ones say.
        if (name && content && (equalsIgnoringCase(name, "robots")) && hasToken(lowerTokens(content->value), "noindex"))
            links.noindex = true;
        break;
    }
    default:
        break;
    }
}

// Line and column of each link (in offset order), counted as the audit counts its findings' positions.
void placeLinks(std::string_view page, std::vector<PageLink>& links)
{
    audit::PagePlaces places(page);
    for (PageLink& link : links) {
        const audit::PagePlace place = places.at(link.offset);
        link.line = static_cast<std::uint32_t>(place.line);
        link.column = static_cast<std::uint32_t>(place.column);
    }
}

} // namespace

// An Anchor is called "link", not "anchor". The last return serves only a value outside the enum.
std::string_view linkKindName(LinkKind kind)
{
    switch (kind) {
    case LinkKind::Anchor:
        return "link";
    case LinkKind::Frame:
        return "frame";
    case LinkKind::Asset:
        return "asset";
    case LinkKind::Canonical:
        return "canonical";
    case LinkKind::Alternate:
        return "alternate";
    case LinkKind::Refresh:
        return "refresh";
    }
    return "link";
}

// Needs anchors in ascending order, or the binary search misses names that are there. std::less<>
// compares the view with the strings directly, without building a std::string per call.
bool PageLinks::hasAnchor(std::string_view name) const
{
    return std::binary_search(anchors.begin(), anchors.end(), name, std::less<>());
}

// Null when the page has no link of the kind, and also before indexKinds has run, as the places
// start at -1. The pointer looks into links and lasts only until that vector changes.
const PageLink* PageLinks::first(LinkKind kind) const
{
    const std::int64_t at = m_firstOfKind[static_cast<std::size_t>(kind)];
    return at < 0 ? nullptr : &links[static_cast<std::size_t>(at)];
}

// Going from the last link to the first lets the earliest of each kind be written last: with
// canonicals at 2 and 5, 5 is stored and then 2 replaces it. Places rather than pointers stay
// right when the page is moved. The kind is the array index, so kKinds has to grow with LinkKind.
void PageLinks::indexKinds()
{
    std::fill(std::begin(m_firstOfKind), std::end(m_firstOfKind), -1);
    for (std::size_t i = links.size(); i-- > 0;)
        m_firstOfKind[static_cast<std::size_t>(links[i].kind)] = static_cast<std::int64_t>(i);
}

// Only narrows a view of the content, so the result is one unbroken piece of it, which
// gatherElement searches for to get the offset. Content without ";" or "," names no target.
std::string refreshTarget(std::string_view content)
{
    const std::size_t separator = content.find_first_of(";,");
    if (separator == std::string_view::npos)
        return {};
    std::string_view rest = content.substr(separator + 1);
    while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.front())))
        rest.remove_prefix(1);
    // "url" is a prefix only when "=" follows, with or without whitespace: "url = next.html" gives
    // "next.html", while "urls.html" is kept whole as an address.
    if (rest.size() >= 4 && equalsIgnoringCase(rest.substr(0, 3), "url")) {
        std::string_view after = rest.substr(3);
        while (!after.empty() && std::isspace(static_cast<unsigned char>(after.front())))
            after.remove_prefix(1);
        if (!after.empty() && after.front() == '=') {
            after.remove_prefix(1);
            while (!after.empty() && std::isspace(static_cast<unsigned char>(after.front())))
                after.remove_prefix(1);
            rest = after;
        }
    }
    if (!rest.empty() && (rest.front() == '\'' || rest.front() == '"')) {
        const char quote = rest.front();
        rest.remove_prefix(1);
        // Without a closing quote find gives npos, and everything to the end is kept.
        rest = rest.substr(0, rest.find(quote));
    }
    while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.back())))
        rest.remove_suffix(1);
    return std::string(rest);
}

PageLinks collectPageLinks(const audit::PageTree& tree, const audit::AuditInput& input, std::string pageAddress)
{
    PageLinks links;
    links.file = std::string(input.fileName);
    // Set before the gatherer takes pageAddress away, because addBase compares its base with this
    // copy.
    links.address = pageAddress;
    LinkGatherer gather(links, std::move(pageAddress));
    audit::forEachNode(tree.root(), [&](const GumboNode* node) {
        if (node->type == GUMBO_NODE_ELEMENT)
            gatherElement(gather, links, node);
    });
    gather.resolveAll();
    // Links of one element come in the order gatherElement asks for them, so an IMG with srcset
    // written before src is out of page order until here.
    std::stable_sort(links.links.begin(), links.links.end(),
                     [](const PageLink& a, const PageLink& b) { return a.offset < b.offset; });
    placeLinks(input.page, links.links);
    // Must follow placeLinks, which looks the offsets up in input.page; from here they count in
    // the page's own bytes.
    if (input.pageByteOffset)
        for (PageLink& link : links.links)
            link.offset = static_cast<std::uint32_t>(input.pageByteOffset(link.offset));
    // Sorted for hasAnchor; an A whose id and name are equal would otherwise be listed twice.
    std::sort(links.anchors.begin(), links.anchors.end());
    links.anchors.erase(std::unique(links.anchors.begin(), links.anchors.end()), links.anchors.end());
    links.links.shrink_to_fit();
    links.indexKinds();
    return links;
}

} // namespace keyloom::graph
