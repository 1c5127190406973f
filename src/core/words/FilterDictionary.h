#pragma once

#include "base/FileIO.h"
#include "base/Progress.h"
#include "words/FilterLookup.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace keyloom::words {

// The words to ignore when counting. The user edits them as free text in the
// box; a resort turns that text into the word array (lower case, sorted by
// byte value, no doubles, no empty words), writes the array back into the box
// one word per CR LF line and indexes where each first character's words lie.
class FilterDictionary {
public:
    std::vector<std::string> filterWords;
    std::array<std::int32_t, 256> rangeStart = emptyRange();
    std::array<std::int32_t, 256> rangeEnd = emptyRange();
    std::string boxText; // the editable box text

    // Empties the array, loads the standard dictionary file into the box and
    // resorts. A missing file leaves the box as it was. Cancelled during the
    // resort: the array is empty and the box holds the file's words, unsorted.
    void loadStandard(const std::string& standardDictionaryFile, base::Progress& progress = base::noProgress());

    // Records `file` as the default dictionary setting, loads it in place of the
    // box text and resorts. Cancelled during the resort: the setting and the box
    // are already changed, the array is as it was.
    void loadDefault(const std::string& file, std::string& defaultSetting,
                     base::Progress& progress = base::noProgress());

    // Appends every field of the file followed by CR LF to `startText` and puts
    // the result in the box. False, with the box unchanged, when the name is
    // empty or the file is missing or unreadable.
    bool loadFile(const std::string& file, const std::string& startText);

    // Writes the box text and one more CR LF. False when nothing was written
    // (an empty name or a failed write, which leaves the old file as it was).
    bool saveFile(const std::string& file, const base::FileWriter& writer) const;

    // Rebuilds the array from the box and writes it back. Reports how much of
    // the box text it has read every few thousand bytes and once at the end.
    // Cancelled (base::Cancelled thrown): the array, the ranges and the box are
    // exactly as they were.
    void resort(base::Progress& progress = base::noProgress());

    void addWord(std::string word);
    void sortWords();
    void removeDoubles();
    void buildFirstByteRanges(std::int64_t lastIndex);
    void writeWordsToBox();

    FilterLookup makeLookup() const { return FilterLookup(filterWords); }

private:
    static std::array<std::int32_t, 256> emptyRange();
};

} // namespace keyloom::words
