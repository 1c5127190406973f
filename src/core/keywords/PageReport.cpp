/*
 * Composes the report in one growing string. Centring and titles work out an indent from the width
 * of kRule and then go through reportIndented, which ends in addLine, so the line ending is
 * written in one place.
 */
#include "keywords/PageReport.h"

namespace keyloom::keywords {

namespace {
constexpr std::size_t kInitialCapacity = 100000;
}

void PageReport::reset()
{
    m_text.clear();
    m_text.reserve(kInitialCapacity);
}

void PageReport::addLine(std::string_view text)
{
    m_text.append(text);
    m_text.append("\r\n");
}

void PageReport::addCentred(std::string_view text) { reportIndented(indentFor(text.size()), text); }

void PageReport::addCentred(std::string_view text, std::size_t shownLength)
{
    reportIndented(indentFor(shownLength), text);
}

void PageReport::addTitle(std::string_view text)
{
    // Computed once from the title, so the underline starts in the same column.
    const std::int64_t indent = indentFor(text.size());
    reportIndented(indent, text);
    reportIndented(indent, std::string(text.size(), '='));
}

void PageReport::addSectionBreak(std::string_view text)
{
    addLine(kRule);
    addCentred(text);
    addLine(kRule);
}

std::int64_t PageReport::indentFor(std::size_t length)
{
    // Twice the exact value, so that halves stay whole numbers.
    const std::int64_t twice = static_cast<std::int64_t>(kRule.size()) - static_cast<std::int64_t>(length);
    if (twice <= 0)
        return 0;
    const std::int64_t whole = twice / 2;
    if (twice % 2 == 0)
        return whole;
    // An odd difference leaves a half, which goes to the even neighbour: length 5 gives 34.5 and
    // so 34, length 3 gives 35.5 and so 36.
    return whole % 2 == 0 ? whole : whole + 1;
}

void PageReport::reportIndented(std::int64_t indent, std::string_view text)
{
    m_text.append(static_cast<std::size_t>(indent), ' ');
    addLine(text);
}

} // namespace keyloom::keywords
