#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace keyloom::keywords {

class PageReport;

// One listing of a scan (match, title, density or word lines) with the length
// of its longest line, so that the report can start all its lines in one column.
class ScanListing {
public:
    using LengthOf = std::function<std::size_t(std::string_view)>;
    // Lines are measured by `lengthOf` (unset: in bytes).
    explicit ScanListing(LengthOf lengthOf = {}) : m_lengthOf(std::move(lengthOf)) {}

    void add(std::string line);

    const std::vector<std::string>& lines() const { return m_lines; }
    std::size_t longest() const { return m_longest; }

    // Every line between `before` and `after`, one after the other.
    std::string joined(std::string_view before, std::string_view after) const;

    // Every line padded with spaces to the longest, then centred.
    void reportTo(PageReport& report) const;

private:
    std::size_t lengthOf(std::string_view line) const { return m_lengthOf ? m_lengthOf(line) : line.size(); }

    LengthOf m_lengthOf;
    std::vector<std::string> m_lines;
    std::size_t m_longest = 0;
};

} // namespace keyloom::keywords
