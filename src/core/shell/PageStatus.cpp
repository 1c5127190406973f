/*
 * Works out small facts about a page for display: which line ends it uses, counts with digit
 * groups, and how many words hold bytes outside ASCII. The functions are independent of one
 * another and keep no state between calls. Text comes in as views that are only read, and the line
 * end search is the one that reports progress.
 */
#include "shell/PageStatus.h"

#include "words/WordCutter.h"

#include <algorithm>

#include <cstring>

namespace keyloom::shell {

namespace {

// The position of the next `byte` at or after `from`, or `size`.
std::size_t nextByte(std::string_view bytes, std::size_t from, char byte)
{
    // An empty view may have a null data pointer, which memchr must not be given, so the end is
    // answered here.
    if (from >= bytes.size())
        return bytes.size();
    const void* found = std::memchr(bytes.data() + from, byte, bytes.size() - from);
    return found ? static_cast<std::size_t>(static_cast<const char*>(found) - bytes.data()) : bytes.size();
}

} // namespace

// Jumps from line end to line end (memchr finds each), so the bytes between
// them cost no comparison of their own.
LineEnds findLineEnds(std::string_view bytes, base::Progress& progress)
{
    constexpr std::size_t kBytesBetweenReports = 8 << 20;
    bool crLf = false;
    bool lf = false;
    bool cr = false;
    const std::size_t size = bytes.size();
    std::size_t nextReport = 0;
    std::size_t nextCr = nextByte(bytes, 0, '\r');
    std::size_t nextLf = nextByte(bytes, 0, '\n');
    while (true) {
        const std::size_t at = nextCr < nextLf ? nextCr : nextLf;
        // Catches up on every 8 MiB mark passed by the last jump. At the end `at` equals `size`,
        // so the remaining marks are reported too; an empty page reports nothing.
        while (nextReport <= at && nextReport < size) {
            progress.step(static_cast<std::int64_t>(nextReport), static_cast<std::int64_t>(size));
            nextReport += kBytesBetweenReports;
        }
        if (at >= size)
            break;
        std::size_t after = at + 1;
        if (bytes[at] == '\n') {
            lf = true;
        } else if (after < size && bytes[after] == '\n') {
            crLf = true;
            // A CR LF pair is one line end. Stepping over its LF makes the refresh below drop that
            // LF, which would otherwise count as a lone one and turn the page into Mixed.
            ++after;
        } else {
            cr = true;
        }
        if (crLf + lf + cr > 1)
            return LineEnds::Mixed;
        // Only a position already passed is searched again, so a page without any CR is scanned
        // for it just once.
        if (nextCr < after)
            nextCr = nextByte(bytes, after, '\r');
        if (nextLf < after)
            nextLf = nextByte(bytes, after, '\n');
    }
    return crLf ? LineEnds::CrLf : lf ? LineEnds::Lf : cr ? LineEnds::Cr : LineEnds::None;
}

std::string_view lineEndsName(LineEnds lineEnds)
{
    switch (lineEnds) {
    case LineEnds::None:
        return "no line ends";
    case LineEnds::CrLf:
        return "CR LF";
    case LineEnds::Lf:
        return "LF";
    case LineEnds::Cr:
        return "CR";
    case LineEnds::Mixed:
        return "mixed line ends";
    }
    return "";
}

std::string groupedNumber(std::int64_t number)
{
    const std::string digits = std::to_string(number < 0 ? -number : number);
    std::string grouped = number < 0 ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits left form whole groups: in 12345 that is at i = 2 with
        // three left, giving 12,345. Testing i > 0 keeps 123 from starting with one.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += ',';
        grouped += digits[i];
    }
    return grouped;
}

std::int64_t countWordsOutsideAscii(std::string_view body, std::string_view delimiters)
{
    words::CharTables chars;
    chars.setDelimiters(std::string(delimiters));
    std::int64_t count = 0;
    words::WordCutter(chars).forEachWord(body, [&count](std::string_view word, std::uint8_t kinds) {
        if ((kinds & words::WordCutter::kNotLetter) != 0 &&
            std::any_of(word.begin(), word.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
            ++count;
    });
    return count;
}

} // namespace keyloom::shell
