#include "headtags/FieldModel.h"

#include <gtest/gtest.h>

#include <string>

namespace keyloom::headtags {
namespace {

using metatags::FieldGroup;
using metatags::FieldId;

// Every field of the table is held once, in its own group's slot: a text or
// a mark set by FieldId is read back by it and by its group, and no other
// field changes.
TEST(FieldModel, EveryFieldOfTheTableIsHeldInItsOwnSlot)
{
    FieldModel model;
    for (const metatags::Field& field : metatags::fieldTable()) {
        const std::string text = "text of " + std::string(field.name);
        model.changeText(field.id, text);
        model.setMarked(field.id, field.id.slot % 2 == 0);
    }
    for (const metatags::Field& field : metatags::fieldTable()) {
        const std::string text = "text of " + std::string(field.name);
        EXPECT_EQ(model.text(field.id), text) << field.name;
        EXPECT_EQ(model.marked(field.id), field.id.slot % 2 == 0) << field.name;
        const std::string& held = field.id.group == FieldGroup::Classic ? model.classic().text[field.id.slot]
                                                                        : model.head().text[field.id.slot];
        EXPECT_EQ(held, text) << field.name;
    }
}

TEST(FieldModel, ClassicTooltipsFollowTypingAndBoxSettingRulesAndUnknownFieldsAreIgnored)
{
    FieldModel model;
    const FieldId title{FieldGroup::Classic, 0};
    model.putText(title, "");
    EXPECT_EQ(model.classic().tooltip[0], "") << "setting a box to the text it holds runs no change handler";
    model.changeText(title, "");
    EXPECT_EQ(model.classic().tooltip[0], "This Field is 0 Characters Long") << "typing always shows the length";

    const FieldId beyond{FieldGroup::Head, metatags::kHeadFieldCount};
    EXPECT_FALSE(FieldModel::holds(beyond));
    model.changeText(beyond, "x");
    model.putText(beyond, "x");
    model.setMarked(beyond, true);
    EXPECT_FALSE(model.head().edited());
}

} // namespace
} // namespace keyloom::headtags
