#pragma once

// The page parsed as a browser parses it (HTML5 tree construction by gumbo),
// with every element's byte offset in the page.
//
// The tree builder searches its stack of open elements on many start tags, so a
// page of tens of thousands of nested elements would take time growing with the
// square of its size. Before the parse, start tags nested deeper than
// maxNestingDepth are blanked (the same number of spaces, so every offset
// stays), which keeps the parse linear; nestingCapped() says it happened.
// The tree builder also compares each new attribute of a tag with the ones
// before it, so attributes beyond maxAttributesPerTag on one tag are blanked
// the same way; attributesCapped() says it happened. A UTF-8 byte-order mark
// is blanked too, so the page after it is parsed as a browser does.

#include <gumbo.h>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace keyloom::audit {

inline constexpr std::size_t maxNestingDepth = 256;
inline constexpr std::size_t maxAttributesPerTag = 256;

class PageTree {
public:
    explicit PageTree(std::string_view utf8Page);
    ~PageTree();
    PageTree(const PageTree&) = delete;
    PageTree& operator=(const PageTree&) = delete;

    const GumboNode* root() const { return m_output->root; }
    const GumboNode* documentNode() const { return m_output->document; }
    bool nestingCapped() const { return m_firstCappedOffset != std::string::npos; }
    std::size_t firstCappedOffset() const { return m_firstCappedOffset; }
    bool attributesCapped() const { return m_firstAttributesCappedOffset != std::string::npos; }
    std::size_t firstAttributesCappedOffset() const { return m_firstAttributesCappedOffset; } // the tag's start

    class ParseMemory; // what the parse allocates, given back at once with the tree

private:
    std::unique_ptr<ParseMemory> m_memory;
    std::string m_cappedCopy; // the page with the spans above blanked, when any were
    std::size_t m_firstCappedOffset = std::string::npos;
    std::size_t m_firstAttributesCappedOffset = std::string::npos;
    GumboOutput* m_output = nullptr;
};

// An element's attribute of that name (as gumbo_get_attribute finds it), or nullptr.
const GumboAttribute* attributeNamed(const GumboNode* element, const char* name);
// An element's attribute value, or nullptr when it has none of that name.
const char* attributeValue(const GumboNode* element, const char* name);

// The text of an element and all below it, with runs of white space as one space, trimmed.
std::string elementText(const GumboNode* element);

// Calls visit(node) for every node below (and including) start, in document order,
// without recursion.
template <typename Visit> void forEachNode(const GumboNode* start, Visit&& visit)
{
    std::vector<const GumboNode*> pending; // right-to-left children still to visit
    pending.push_back(start);
    while (!pending.empty()) {
        const GumboNode* node = pending.back();
        pending.pop_back();
        visit(node);
        const GumboVector* children = nullptr;
        if (node->type == GUMBO_NODE_ELEMENT || node->type == GUMBO_NODE_TEMPLATE)
            children = &node->v.element.children;
        else if (node->type == GUMBO_NODE_DOCUMENT)
            children = &node->v.document.children;
        if (!children)
            continue;
        for (unsigned i = children->length; i-- > 0;)
            pending.push_back(static_cast<const GumboNode*>(children->data[i]));
    }
}

} // namespace keyloom::audit
