#pragma once

#include "words/WordHashIndex.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace keyloom::words {

// The filter words as the word count consults them. The lookup text is a space,
// then every filter word followed by a space; a word is filtered when a space,
// the word and a space occur in it. A filter word with inner spaces therefore
// hides each of its parts. Single words are answered from a hash index of the
// lookup text's space-separated tokens instead of searching the text.
// Copies share the same immutable data and are cheap.
class FilterLookup {
public:
    FilterLookup() = default;
    explicit FilterLookup(const std::vector<std::string>& filterWords);

    // " " + each word + " "; a single space for no words.
    const std::string& lookupText() const;

    // Whether " " + lowerWord + " " occurs in the lookup text. Meant for a
    // word without spaces; one with spaces is answered as containsText does.
    bool containsWord(std::string_view lowerWord) const;

    // Whether " " + lowerText + " " occurs in the lookup text; the text may
    // hold spaces.
    bool containsText(std::string_view lowerText) const;

private:
    struct Data {
        std::string lookupText;
        std::vector<std::string> tokens; // distinct non-empty runs between spaces
        WordHashIndex index;
        bool hasDoubleSpace = false; // "  " occurs: the empty word is found
    };

    std::shared_ptr<const Data> m_data;
};

} // namespace keyloom::words
