#pragma once

#include "metatags/FieldTable.h"

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace keyloom::metatags {

inline constexpr int kFieldCount = static_cast<int>(kClassicFieldCount);

// The classic field of a META name (exact, case-sensitive), or -1; classic
// field i is META tag table entry i.
int fieldIndex(std::string_view metaName);

// "This Field is <n> Characters Long".
std::string tooltipText(std::size_t length);

// The texts, marks and tooltips of the thirteen editor fields.
class MetaFields {
public:
    std::array<std::string, kFieldCount> text;
    std::array<bool, kFieldCount> marked{};
    std::array<std::string, kFieldCount> tooltip;
    // How the tooltips count a text's length; unset: in bytes.
    std::function<std::size_t(std::string_view)> lengthOf;

    // The change handler of field i: takes the new text and always shows the
    // full length tooltip, also for an emptied field.
    void changeField(int i, std::string newText);

    // Tooltip from the field's current text; "" for an empty field.
    void updateTooltip(int i);

    // Puts a text into field i the way setting a text box does: the change
    // handler runs only when the text actually changes.
    void setFieldText(int i, std::string newText);

    // Refills every field from the META values (entries 0..12 of the tag
    // table), then puts the keyword list into the keywords field, joined by ","
    // or, with useComaSpace, by ", ".
    void fillFromPage(const std::array<std::string, kFieldCount>& values, const std::vector<std::string>& keywords,
                      bool useComaSpace);

    void markAll();
    void unmarkAll();
    void clearAll();
    void clearMarked();
};

// The keyword list as the keywords field shows it.
std::string joinKeywords(const std::vector<std::string>& keywords, bool useComaSpace);

} // namespace keyloom::metatags
