#include "keywords/MultiSubstringCounter.h"

#include <algorithm>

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
        m_longestPattern = std::max(m_longestPattern, pattern.size());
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

namespace {

constexpr std::size_t kStreams = 4;
constexpr std::size_t kShortestStream = std::size_t{1} << 16;

} // namespace

// Walks text[from, to) from `step`, tallying the marked states reached.
std::uint32_t MultiSubstringCounter::walk(std::string_view text, std::size_t from, std::size_t to, std::uint32_t step,
                                          std::vector<std::int64_t>* reached) const
{
    const std::uint32_t* steps = m_steps.data();
    for (std::size_t at = from; at < to; ++at) {
        step = steps[(step & ~kMarked) + m_classOf[static_cast<unsigned char>(text[at])]];
        if (reached && (step & kMarked))
            ++(*reached)[(step & ~kMarked) / m_classCount];
    }
    return step;
}

std::vector<std::int64_t> MultiSubstringCounter::count(std::string_view text) const
{
    // Only states whose failure chain spells a pattern are tallied: the others
    // add to no count. Steps are kept as table offsets, the mark in the top bit.
    std::vector<std::int64_t> reached(m_failure.size(), 0);
    const std::size_t n = text.size();
    const std::size_t context = m_longestPattern > 0 ? m_longestPattern - 1 : 0;
    if (n < kStreams * std::max(kShortestStream, 4 * context)) {
        walk(text, 0, n, 0, &reached);
    } else {
        // Each byte step waits for the one before; four parts of the text walked
        // side by side keep four steps in flight. A part starts from the state
        // its `context` bytes before it lead to, which is the state a walk from
        // the start would be in (no pattern is longer than context + 1).
        const std::size_t part = n / kStreams;
        std::array<std::uint32_t, kStreams> step{};
        std::array<const char*, kStreams> bytes{};
        for (std::size_t k = 0; k < kStreams; ++k) {
            const std::size_t start = k * part;
            step[k] = k == 0 ? 0 : walk(text, start - context, start, 0, nullptr);
            bytes[k] = text.data() + start;
        }
        const std::uint32_t* steps = m_steps.data();
        std::int64_t* tally = reached.data();
        const auto advance = [&](std::uint32_t current, char c) {
            const std::uint32_t next = steps[(current & ~kMarked) + m_classOf[static_cast<unsigned char>(c)]];
            if (next & kMarked)
                ++tally[(next & ~kMarked) / m_classCount];
            return next;
        };
        // Four named steps, so that they stay in registers.
        std::uint32_t s0 = step[0], s1 = step[1], s2 = step[2], s3 = step[3];
        for (std::size_t at = 0; at < part; ++at) {
            s0 = advance(s0, bytes[0][at]);
            s1 = advance(s1, bytes[1][at]);
            s2 = advance(s2, bytes[2][at]);
            s3 = advance(s3, bytes[3][at]);
        }
        step[kStreams - 1] = s3;
        walk(text, kStreams * part, n, step[kStreams - 1], &reached);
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
