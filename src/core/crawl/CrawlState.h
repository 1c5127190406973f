#pragma once
// A crawl's state kept between runs (--state FILE): the addresses still to
// fetch and those done, so that a second run goes on where the first stopped.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace keyloom::crawl {

// An address waiting to be fetched.
struct PendingFetch {
    std::string address;
    std::size_t depth = 0;
    std::string linkedFrom; // "" for a start address
    bool asset = false;     // only its status is asked for
};

struct CrawlState {
    std::vector<PendingFetch> frontier;
    std::vector<std::string> done; // pages and assets fetched
    std::size_t pagesDone = 0;     // of those, pages (they count towards --max-pages)
};

// The state as JSON, one address a line.
std::string stateText(const CrawlState& state);
// Reads a state back; none with `error` set when the text is no such state.
std::optional<CrawlState> parseState(const std::string& text, std::string& error);

} // namespace keyloom::crawl
