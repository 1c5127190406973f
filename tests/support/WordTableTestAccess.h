#pragma once

#include "words/WordTable.h"

#include <utility>

namespace keyloom::testing {

// The settings a count leaves for the Add_ functions, set without a count:
// only tests call those functions outside one.
struct WordTableTestAccess {
    static void setForceCase(words::WordTable& table, bool on) { table.m_forceCase = on; }
    static void setIgnoreAlphaNumeric(words::WordTable& table, bool on) { table.m_ignoreAlphaNumeric = on; }
    static void setFilterLookup(words::WordTable& table, words::FilterLookup filters)
    {
        table.m_filters = std::move(filters);
    }
};

} // namespace keyloom::testing
