#pragma once

#include "base/Progress.h"
#include "text/Detection.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace keyloom::shell {

// How the page ends its lines, found when it was loaded.
enum class LineEnds { None, CrLf, Lf, Cr, Mixed };

// Reports its way through the bytes (it reads all of them unless it finds mixed ends).
LineEnds findLineEnds(std::string_view bytes, base::Progress& progress = base::noProgress());
std::string_view lineEndsName(LineEnds lineEnds);

// A count with a comma between each group of three digits: 12,345.
std::string groupedNumber(std::int64_t number);

// The words of `body`, cut at `delimiters` as the word count cuts them, that
// hold a byte outside ASCII (an accented or non-Latin letter). With Unicode
// Words off and Word Match Ignore Alpha Numeric on, none of them is counted.
std::int64_t countWordsOutsideAscii(std::string_view body, std::string_view delimiters);

// What the status bar says about the page besides its size.
struct PageStatus {
    LineEnds lineEnds = LineEnds::None;
    bool edited = false;      // a field was changed or the page rebuilt since the last load or save
    std::string lastSave;     // "Saved 12,345 bytes to ...", or why the last save failed
    text::Detection encoding; // the page's character set and where it was read from

    // The character set the page is held, shown, rebuilt and audited in.
    const text::Encoding& pageEncoding() const { return encoding.encoding; }
    // The page or a field changed when `changed` holds; an edit is never undone here.
    void noteEdit(bool changed = true) { edited = edited || changed; }
};

} // namespace keyloom::shell
