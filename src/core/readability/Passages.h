#pragma once

// The passages of a page's text that readability points at (its long and
// passive sentences, its long paragraphs, the places of its findings), as
// ranges of the text's words, so that a view of the text can show them.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace keyloom::readability {

enum class PassageKind {
    LongSentence,      // more words than the sentence threshold
    PassiveSentence,   // in the passive voice
    LongParagraph,     // more words than the paragraph threshold
    SameStart,         // a run of sentences starting with the same word
    WithoutSubheading, // the words that run on without a subheading
};

struct Passage {
    PassageKind kind = PassageKind::LongSentence;
    std::size_t firstWord = 0; // in ReadablePassages::words
    std::size_t wordCount = 0;
    std::size_t offset = 0; // of its first character, in the UTF-8 page
};

inline constexpr std::size_t kNoPassage = static_cast<std::size_t>(-1);

// The key of a word in lower case, the same for the same word in one run of the program.
std::uint64_t wordKey(std::string_view lowerWord);

struct ReadablePassages {
    // Every word of the text in page order, headings included, as the key of
    // its lower case (a large page has millions of words).
    std::vector<std::uint64_t> words;
    // Every long sentence, passive sentence and long paragraph, then the
    // places of findings that are none of these.
    std::vector<Passage> passages;
    // Per finding of the readability, the passage it speaks of or kNoPassage.
    std::vector<std::size_t> ofFinding;

    bool empty() const { return words.empty(); }
};

// Fills a ReadablePassages as the analysis goes (or does nothing without one).
class PassageKeeper {
public:
    explicit PassageKeeper(ReadablePassages* kept) : m_kept(kept) {}
    bool keeping() const { return m_kept != nullptr; }

    // The next words of the text, in page order.
    void keepWords(const std::vector<std::string>& words);
    // The passage's index, or kNoPassage when nothing is kept.
    std::size_t add(PassageKind kind, std::size_t firstWord, std::size_t wordCount, std::size_t offset);
    // The passage of this kind that starts at `offset`, or kNoPassage.
    std::size_t find(PassageKind kind, std::size_t offset) const;
    // The first passage of this kind in page order, or kNoPassage.
    std::size_t first(PassageKind kind) const;
    // The next finding speaks of `passage` (or of none).
    void linkFinding(std::size_t passage);

private:
    ReadablePassages* m_kept;
    std::map<std::pair<PassageKind, std::size_t>, std::size_t> m_index; // by kind and page offset
};

} // namespace keyloom::readability
