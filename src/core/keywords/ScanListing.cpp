/*
 * Collects lines while tracking the greatest measured length, then either joins them between two
 * markers or pads them to that length for the report.
 */
#include "keywords/ScanListing.h"

#include "keywords/PageReport.h"

#include <algorithm>

namespace keyloom::keywords {

void ScanListing::add(std::string line)
{
    m_longest = std::max(m_longest, lengthOf(line));
    m_lines.push_back(std::move(line));
}

std::string ScanListing::joined(std::string_view before, std::string_view after) const
{
    std::size_t length = 0;
    for (const std::string& line : m_lines)
        length += before.size() + line.size() + after.size();
    std::string text;
    text.reserve(length);
    for (const std::string& line : m_lines) {
        text.append(before);
        text.append(line);
        text.append(after);
    }
    return text;
}

void ScanListing::reportTo(PageReport& report) const
{
    std::string padded;
    for (const std::string& line : m_lines) {
        padded.assign(line);
        // Cannot go below zero, as add measured each line with the same function. The shared
        // length gives all lines one indent, even where measured length and bytes differ.
        padded.append(m_longest - lengthOf(line), ' ');
        report.addCentred(padded, m_longest);
    }
}

} // namespace keyloom::keywords
