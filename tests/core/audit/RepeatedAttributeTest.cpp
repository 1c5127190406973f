// A start tag that repeats an attribute keeps the first one and every other
// attribute, as a parse that records its errors gives them: the parse the audit
// runs records none, and without the pre-scan would join a repeated name to the
// next attribute's (`<a class=x class href=y>` would lose its href).

#include "audit/PageTree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace keyloom::audit {
namespace {

struct Attribute {
    std::string name;
    std::string value;
    unsigned valueOffset; // 0 for an attribute without a value, whose place the parser leaves unset
    bool operator==(const Attribute&) const = default;
};

std::vector<Attribute> attributesOfLast(const GumboNode* root, GumboTag tag)
{
    std::vector<Attribute> attributes;
    forEachNode(root, [&](const GumboNode* node) {
        if (node->type != GUMBO_NODE_ELEMENT || node->v.element.tag != tag)
            return;
        attributes.clear();
        const GumboVector& list = node->v.element.attributes;
        for (unsigned i = 0; i < list.length; ++i) {
            const auto* a = static_cast<const GumboAttribute*>(list.data[i]);
            attributes.push_back({a->name, a->value, *a->value ? a->value_start.offset : 0});
        }
    });
    return attributes;
}

// The parser with its errors recorded, which drops a repeated attribute whole.
std::vector<Attribute> referenceAttributes(const std::string& page, GumboTag tag)
{
    GumboOutput* output = gumbo_parse_with_options(&kGumboDefaultOptions, page.data(), page.size());
    std::vector<Attribute> attributes = attributesOfLast(output->root, tag);
    gumbo_destroy_output(&kGumboDefaultOptions, output);
    return attributes;
}

TEST(RepeatedAttributeTest, TheFirstIsKeptAndTheNextAttributeIsNotLost)
{
    struct Case {
        const char* page;
        GumboTag tag;
        const char* kept; // the attribute that the repeat would have lost
    };
    for (const Case& c : {
             Case{"<a class=x class href=y>t</a>", GUMBO_TAG_A, "href"},
             Case{"<link rel=stylesheet rel href=\"/s.css\">", GUMBO_TAG_LINK, "href"},
             Case{"<link rel=a REL=b href='/s.css'>", GUMBO_TAG_LINK, "href"},
             Case{"<img alt=\"a\" alt title=t src=i.png>", GUMBO_TAG_IMG, "title"},
             Case{"<img src=a.png alt=x src = \"b.png\" width=1>", GUMBO_TAG_IMG, "width"},
             Case{"<p><a href=1 title=\"href=2\" href=3 id=k>t</a>", GUMBO_TAG_A, "id"},
             Case{"<input autofocus autofocus name=q />", GUMBO_TAG_INPUT, "name"},
             Case{"<meta name=a name=b content=c>", GUMBO_TAG_META, "content"},
         }) {
        const PageTree tree(c.page);
        const std::vector<Attribute> attributes = attributesOfLast(tree.root(), c.tag);
        EXPECT_EQ(attributes, referenceAttributes(c.page, c.tag)) << c.page;
        const bool kept =
            std::any_of(attributes.begin(), attributes.end(), [&](const Attribute& a) { return a.name == c.kept; });
        EXPECT_TRUE(kept) << c.page;
    }
}

TEST(RepeatedAttributeTest, AttributesThatOnlyLookAlikeStay)
{
    for (const char* page : {"<a href=x hreflang=en data-href=y>t</a>", "<a title='class class' class=c>t</a>",
                             "<a\nhref=x\n>t</a><a href=y>u</a>"}) {
        const PageTree tree(page);
        EXPECT_EQ(attributesOfLast(tree.root(), GUMBO_TAG_A), referenceAttributes(page, GUMBO_TAG_A)) << page;
    }
}

} // namespace
} // namespace keyloom::audit
