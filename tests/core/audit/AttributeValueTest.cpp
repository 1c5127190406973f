// An element's attribute found by name whatever its case, the parser's own
// look-up as the reference: the first of that name, none for a name that only
// begins or ends the same.

#include "audit/PageTree.h"

#include <gtest/gtest.h>

#include <string>

namespace keyloom::audit {
namespace {

// Gives the first element with this tag in the order forEachNode visits, or nullptr when there is
// none. The callback returns nothing and so cannot end the walk; the test of found keeps later
// matches from replacing the first. The type is compared before v.element is read because v is a
// union. The node belongs to the tree, which must outlive the pointer.
const GumboNode* firstElement(const PageTree& tree, GumboTag tag)
{
    const GumboNode* found = nullptr;
    forEachNode(tree.root(), [&](const GumboNode* node) {
        if (!found && node->type == GUMBO_NODE_ELEMENT && node->v.element.tag == tag)
            found = node;
    });
    return found;
}

TEST(AttributeValueTest, FindsANameWhateverItsCaseAsTheParserDoes)
{
    // Besides the doubled href, the link has names that begin with it (hreflang), end with it
    // (data-href) or are its tail (ref), so a match on part of a name would show.
    const PageTree tree("<p><a HREF=first href=second hreflang=en ref=r data-href=d>x</a>"
                        "<svg viewBox='0 0 1 1'></svg></p>");
    const GumboNode* link = firstElement(tree, GUMBO_TAG_A);
    const GumboNode* svg = firstElement(tree, GUMBO_TAG_SVG);
    ASSERT_NE(link, nullptr);
    ASSERT_NE(svg, nullptr);
    struct Case {
        const GumboNode* element;
        const char* name;
        const char* value; // nullptr: none
    };
    for (const Case& c : {Case{link, "href", "first"}, Case{link, "HREF", "first"}, Case{link, "hreflang", "en"},
                          Case{link, "ref", "r"}, Case{link, "data-href", "d"}, Case{link, "hre", nullptr},
                          Case{link, "title", nullptr}, Case{link, "", nullptr}, Case{svg, "viewbox", "0 0 1 1"},
                          Case{svg, "VIEWBOX", "0 0 1 1"}}) {
        const char* value = attributeValue(c.element, c.name);
        const GumboAttribute* reference = gumbo_get_attribute(&c.element->v.element.attributes, c.name);
        EXPECT_EQ(value == nullptr, reference == nullptr) << c.name;
        if (c.value) {
            ASSERT_NE(value, nullptr) << c.name;
            EXPECT_STREQ(value, c.value) << c.name;
            // Compares addresses, not text: both look-ups must reach the same attribute in the
            // tree.
            EXPECT_EQ(value, reference->value) << c.name;
        } else {
            EXPECT_EQ(value, nullptr) << c.name;
        }
    }
    EXPECT_EQ(attributeValue(tree.root(), "lang"), nullptr) << "no attributes";
}

} // namespace
} // namespace keyloom::audit
