#pragma once

#include "headtags/HeadTagReader.h"
#include "headtags/HeadTagWriter.h"

#include <array>
#include <string>
#include <string_view>

namespace keyloom::headtags {

// The texts and marks of the head fields, and what the page held when they
// were last filled from it: only a field whose text differs is written back.
class HeadFields {
public:
    std::array<std::string, kHeadFieldCount> text;
    std::array<bool, kHeadFieldCount> marked{};

    // Every field (and what the page holds) from the page's tags, read in the
    // page's encoding as its analysis found it.
    void fillFromPage(std::string_view page, const text::Encoding& encoding);
    // After a rebuild: the page now holds what it holds; the texts stay.
    void pageRewritten(std::string_view page, const text::Encoding& encoding);
    // The page with the edited fields written in (see applyHeadEdits).
    std::string applyEdits(std::string_view page, const text::Encoding& encoding, std::size_t insertAt) const
    {
        return applyHeadEdits(page, encoding, insertAt, edits());
    }
    // Why applyEdits would leave the charset declaration as it is; "" when it would not.
    std::string editsProblem(std::string_view page, const text::Encoding& encoding) const
    {
        return headEditsProblem(page, encoding, edits());
    }
    void setFieldText(std::size_t field, std::string value) { text.at(field) = std::move(value); }

    HeadEdits edits() const;
    // What the user should know about a field: it edits the first of several
    // tags, or (the language) the page has no html tag to hold it. "" when nothing.
    std::string noteFor(std::size_t field) const;
    bool edited() const;
    const HeadTagScan& scan() const { return m_scan; }

    void clearAll() { text.fill(std::string()); }

private:
    HeadTagScan m_scan;
    std::array<std::string, kHeadFieldCount> m_pageValues;
};

} // namespace keyloom::headtags
