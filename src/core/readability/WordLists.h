#pragma once

// The word lists of a language that readability reads from its data folder
// (data/readability): passive-<lang>.txt and transitions-<lang>.txt. A missing
// file leaves its check without words, so it is not made for that language.

#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace keyloom::readability {

// Hashes std::string keys and looks them up by std::string_view as well.
struct WordHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view word) const { return std::hash<std::string_view>{}(word); }
};
using WordSet = std::unordered_set<std::string, WordHash, std::equal_to<>>;

// passive-<lang>.txt: "aux WORD..." lines name the auxiliaries, "suffix X..."
// and "prefix X..." the shape of a regular participle, other lines irregular
// participles. A sentence is passive when an auxiliary is followed, later in
// it, by a participle.
struct PassiveWords {
    WordSet auxiliaries;
    WordSet participles;
    std::vector<std::string> suffixes;
    std::vector<std::string> prefixes;
    bool empty() const { return auxiliaries.empty(); }
    bool isAuxiliary(std::string_view word) const { return auxiliaries.contains(word); }
    bool isParticiple(std::string_view word) const;
};

// transitions-<lang>.txt: one word or phrase a line, lower case.
struct TransitionWords {
    std::vector<std::vector<std::string>> phrases;
    std::unordered_map<std::string, std::vector<std::size_t>, WordHash, std::equal_to<>> byFirstWord; // in phrases
    bool empty() const { return phrases.empty(); }
    // The indexes in `phrases` of those that start with `word`.
    std::span<const std::size_t> startingWith(std::string_view word) const;
};

struct WordLists {
    PassiveWords passive;
    TransitionWords transitions;
    bool loaded = false; // both files read
};

WordLists readWordLists(const std::string& folder, const std::string& language);

// The lists of a language, read once for the process. Safe from any thread.
const WordLists& sharedWordLists(const std::string& folder, const std::string& language);

} // namespace keyloom::readability
