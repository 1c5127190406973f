/*
 * Turns a language's passive and transition text files into word sets and an index for quick
 * lookup. Both files are split into lines of words: the first word of a passive line decides where
 * the rest goes, while a transition line is kept whole as a phrase. sharedWordLists keeps one
 * result for each pair of folder and language, behind a mutex.
 */
#include "readability/WordLists.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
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
        // Only a # in the first column marks a comment. Blank lines are dropped below, so each
        // stored line has a front().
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
    // At least three bytes must stand before the suffix: with "ed", "asked" (5 > 4) can pass and
    // "used" (4 > 4) cannot. Where prefixes are listed, the word must also start with one of them.
    for (const std::string& suffix : suffixes)
        if (word.size() > suffix.size() + 2 && word.ends_with(suffix))
            return prefixes.empty() || std::any_of(prefixes.begin(), prefixes.end(),
                                                   [&](const std::string& p) { return word.starts_with(p); });
    return false;
}

std::span<const std::size_t> TransitionWords::startingWith(std::string_view word) const
{
    const auto found = byFirstWord.find(word);
    return found == byFirstWord.end() ? std::span<const std::size_t>{} : std::span<const std::size_t>(found->second);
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
            // Without a leading keyword, the first word is itself a participle, so the whole line
            // is taken.
            for (auto& w : line)
                lists.passive.participles.insert(std::move(w));
        }
    }
    const bool transitionsRead = readLines(folder + "/transitions-" + language + ".txt", lists.transitions.phrases);
    // Stores positions in phrases, so phrases must not be reordered or shortened afterwards.
    for (std::size_t i = 0; i < lists.transitions.phrases.size(); ++i)
        lists.transitions.byFirstWord[lists.transitions.phrases[i].front()].push_back(i);
    lists.loaded = passiveRead && transitionsRead;
    return lists;
}

const WordLists& sharedWordLists(const std::string& folder, const std::string& language)
{
    static std::mutex mutex;
    // Never destroyed: the lists stay until the process ends, with no work at its exit.
    static auto* lists = new std::map<std::pair<std::string, std::string>, std::unique_ptr<const WordLists>>;
    const std::lock_guard lock(mutex);
    // The first request creates an empty entry, filled while the lock is held, so a second thread
    // waits instead of reading the files again. Entries are never removed, which keeps the
    // returned references valid.
    auto& found = (*lists)[{folder, language}];
    if (!found)
        found = std::make_unique<const WordLists>(readWordLists(folder, language));
    return *found;
}

} // namespace keyloom::readability
