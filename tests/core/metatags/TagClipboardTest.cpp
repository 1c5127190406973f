/*
 * Checks the clipboard that keeps one text per field, and the field table whose ids it is
 * addressed by. An id is a group plus a place in it, so equal places in the two groups must stay
 * separate, and each table entry must be reachable by its position, its name and its list name.
 */
#include "metatags/TagClipboard.h"
#include "metatags/MetaFields.h"

#include <gtest/gtest.h>

#include <set>

namespace keyloom::metatags {
namespace {

TEST(TagClipboardTest, OneSlotPerFieldOfBothGroups)
{
    const FieldId description{FieldGroup::Classic, 1};
    const FieldId ogDescription = *fieldNamed("og:description");
    TagClipboard clip;
    clip.copy(description, " classic ");
    clip.copy(ogDescription, "head");
    EXPECT_EQ(clip.slot(description), " classic ") << "copied untrimmed";
    EXPECT_EQ(clip.slot(ogDescription), "head");
    EXPECT_EQ(clip.slot({FieldGroup::Head, 1}), "") << "the head slot of the same place is another slot";
    EXPECT_EQ(clip.slot({FieldGroup::Classic, 2}), "") << "a slot never filled";

    // A second copy replaces the text of that slot alone.
    clip.copy(description, "again");
    EXPECT_EQ(clip.slot(description), "again");
    EXPECT_EQ(clip.slot(ogDescription), "head") << "other slots keep theirs";
}

TEST(FieldTableTest, EachNameOnceAndEveryFieldInItsPlace)
{
    // insert reports false in its second member for a repeated name, which is how duplicates are
    // caught.
    std::set<std::string_view> names;
    std::set<std::string_view> listNames;
    for (std::size_t position = 0; position < fieldTable().size(); ++position) {
        const Field& field = fieldTable()[position];
        // Positions run across both groups in table order, so an entry moved in the table without
        // a matching id fails here.
        EXPECT_EQ(tablePosition(field.id), position) << field.name;
        EXPECT_TRUE(names.insert(field.name).second) << field.name;
        EXPECT_TRUE(listNames.insert(field.listName).second) << field.listName;
        EXPECT_EQ(field.listName.find(':'), std::string_view::npos) << field.listName;
        EXPECT_EQ(fieldNamed(field.name), field.id);
        EXPECT_EQ(fieldListedAs(field.listName), field.id);
    }
    // A list name is not a command-line name unless both spell it alike.
    EXPECT_EQ(fieldNamed("og_title"), std::nullopt);
    // The two spellings are kept apart, so each lookup must refuse the other's.
    EXPECT_EQ(fieldListedAs("og:title"), std::nullopt);
    EXPECT_EQ(fieldNamed(""), std::nullopt);
    EXPECT_EQ(fieldIndex("og:title"), -1) << "a head field is no classic field";
}

} // namespace
} // namespace keyloom::metatags
