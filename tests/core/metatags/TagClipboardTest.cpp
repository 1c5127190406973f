/*
 * Checks copying between marked fields and a clipboard that has one slot per field. Marks are read
 * anew on every copy and paste, so the fields pasted may differ from those copied.
 */
#include "metatags/TagClipboard.h"

#include <gtest/gtest.h>

namespace keyloom::metatags {
namespace {

TEST(TagClipboardTest, CopiesAndPastesMarkedFieldsOnly)
{
    MetaFields fields;
    fields.changeField(1, " first ");
    fields.changeField(2, "second");
    fields.changeField(3, "third");
    fields.marked[1] = fields.marked[3] = true;

    TagClipboard clip;
    clip.copyMarked(fields);
    EXPECT_EQ(clip.slotTexts[1], " first ") << "copied untrimmed";
    EXPECT_EQ(clip.slotTexts[2], "");

    fields.changeField(1, "edited");
    fields.unmarkAll();
    // Field 1 was copied and is pasted back over the edit, field 2 has an empty slot, and field 3
    // was copied but is no longer marked.
    fields.marked[1] = fields.marked[2] = true;
    clip.pasteMarked(fields);
    EXPECT_EQ(fields.text[1], " first ");
    EXPECT_EQ(fields.tooltip[1], "This Field is 7 Characters Long");
    EXPECT_EQ(fields.text[2], "") << "a slot never filled empties the field";
    EXPECT_EQ(fields.tooltip[2], "This Field is 0 Characters Long");
    EXPECT_EQ(fields.text[3], "third");
}

TEST(TagClipboardTest, UnmarkedSlotsKeepAnEarlierCopy)
{
    MetaFields fields;
    TagClipboard clip;
    fields.changeField(2, "kept");
    fields.marked[2] = true;
    clip.copyMarked(fields);

    fields.unmarkAll();
    fields.marked[5] = true;
    fields.changeField(5, "other");
    // The second copy writes only slot 5; slot 2 must not be emptied because its mark is gone.
    clip.copyMarked(fields);
    EXPECT_EQ(clip.slotTexts[2], "kept");
    EXPECT_EQ(clip.slotTexts[5], "other");
}

} // namespace
} // namespace keyloom::metatags
