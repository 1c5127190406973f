#pragma once

// The body's readable text in blocks (paragraphs, list items, headings, ...),
// each with where it starts in the page. Text inside nav, header, footer,
// script, style and template is left out, as the word count leaves it out.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace keyloom::audit {
class PageTree;
}

namespace keyloom::readability {

struct TextBlock {
    std::string text;       // UTF-8, white space runs as one space
    std::size_t offset = 0; // of its first character, in the UTF-8 page
    bool heading = false;   // h1 to h6
};

std::vector<TextBlock> readableBlocks(std::string_view utf8Page);
// The same from a parse already made (the audit's): offsets count the bytes of the page it parsed.
std::vector<TextBlock> readableBlocks(const audit::PageTree& tree);

} // namespace keyloom::readability
