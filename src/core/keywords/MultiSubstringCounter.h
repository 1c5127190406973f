#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace keyloom::keywords {

// Counts the occurrences of many patterns in a text in one pass, with the same
// counts as SubstringCounter gives each pattern alone: overlapping occurrences
// all count, an empty pattern occurs nowhere, and case-insensitively both sides
// compare as if upper-cased (A-Z and a-z only). Equal patterns get equal counts.
//
// The patterns form a trie with failure links, turned into a full transition
// table over the byte classes the patterns use (every other byte is one class),
// so each text byte costs one table step; a long text is walked in parts by
// several threads. The pass only tallies how often each
// state that can end a pattern is reached; a tally then flows down the failure links, after
// which a pattern's count is the tally of the state that spells it.
class MultiSubstringCounter {
public:
    MultiSubstringCounter(const std::vector<std::string>& patterns, bool caseInsensitive);

    // The count per pattern, in pattern order.
    std::vector<std::int64_t> count(std::string_view text) const;

private:
    using State = std::uint32_t;

    void buildTrie(const std::vector<std::string>& patterns);
    void linkFailures();
    void markSteps();
    std::uint32_t walk(std::string_view text, std::size_t from, std::size_t to, std::uint32_t step,
                       std::vector<std::int64_t>* reached) const;
    std::uint32_t stateAt(std::string_view text, std::size_t at) const;
    void tallyPart(std::string_view text, std::size_t from, std::size_t to, std::vector<std::int64_t>& reached) const;
    State& next(State state, unsigned byteClass)
    {
        return m_transitions[static_cast<std::size_t>(state) * m_classCount + byteClass];
    }

    std::array<std::uint16_t, 256> m_classOf{}; // class 0: bytes in no pattern
    unsigned m_classCount = 1;
    static constexpr std::uint32_t kMarked = 1U << 31;

    std::vector<State> m_transitions;   // state * m_classCount + class; while building
    std::vector<std::uint32_t> m_steps; // the same as offsets (target * m_classCount), marked
    std::vector<State> m_failure;       // per state
    std::vector<State> m_breadthOrder;  // states, the root first, by depth
    std::vector<State> m_patternState;  // per pattern; 0 (the root) for an empty one
    std::size_t m_longestPattern = 0;
};

} // namespace keyloom::keywords
