#include "keywords/MultiSubstringCounter.h"

#include "base/WorkPool.h"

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
// A long text is cut into parts walked side by side on a pool, each part at
// least this long (below it a thread costs more than it saves).
constexpr std::size_t kShortestThreadPart = std::size_t{8} << 20;
constexpr std::size_t kMostThreads = 4;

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

// The state a walk from the text's start is in at `at`: the state the
// `context` bytes before it lead to from the root, as no pattern is longer than
// context + 1.
std::uint32_t MultiSubstringCounter::stateAt(std::string_view text, std::size_t at) const
{
    const std::size_t context = m_longestPattern > 0 ? m_longestPattern - 1 : 0;
    return walk(text, at - std::min(context, at), at, 0, nullptr);
}

// Tallies the marked states a walk of the whole text reaches in text[from, to).
void MultiSubstringCounter::tallyPart(std::string_view text, std::size_t from, std::size_t to,
                                      std::vector<std::int64_t>& reached) const
{
    const std::size_t length = to - from;
    if (length < kStreams * std::max(kShortestStream, 4 * m_longestPattern)) {
        walk(text, from, to, stateAt(text, from), &reached);
        return;
    }
    // Each byte step waits for the one before; four streams of the part walked
    // side by side keep four steps in flight.
    const std::size_t part = length / kStreams;
    std::array<const char*, kStreams> bytes{};
    for (std::size_t k = 0; k < kStreams; ++k)
        bytes[k] = text.data() + from + k * part;
    const std::uint32_t* steps = m_steps.data();
    std::int64_t* tally = reached.data();
    const auto advance = [&](std::uint32_t current, char c) {
        const std::uint32_t next = steps[(current & ~kMarked) + m_classOf[static_cast<unsigned char>(c)]];
        if (next & kMarked)
            ++tally[(next & ~kMarked) / m_classCount];
        return next;
    };
    // Four named steps, so that they stay in registers.
    std::uint32_t s0 = stateAt(text, from), s1 = stateAt(text, from + part), s2 = stateAt(text, from + 2 * part),
                  s3 = stateAt(text, from + 3 * part);
    for (std::size_t at = 0; at < part; ++at) {
        s0 = advance(s0, bytes[0][at]);
        s1 = advance(s1, bytes[1][at]);
        s2 = advance(s2, bytes[2][at]);
        s3 = advance(s3, bytes[3][at]);
    }
    walk(text, from + kStreams * part, to, s3, &reached);
}

std::vector<std::int64_t> MultiSubstringCounter::count(std::string_view text) const
{
    // Only states whose failure chain spells a pattern are tallied: the others
    // add to no count. Steps are kept as table offsets, the mark in the top bit.
    std::vector<std::int64_t> reached(m_failure.size(), 0);
    const std::size_t n = text.size();
    const std::size_t parts = base::WorkPool::partsFor(kMostThreads, n, kShortestThreadPart);
    if (parts <= 1) {
        tallyPart(text, 0, n, reached);
    } else {
        const std::size_t part = n / parts;
        std::vector<std::vector<std::int64_t>> tallies(parts - 1, std::vector<std::int64_t>(reached.size(), 0));
        base::WorkPool pool(static_cast<unsigned>(parts));
        pool.forEach(parts, [&](std::size_t t) {
            const std::size_t from = t * part, to = t + 1 == parts ? n : from + part;
            tallyPart(text, from, to, t == 0 ? reached : tallies[t - 1]);
        });
        for (const std::vector<std::int64_t>& tally : tallies)
            for (std::size_t state = 0; state < reached.size(); ++state)
                reached[state] += tally[state];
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
