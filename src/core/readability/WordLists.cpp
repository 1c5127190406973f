#include "readability/WordLists.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace keyloom::readability {

namespace {

std::vector<std::string> splitWords(const std::string& line)
{
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

bool readLines(const std::string& file, std::vector<std::vector<std::string>>& lines)
{
    std::ifstream in(file);
    if (!in)
        return false;
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with('#'))
            continue;
        if (auto words = splitWords(line); !words.empty())
            lines.push_back(std::move(words));
    }
    return true;
}

} // namespace

bool PassiveWords::isParticiple(std::string_view word) const
{
    if (participles.contains(word))
        return true;
    for (const std::string& suffix : suffixes)
        if (word.size() > suffix.size() + 2 && word.ends_with(suffix))
            return prefixes.empty() || std::any_of(prefixes.begin(), prefixes.end(),
                                                   [&](const std::string& p) { return word.starts_with(p); });
    return false;
}

bool PassiveWords::isPassive(const std::vector<std::string>& words) const
{
    const auto aux =
        std::find_if(words.begin(), words.end(), [&](const std::string& w) { return auxiliaries.contains(w); });
    return aux != words.end() &&
           std::any_of(aux + 1, words.end(), [&](const std::string& w) { return isParticiple(w); });
}

bool TransitionWords::occursIn(const std::vector<std::string>& words) const
{
    for (auto at = words.begin(); at != words.end(); ++at) {
        const auto [first, last] = byFirstWord.equal_range(*at);
        for (auto candidate = first; candidate != last; ++candidate) {
            const auto& phrase = phrases[candidate->second];
            if (static_cast<std::size_t>(words.end() - at) >= phrase.size() &&
                std::equal(phrase.begin(), phrase.end(), at))
                return true;
        }
    }
    return false;
}

WordLists readWordLists(const std::string& folder, const std::string& language)
{
    WordLists lists;
    std::vector<std::vector<std::string>> passiveLines;
    const bool passiveRead = readLines(folder + "/passive-" + language + ".txt", passiveLines);
    for (auto& line : passiveLines) {
        const std::string kind = line.front();
        if (kind == "aux" || kind == "suffix" || kind == "prefix") {
            for (std::size_t i = 1; i < line.size(); ++i) {
                if (kind == "aux")
                    lists.passive.auxiliaries.insert(line[i]);
                else
                    (kind == "suffix" ? lists.passive.suffixes : lists.passive.prefixes).push_back(line[i]);
            }
        } else {
            for (auto& w : line)
                lists.passive.participles.insert(std::move(w));
        }
    }
    const bool transitionsRead = readLines(folder + "/transitions-" + language + ".txt", lists.transitions.phrases);
    for (std::size_t i = 0; i < lists.transitions.phrases.size(); ++i)
        lists.transitions.byFirstWord.emplace(lists.transitions.phrases[i].front(), i);
    lists.loaded = passiveRead && transitionsRead;
    return lists;
}

} // namespace keyloom::readability
