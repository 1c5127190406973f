/*
 * Stores passages as word ranges and indexes them by kind and page offset, so that findings made
 * later can be linked to them.
 */
#include "readability/Passages.h"

#include <functional>

namespace keyloom::readability {

// Different words can share a key, since only the hash is kept.
std::uint64_t wordKey(std::string_view lowerWord) { return std::hash<std::string_view>{}(lowerWord); }

void PassageKeeper::keepWords(const std::vector<std::string>& words)
{
    if (m_kept)
        for (const std::string& word : words)
            m_kept->words.push_back(wordKey(word));
}

std::size_t PassageKeeper::add(PassageKind kind, std::size_t firstWord, std::size_t wordCount, std::size_t offset)
{
    if (!m_kept)
        return kNoPassage;
    m_kept->passages.push_back({kind, firstWord, wordCount, offset});
    const std::size_t index = m_kept->passages.size() - 1;
    // A second passage with the same kind and offset is stored too, but lookups keep giving the
    // first.
    m_index.try_emplace({kind, offset}, index);
    return index;
}

std::size_t PassageKeeper::find(PassageKind kind, std::size_t offset) const
{
    const auto found = m_index.find({kind, offset});
    return found == m_index.end() ? kNoPassage : found->second;
}

std::size_t PassageKeeper::first(PassageKind kind) const
{
    // Keys sort by kind, then offset; a kind without passages lands on a later kind or the end.
    const auto found = m_index.lower_bound({kind, 0});
    return found == m_index.end() || found->first.first != kind ? kNoPassage : found->second;
}

void PassageKeeper::linkFinding(std::size_t passage)
{
    if (m_kept)
        m_kept->ofFinding.push_back(passage);
}

} // namespace keyloom::readability
