#pragma once

// What the checks read from the parsed page, gathered in one walk of its tree.

#include "audit/PageTree.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace keyloom::audit {

struct TitleFact {
    std::size_t offset = 0;
    std::string text;
};

struct MetaFact {
    std::size_t offset = 0;
    std::size_t endOffset = 0; // just after the tag
    std::string name;          // lower case
    std::string property;      // lower case
    std::string httpEquiv;     // lower case
    std::optional<std::string> content;
    bool hasCharset = false;
    bool inBody = false;
};

struct LinkFact { // <link rel=canonical> or <link rel=alternate hreflang=...>
    std::size_t offset = 0;
    std::optional<std::string> href;
    std::string hreflang;
};

struct HeadingFact {
    std::size_t offset = 0;
    int level = 1;
    std::string text;
    bool hasImageText = false; // an image with ALT text inside
};

struct ImageFact {
    std::size_t offset = 0;
    std::optional<std::string> alt;
    std::optional<std::string> src;
    std::optional<std::string> width;
    std::optional<std::string> height;
};

struct AnchorFact {
    std::size_t offset = 0;
    std::optional<std::string> href;
    std::string text;
    std::string rel;           // lower case
    bool hasOtherName = false; // an image's ALT text, aria-label or aria-labelledby
};

struct IdFact {
    std::size_t offset = 0;
    std::string id;
};

struct FrameFact {
    std::size_t offset = 0;
    bool hasTitle = false; // a title attribute, not only white space
};

struct ScriptFact {                // a JSON-LD block
    std::size_t offset = 0;        // the SCRIPT tag
    std::size_t contentOffset = 0; // its first character
    std::size_t contentEnd = 0;    // where its end tag starts, or contentOffset without one
    std::string content;           // as the parser read it
};

struct TypeFact { // a schema.org type named by Microdata or RDFa
    std::size_t offset = 0;
    std::string_view attribute; // "itemtype" or "typeof"
    std::string written;        // as the page writes it
    std::string name;           // the type's name in schema.org
};

struct PageFacts {
    bool hasDoctype = false;
    std::size_t headOffset = 0;
    std::size_t htmlOffset = 0;
    std::optional<std::string> lang;
    std::vector<TitleFact> titles;
    std::vector<MetaFact> metas;
    std::vector<LinkFact> canonicals;
    std::vector<LinkFact> alternates;
    std::vector<HeadingFact> headings;
    std::vector<ImageFact> images;
    std::vector<AnchorFact> anchors;
    std::vector<ScriptFact> jsonLd;
    std::vector<IdFact> ids; // every element's id, in page order
    std::vector<FrameFact> frames;
    std::vector<TypeFact> markupTypes;
    // Elements the parser moved or copied to mend misnested or unclosed tags.
    std::size_t rearrangedElements = 0;
    std::size_t firstRearrangedOffset = 0;
    std::optional<std::string> firstParagraph;
    std::optional<std::size_t> firstParagraphOffset;
};

// Gathers the facts; textNode is called with the text of every body text node
// (not scripts, styles or templates), in document order.
template <typename TextSink> PageFacts gatherFacts(const PageTree& tree, TextSink&& textNode);

namespace detail {
PageFacts gatherFactsWith(const PageTree& tree, void (*sink)(void*, const char*), void* context);
}

template <typename TextSink> PageFacts gatherFacts(const PageTree& tree, TextSink&& textNode)
{
    return detail::gatherFactsWith(
        tree,
        [](void* context, const char* text) { (*static_cast<std::remove_reference_t<TextSink>*>(context))(text); },
        &textNode);
}

} // namespace keyloom::audit
