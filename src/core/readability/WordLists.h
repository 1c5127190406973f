#pragma once

// The word lists of a language that readability reads from its data folder
// (data/readability): passive-<lang>.txt and transitions-<lang>.txt. A missing
// file leaves its check without words, so it is not made for that language.

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace keyloom::readability {

// passive-<lang>.txt: "aux WORD..." lines name the auxiliaries, "suffix X..."
// and "prefix X..." the shape of a regular participle, other lines irregular
// participles. A sentence is passive when an auxiliary is followed, later in
// it, by a participle.
struct PassiveWords {
    std::set<std::string, std::less<>> auxiliaries;
    std::set<std::string, std::less<>> participles;
    std::vector<std::string> suffixes;
    std::vector<std::string> prefixes;
    bool empty() const { return auxiliaries.empty(); }
    bool isParticiple(std::string_view word) const;
    bool isPassive(const std::vector<std::string>& sentenceWords) const;
};

// transitions-<lang>.txt: one word or phrase a line, lower case.
struct TransitionWords {
    std::vector<std::vector<std::string>> phrases;
    std::multimap<std::string, std::size_t, std::less<>> byFirstWord; // index in phrases
    bool empty() const { return phrases.empty(); }
    bool occursIn(const std::vector<std::string>& sentenceWords) const;
};

struct WordLists {
    PassiveWords passive;
    TransitionWords transitions;
    bool loaded = false; // both files read
};

WordLists readWordLists(const std::string& folder, const std::string& language);

} // namespace keyloom::readability
