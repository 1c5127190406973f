/*
 * Walks a parsed page once, without recursion, and turns its elements into plain records that the
 * audit's checks can read without the parse tree. The entry point at the end of the namespace
 * drives the walk from the document node and hands each node to one collector. The collector
 * passes readable text to a caller's sink as it goes, notes ids, markup types and rearranged
 * elements, then sorts HTML elements by tag into lists. Nodes arrive parents first and in tree
 * order, so the lists keep that order and a "first" fact means first in the tree. The facts are
 * taken out once, after the walk.
 */
#include "audit/PageFacts.h"

#include "audit/SchemaVocabulary.h"
#include "text/CharsetDeclaration.h"

#include <algorithm>

namespace keyloom::audit {

namespace {

// Changes only A-Z, so the bytes of UTF-8 characters stay as they are and no locale plays a part.
// Null gives "", so callers can no longer tell an absent attribute from an empty one; where that
// matters they use optionalAttribute.
std::string lowerAscii(const char* text)
{
    std::string result = text ? text : "";
    for (char& c : result)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return result;
}

// Keeps an absent attribute (nullopt) apart from an empty one: alt="" comes back as an empty
// string.
std::optional<std::string> optionalAttribute(const GumboNode* element, const char* name)
{
    const char* value = attributeValue(element, name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

// Compares whole tokens, not substrings: "alternate stylesheet" has "alternate" but not "style".
// Letter case counts, so callers lower-case the list first.
bool hasToken(const std::string& list, std::string_view token)
{
    std::size_t pos = 0;
    while (pos < list.size()) {
        while (pos < list.size() && (list[pos] == ' ' || list[pos] == '\t' || list[pos] == '\n' || list[pos] == '\r'))
            ++pos;
        std::size_t end = pos;
        while (end < list.size() && list[end] != ' ' && list[end] != '\t' && list[end] != '\n' && list[end] != '\r')
            ++end;
        if (std::string_view(list).substr(pos, end - pos) == token)
            return true;
        pos = end;
    }
    return false;
}

// The node's union is read through the member that fits its type; elements and templates share
// v.element. A document node has neither member and must not be passed in.
std::size_t offsetOf(const GumboNode* node)
{
    return node->type == GUMBO_NODE_ELEMENT || node->type == GUMBO_NODE_TEMPLATE ? node->v.element.start_pos.offset
                                                                                 : node->v.text.start_pos.offset;
}

// SVG and MathML elements can carry the same tag value as HTML ones. Without the namespace test an
// SVG TITLE inside an icon would be taken for a page title.
bool isHtmlElement(const GumboNode* node)
{
    return (node->type == GUMBO_NODE_ELEMENT || node->type == GUMBO_NODE_TEMPLATE) &&
           node->v.element.tag_namespace == GUMBO_NAMESPACE_HTML;
}

// The search starts at the parent, so an element does not count as inside itself.
bool isInside(const GumboNode* node, GumboTag tag)
{
    for (const GumboNode* up = node->parent; up; up = up->parent)
        if (isHtmlElement(up) && up->v.element.tag == tag)
            return true;
    return false;
}

bool holdsNoReadableText(GumboTag tag)
{
    return tag == GUMBO_TAG_SCRIPT || tag == GUMBO_TAG_STYLE || tag == GUMBO_TAG_TEMPLATE ||
           tag == GUMBO_TAG_NOSCRIPT || tag == GUMBO_TAG_TITLE || tag == GUMBO_TAG_HEAD;
}

// Whether a text node is readable body text: not inside a script, style, template or the head.
bool isReadableText(const GumboNode* node)
{
    // Tags are compared here without their namespace, so the text of an SVG TITLE is left out of
    // the body text too.
    for (const GumboNode* up = node->parent; up; up = up->parent)
        if ((up->type == GUMBO_NODE_ELEMENT || up->type == GUMBO_NODE_TEMPLATE) &&
            holdsNoReadableText(up->v.element.tag))
            return false;
    return true;
}

bool anyImageText(const GumboNode* element)
{
    // The walk has no early exit, so the flag is or-ed: a later image without ALT text must not
    // undo an earlier hit.
    bool found = false;
    forEachNode(element, [&](const GumboNode* node) {
        if (isHtmlElement(node) && node->v.element.tag == GUMBO_TAG_IMG) {
            const char* alt = attributeValue(node, "alt");
            found = found || (alt && *alt);
        }
    });
    return found;
}

// Template content is inert, and NOSCRIPT content is what a browser running
// scripts never shows: neither is the page (no finding, no word, no link).
bool isInertElement(const GumboNode* node)
{
    return node->type == GUMBO_NODE_TEMPLATE || (isHtmlElement(node) && (node->v.element.tag == GUMBO_TAG_TEMPLATE ||
                                                                         node->v.element.tag == GUMBO_TAG_NOSCRIPT));
}

// forEachNode without descending into inert elements.
template <typename Visit> void forEachNodeOutsideInert(const GumboNode* start, Visit&& visit)
{
    // A stack of its own instead of recursion, so a deeply nested page cannot exhaust the call
    // stack.
    std::vector<const GumboNode*> pending;
    pending.push_back(start);
    while (!pending.empty()) {
        const GumboNode* node = pending.back();
        pending.pop_back();
        // The visit comes before the inert test, so a TEMPLATE or NOSCRIPT element is itself seen
        // and its id recorded; only what lies within it is skipped.
        visit(node);
        const GumboVector* children = nullptr;
        if (node->type == GUMBO_NODE_ELEMENT && !isInertElement(node))
            children = &node->v.element.children;
        else if (node->type == GUMBO_NODE_DOCUMENT)
            children = &node->v.document.children;
        if (!children)
            continue;
        // Pushed last to first because the stack pops the newest: children 0, 1, 2 go in as 2, 1,
        // 0 and come out in page order. Testing before the decrement keeps the unsigned index from
        // wrapping when there are no children.
        for (unsigned i = children->length; i-- > 0;)
            pending.push_back(static_cast<const GumboNode*>(children->data[i]));
    }
}

// How the parser mends misnested tags (formatting elements closed out of order,
// content inside a table outside its cells): it moves or copies elements.
constexpr unsigned rearrangingFlags = GUMBO_INSERTION_ADOPTION_AGENCY_CLONED | GUMBO_INSERTION_ADOPTION_AGENCY_MOVED |
                                      GUMBO_INSERTION_FOSTER_PARENTED |
                                      GUMBO_INSERTION_RECONSTRUCTED_FORMATTING_ELEMENT;

// Null counts as blank, so an absent attribute and one of white space alone are treated alike.
bool isBlank(const char* text)
{
    if (!text)
        return true;
    for (; *text; ++text)
        if (*text != ' ' && *text != '\t' && *text != '\n' && *text != '\r' && *text != '\f')
            return false;
    return true;
}

// A name for a link besides its text: an image's ALT text, aria-label or aria-labelledby.
bool hasOtherName(const GumboNode* anchor)
{
    // An aria-labelledby counts as soon as it is not blank; the ids it lists are not looked up.
    return !isBlank(attributeValue(anchor, "aria-label")) || !isBlank(attributeValue(anchor, "aria-labelledby")) ||
           anyImageText(anchor);
}

// Holds the facts of one page while the walk feeds it nodes through visit(). Text is not stored
// here but goes straight to the sink, with the context pointer passed along unchanged; take()
// moves the facts out, so it comes last.
class FactCollector {
public:
    FactCollector(void (*sink)(void*, const char*), void* context) : m_sink(sink), m_context(context) {}

    void visit(const GumboNode* node)
    {
        if (node->type == GUMBO_NODE_TEXT || node->type == GUMBO_NODE_CDATA) {
            if (isReadableText(node))
                m_sink(m_context, node->v.text.text);
            return;
        }
        if (node->type != GUMBO_NODE_ELEMENT && node->type != GUMBO_NODE_TEMPLATE)
            return;
        if (node->parse_flags & rearrangingFlags) {
            // The old count is compared, so only the first such element sets the offset, while
            // each one raises the count.
            if (m_facts.rearrangedElements++ == 0)
                m_facts.firstRearrangedOffset = offsetOf(node);
        }
        // Markup types and ids are read before the namespace test because they also count on SVG
        // and MathML elements.
        addMarkupTypes(node);
        if (const char* id = attributeValue(node, "id"))
            m_facts.ids.push_back({offsetOf(node), id});
        if (isHtmlElement(node))
            visitElement(node);
    }

    PageFacts take() { return std::move(m_facts); }

private:
    void visitElement(const GumboNode* element)
    {
        const std::size_t offset = offsetOf(element);
        switch (element->v.element.tag) {
        case GUMBO_TAG_HTML:
            m_facts.htmlOffset = offset;
            m_facts.lang = optionalAttribute(element, "lang");
            break;
        case GUMBO_TAG_HEAD:
            m_facts.headOffset = offset;
            break;
        case GUMBO_TAG_TITLE:
            m_facts.titles.push_back({offset, elementText(element)});
            break;
        case GUMBO_TAG_META:
            addMeta(element, offset);
            break;
        case GUMBO_TAG_LINK:
            addLink(element, offset);
            break;
        case GUMBO_TAG_H1:
        case GUMBO_TAG_H2:
        case GUMBO_TAG_H3:
        case GUMBO_TAG_H4:
        case GUMBO_TAG_H5:
        case GUMBO_TAG_H6:
            // The level relies on the parser numbering H1 to H6 in a row: for H3 the difference is
            // 2, and adding 1 gives 3.
            m_facts.headings.push_back({offset, 1 + static_cast<int>(element->v.element.tag - GUMBO_TAG_H1),
                                        elementText(element), anyImageText(element)});
            break;
        case GUMBO_TAG_IMG:
            m_facts.images.push_back({offset, optionalAttribute(element, "alt"), optionalAttribute(element, "src"),
                                      optionalAttribute(element, "width"), optionalAttribute(element, "height")});
            break;
        case GUMBO_TAG_A:
            m_facts.anchors.push_back({offset, optionalAttribute(element, "href"), elementText(element),
                                       lowerAscii(attributeValue(element, "rel")), hasOtherName(element)});
            break;
        case GUMBO_TAG_IFRAME:
            m_facts.frames.push_back({offset, !isBlank(attributeValue(element, "title"))});
            break;
        case GUMBO_TAG_P:
            // Paragraphs without text are passed over: in "<p></p><p>Hi</p>" the second one
            // supplies both the text and the offset.
            if (!m_facts.firstParagraph) {
                std::string text = elementText(element);
                if (!text.empty()) {
                    m_facts.firstParagraph = std::move(text);
                    m_facts.firstParagraphOffset = offset;
                }
            }
            break;
        case GUMBO_TAG_SCRIPT:
            addScript(element, offset);
            break;
        default:
            break;
        }
    }

    // itemtype="https://schema.org/Product"; typeof="schema:Product", or "Product" under vocab="https://schema.org/".
    void addMarkupTypes(const GumboNode* element)
    {
        for (const std::string_view attribute : {std::string_view("itemtype"), std::string_view("typeof")}) {
            // data() serves as a C string only because both views cover whole literals, which end
            // in a null.
            const char* value = attributeValue(element, attribute.data());
            if (!value)
                continue;
            // Only typeof may use bare names, so the climb through the ancestors is spared for
            // itemtype.
            const bool bareNamesAreSchema = attribute == "typeof" && underSchemaVocabulary(element);
            for (const std::string& token : tokens(value))
                if (std::string name = schemaTypeName(token, bareNamesAreSchema); !name.empty())
                    m_facts.markupTypes.push_back({offsetOf(element), attribute, token, std::move(name)});
        }
    }

    static bool underSchemaVocabulary(const GumboNode* element)
    {
        // Starts at the element itself, and the nearest vocab decides: an inner one naming another
        // vocabulary switches off an outer schema.org.
        for (const GumboNode* up = element; up && up->type != GUMBO_NODE_DOCUMENT; up = up->parent)
            if (const char* vocab = attributeValue(up, "vocab"))
                return std::string_view(vocab).find("schema.org") != std::string_view::npos;
        return false;
    }

    static std::vector<std::string> tokens(std::string_view list)
    {
        std::vector<std::string> found;
        std::size_t pos = 0;
        while ((pos = list.find_first_not_of(" \t\r\n\f", pos)) != std::string_view::npos) {
            // The last token has no separator after it, so npos is cut to the list's size: in
            // "Product Offer" the ends are 7 and 13.
            const std::size_t end = std::min(list.find_first_of(" \t\r\n\f", pos), list.size());
            found.emplace_back(list.substr(pos, end - pos));
            pos = end;
        }
        return found;
    }

    void addMeta(const GumboNode* element, std::size_t offset)
    {
        MetaFact meta;
        meta.offset = offset;
        // The length covers the tag's source text, so the end lies just past ">": a 22-byte tag at
        // offset 120 ends at 142.
        meta.endOffset = offset + element->v.element.original_tag.length;
        meta.name = lowerAscii(attributeValue(element, "name"));
        meta.property = lowerAscii(attributeValue(element, "property"));
        meta.httpEquiv = lowerAscii(attributeValue(element, "http-equiv"));
        meta.content = optionalAttribute(element, "content");
        // Either form declares an encoding: a charset attribute, whatever its value, or a
        // content-type http-equiv whose content names a charset.
        meta.hasCharset =
            attributeValue(element, "charset") != nullptr ||
            (text::isContentTypeEquiv(meta.httpEquiv) && meta.content && text::charsetInContentType(*meta.content));
        // Judged by the tree, not the source: a META written in the head after a DIV counts as in
        // the body, since the DIV made the parser close the head.
        meta.inBody = isInside(element, GUMBO_TAG_BODY);
        m_facts.metas.push_back(std::move(meta));
    }

    void addLink(const GumboNode* element, std::size_t offset)
    {
        const std::string rel = lowerAscii(attributeValue(element, "rel"));
        // A canonical link without href is still recorded, with no address. One LINK can enter
        // both lists if its rel holds both tokens.
        if (hasToken(rel, "canonical"))
            m_facts.canonicals.push_back({offset, optionalAttribute(element, "href"), {}});
        const char* hreflang = attributeValue(element, "hreflang");
        if (hasToken(rel, "alternate") && hreflang)
            m_facts.alternates.push_back({offset, optionalAttribute(element, "href"), hreflang});
    }

    void addScript(const GumboNode* element, std::size_t offset)
    {
        std::string type = lowerAscii(attributeValue(element, "type"));
        // For a type of white space alone the first erase empties the string; the second then gets
        // npos + 1, which is 0, and does nothing.
        type.erase(0, type.find_first_not_of(" \t\r\n"));
        type.erase(type.find_last_not_of(" \t\r\n") + 1);
        if (type != "application/ld+json")
            return;
        const std::size_t contentOffset = offset + element->v.element.original_tag.length;
        // The content begins as an empty range just past the start tag: a 35-byte tag at offset
        // 200 gives 235 for both ends. The end moves only if the parser's end position lies beyond
        // that, so the range cannot turn negative.
        ScriptFact script{offset, contentOffset, contentOffset, {}};
        if (element->v.element.end_pos.offset > contentOffset)
            script.contentEnd = element->v.element.end_pos.offset;
        const GumboVector& children = element->v.element.children;
        if (children.length > 0) {
            // The parser reads a script's content as raw text, so its first child is a text node
            // and v.text is the right union member.
            const auto* text = static_cast<const GumboNode*>(children.data[0]);
            script.contentOffset = text->v.text.start_pos.offset;
            script.content = text->v.text.text;
        }
        m_facts.jsonLd.push_back(std::move(script));
    }

    void (*m_sink)(void*, const char*);
    void* m_context;
    PageFacts m_facts;
};

} // namespace

namespace detail {

PageFacts gatherFactsWith(const PageTree& tree, void (*sink)(void*, const char*), void* context)
{
    FactCollector collector(sink, context);
    forEachNodeOutsideInert(tree.documentNode(), [&](const GumboNode* node) { collector.visit(node); });
    PageFacts facts = collector.take();
    // Read from the document node directly, because the collector ignores that node.
    facts.hasDoctype = tree.documentNode()->v.document.has_doctype;
    return facts;
}

} // namespace detail

} // namespace keyloom::audit
