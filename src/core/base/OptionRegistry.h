#pragma once

#include "base/OptionFlags.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// Every option the program keeps, each once: its member, start-up default,
// preferences line, command-line name, check box and caption. Preferences, the
// window's check boxes, --set and the flags listing are all made from it.
namespace keyloom::base {

// Where a changed option takes effect. A changed scan option makes the shown
// analysis out of date; the others apply when the page is rebuilt or saved.
enum class OptionStage { Scan, Rebuild, Save };

// How the preferences file writes an option's value, and reads it back. A
// number a type cannot hold is no value the program wrote: the option then
// keeps its start-up default.
enum class StoredAs {
    CheckBox,     // " 0" or " 1"; any other 16-bit number reads as off
    Digit,        // "0" or "1"; read as a CheckBox line
    LowestBit,    // " 0" or " 1"; any 32-bit number reads as its lowest bit
    Count,        // a 16-bit number, " 5" or "-5"
    Number,       // a 32-bit number, " 5" or "-5"
    Text,         // the value as it is
    EscapedCommas // the value with every "," written as "&COMA&"
};

// Which options the preferences file holds a line for. Lines added after the
// first files were written appear only when changed, so a file of the default
// settings keeps the classic lines alone.
enum class StoredWhen { Always, Changed };

struct PreferencesLine {
    std::string_view key{}; // without its ":"; "" for an option the file does not keep
    StoredAs as = StoredAs::Text;
    StoredWhen when = StoredWhen::Always;
    int order = 0; // the line's place among the option lines of the file
};

template <typename T> struct OptionMember {
    T OptionFlags::*member;
    T defaultValue;
};

using OptionValue =
    std::variant<OptionMember<bool>, OptionMember<std::int16_t>, OptionMember<std::int32_t>, OptionMember<std::string>>;

struct Option {
    OptionValue value;
    PreferencesLine preferences{};
    std::string_view setName{}; // the command line's --set NAME; "" when it does not take the option
    std::string_view control{}; // objectName of the option's check box; "" without one
    std::string_view caption{}; // the check box's caption
    std::string_view effect{};  // what the flag does when it is on
    OptionStage stage = OptionStage::Scan;

    // The member of an on/off option, else nullptr.
    bool OptionFlags::*flag() const;
    bool defaultFlag() const;
    // Sets the option in `flags` to its start-up default.
    void reset(OptionFlags& flags) const;
    // The option's value in `flags` equals its start-up default.
    bool isDefault(const OptionFlags& flags) const;
};

// Every option, flags in the order of the flags listing first.
const std::vector<Option>& options();

// The on/off options, in the order of the flags listing.
std::vector<const Option*> flagOptions();

// The option of a --set name, of a check box's objectName, of a flag member;
// nullptr when there is none. Names are matched exactly, letter case included.
const Option* optionBySetName(std::string_view name);
const Option* optionByControl(std::string_view control);
const Option* optionOfFlag(bool OptionFlags::*flag);

} // namespace keyloom::base
