/*
 * Fills the option settings from the registry's start-up defaults and builds the texts that go
 * with them, the word delimiters and the minimum-matches list.
 */
#include "base/OptionFlags.h"

#include "base/ByteText.h"
#include "base/OptionRegistry.h"

namespace keyloom::base {

std::string defaultWordDelimiters() { return std::string("\"") + "#=<>^()[]{}/.,;:+-_*&!?@%"; }

OptionFlags::OptionFlags()
{
    for (const Option& option : options())
        option.reset(*this);
}

void OptionFlags::setDefaults()
{
    // Members without a registry entry, such as pageEncoding, go back to their empty initial value
    // here too.
    const OptionFlags defaults;
    std::string delimiters = wordDelimiters;
    std::string dictionary = defaultDictionaryFile;
    *this = defaults;
    wordDelimiters = std::move(delimiters);
    defaultDictionaryFile = std::move(dictionary);
}

std::vector<std::string> minimumMatchesEntries()
{
    std::vector<std::string> entries;
    for (int i = 1; i <= 99; ++i)
        entries.push_back(base::signedNumberText(i) + (i == 1 ? " Match" : " Matches"));
    return entries;
}

} // namespace keyloom::base
