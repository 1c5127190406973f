#include "keywords/MultiSubstringCounter.h"

namespace keyloom::keywords {

namespace {

inline unsigned char folded(unsigned char c, bool caseInsensitive)
{
    return caseInsensitive && c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - ('a' - 'A')) : c;
}

constexpr std::uint32_t kNoState = UINT32_MAX;

} // namespace

MultiSubstringCounter::MultiSubstringCounter(const std::vector<std::string>& patterns, bool caseInsensitive)
{
    std::array<std::uint16_t, 256> classOfFolded{};
    for (const std::string& pattern : patterns)
        for (const char c : pattern) {
            const unsigned char byte = folded(static_cast<unsigned char>(c), caseInsensitive);
            if (classOfFolded[byte] == 0)
                classOfFolded[byte] = static_cast<std::uint16_t>(m_classCount++);
        }
    for (unsigned byte = 0; byte < 256; ++byte)
        m_classOf[byte] = classOfFolded[folded(static_cast<unsigned char>(byte), caseInsensitive)];
    buildTrie(patterns);
    linkFailures();
    markSteps();
}

// A state is marked when it or a state down its failure chain ends a pattern.
void MultiSubstringCounter::markSteps()
{
    std::vector<bool> marked(m_failure.size(), false);
    for (const State state : m_patternState)
        if (state != 0)
            marked[state] = true;
    for (std::size_t at = 1; at < m_breadthOrder.size(); ++at) {
        const State state = m_breadthOrder[at];
        if (marked[m_failure[state]])
            marked[state] = true;
    }
    m_steps.resize(m_transitions.size());
    for (std::size_t entry = 0; entry < m_transitions.size(); ++entry) {
        const State target = m_transitions[entry];
        m_steps[entry] = static_cast<std::uint32_t>(target * m_classCount) | (marked[target] ? kMarked : 0U);
    }
    m_transitions = {};
}

void MultiSubstringCounter::buildTrie(const std::vector<std::string>& patterns)
{
    m_transitions.assign(m_classCount, kNoState);
    m_patternState.reserve(patterns.size());
    for (const std::string& pattern : patterns) {
        State state = 0;
        for (const char c : pattern) {
            const unsigned byteClass = m_classOf[static_cast<unsigned char>(c)];
            if (next(state, byteClass) == kNoState) {
                const auto added = static_cast<State>(m_transitions.size() / m_classCount);
                next(state, byteClass) = added;
                m_transitions.resize(m_transitions.size() + m_classCount, kNoState);
            }
            state = next(state, byteClass);
        }
        m_patternState.push_back(state);
    }
}

// Breadth first, so that a state's failure state is complete before the state:
// a missing step from a state becomes the step from its failure state.
void MultiSubstringCounter::linkFailures()
{
    const std::size_t stateCount = m_transitions.size() / m_classCount;
    m_failure.assign(stateCount, 0);
    m_breadthOrder.clear();
    m_breadthOrder.reserve(stateCount);
    m_breadthOrder.push_back(0);
    for (unsigned byteClass = 0; byteClass < m_classCount; ++byteClass) {
        State& step = next(0, byteClass);
        if (step == kNoState) {
            step = 0;
        } else {
            m_failure[step] = 0;
            m_breadthOrder.push_back(step);
        }
    }
    for (std::size_t at = 1; at < m_breadthOrder.size(); ++at) {
        const State state = m_breadthOrder[at];
        for (unsigned byteClass = 0; byteClass < m_classCount; ++byteClass) {
            const State fallback = next(m_failure[state], byteClass);
            State& step = next(state, byteClass);
            if (step == kNoState) {
                step = fallback;
            } else {
                m_failure[step] = fallback;
                m_breadthOrder.push_back(step);
            }
        }
    }
}

std::vector<std::int64_t> MultiSubstringCounter::count(std::string_view text) const
{
    std::vector<std::int64_t> reached(m_failure.size(), 0);
    // Only states whose failure chain spells a pattern are tallied: the others
    // add to no count. Steps are kept as table offsets, the mark in the low bit.
    const std::uint32_t* steps = m_steps.data();
    std::uint32_t step = 0;
    for (const char c : text) {
        step = steps[(step & ~kMarked) + m_classOf[static_cast<unsigned char>(c)]];
        if (step & kMarked)
            ++reached[(step & ~kMarked) / m_classCount];
    }
    // Reaching a state is also an occurrence of every pattern its failure
    // chain spells; deepest states first, so each tally is whole when passed on.
    for (std::size_t at = m_breadthOrder.size(); at-- > 1;) {
        const State state = m_breadthOrder[at];
        reached[m_failure[state]] += reached[state];
    }
    std::vector<std::int64_t> counts;
    counts.reserve(m_patternState.size());
    for (const State state : m_patternState)
        counts.push_back(state == 0 ? 0 : reached[state]);
    return counts;
}

} // namespace keyloom::keywords
