/*
 * Answers questions about schema.org types from two tables built into the program: one of types
 * with their parents, one of required properties. Callers first reduce a written type to its bare
 * name with schemaTypeName, then test it with isSchemaType. An unknown name goes to
 * nearestSchemaType for a suggestion, a known one to requiredProperties, which climbs the parent
 * links until a type has requirements. Nothing here changes after start, so calls do not affect
 * each other.
 */
#include "audit/SchemaVocabulary.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>

namespace keyloom::audit {

namespace {

// One link from a type to a parent. A type with several parents has several rows, and an empty
// parent adds no link.
struct TypeRow {
    std::string_view type;
    std::string_view parent;
};

// One requirement of a type. Several rows for the same type must all be met.
struct RequiredRow {
    std::string_view type;
    std::string_view properties; // alternatives separated by '|'
};

// Must stay sorted by type in byte order, since the lookups are binary searches; a row out of
// place could make known types seem unknown.
constexpr TypeRow typeRows[] = {
#include "SchemaOrgTypes.inc"
};

constexpr RequiredRow requiredRows[] = {
#include "SchemaOrgRequired.inc"
};

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Edit distance with a swap of two neighbours as one edit, letter case ignored.
std::size_t editDistance(std::string_view a, std::string_view b)
{
    // d[i][j] is the distance between the first i characters of a and the first j of b.
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i)
        d[i][0] = i;
    for (std::size_t j = 0; j <= b.size(); ++j)
        d[0][j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i)
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t cost = lower(a[i - 1]) == lower(b[j - 1]) ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
            // "Prodcut" and "Product" differ by a crossed pair, so the distance is 1 here instead
            // of the 2 that two replacements would cost.
            if (i > 1 && j > 1 && lower(a[i - 1]) == lower(b[j - 2]) && lower(a[i - 2]) == lower(b[j - 1]))
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    return d[a.size()][b.size()];
}

std::vector<std::string_view> parentsOf(std::string_view type)
{
    std::vector<std::string_view> parents;
    const auto range = std::equal_range(std::begin(typeRows), std::end(typeRows), TypeRow{type, {}},
                                        [](const TypeRow& x, const TypeRow& y) { return x.type < y.type; });
    for (auto row = range.first; row != range.second; ++row)
        if (!row->parent.empty())
            parents.push_back(row->parent);
    return parents;
}

std::vector<std::vector<std::string>> ownRequired(std::string_view type)
{
    std::vector<std::vector<std::string>> required;
    for (const RequiredRow& row : requiredRows) {
        if (row.type != type)
            continue;
        std::vector<std::string> alternatives;
        std::size_t start = 0;
        for (;;) {
            const std::size_t bar = row.properties.find('|', start);
            // For "offers|review" the bar is at 6 and the next start is 7. After the last bar the
            // length is huge, and substr cuts it to what remains.
            alternatives.emplace_back(row.properties.substr(start, bar - start));
            if (bar == std::string_view::npos)
                break;
            start = bar + 1;
        }
        required.push_back(std::move(alternatives));
    }
    return required;
}

} // namespace

std::string schemaTypeName(std::string_view type, bool bareNamesAreSchema)
{
    for (std::string_view prefix : {"https://schema.org/", "http://schema.org/", "schema:"})
        if (type.starts_with(prefix)) {
            std::string_view name = type.substr(prefix.size());
            while (name.ends_with('/'))
                name.remove_suffix(1);
            return std::string(name);
        }
    const bool otherVocabulary = type.find(':') != std::string_view::npos || type.find('/') != std::string_view::npos;
    return bareNamesAreSchema && !otherVocabulary ? std::string(type) : std::string();
}

bool isSchemaType(std::string_view name)
{
    // Letter case counts, so "product" is unknown here and nearestSchemaType then offers
    // "Product".
    return std::binary_search(std::begin(typeRows), std::end(typeRows), TypeRow{name, {}},
                              [](const TypeRow& x, const TypeRow& y) { return x.type < y.type; });
}

std::string nearestSchemaType(std::string_view name)
{
    if (name.size() > 64)
        return {};
    // Names under five characters may differ by one edit, since two would change half or more of
    // them.
    const std::size_t allowed = name.size() < 5 ? 1 : 2;
    std::string_view best;
    std::size_t bestDistance = allowed + 1;
    for (const TypeRow& row : typeRows) {
        const std::size_t lengthGap =
            row.type.size() > name.size() ? row.type.size() - name.size() : name.size() - row.type.size();
        // The distance is at least the gap in length, so the skip loses no match. The second test
        // passes over further rows of the type already chosen.
        if (lengthGap > allowed || row.type == best)
            continue;
        const std::size_t distance = editDistance(name, row.type);
        // On a tie the type earlier in the table stays.
        if (distance < bestDistance) {
            best = row.type;
            bestDistance = distance;
        }
    }
    return std::string(best);
}

std::vector<std::vector<std::string>> requiredProperties(std::string_view type)
{
    // Breadth first up the hierarchy: the nearest parent with rows gives them.
    std::vector<std::string_view> level{type};
    // Parents can share an ancestor; each type is visited once, which also ends the loop if the
    // links form a circle.
    std::set<std::string_view> seen{type};
    while (!level.empty()) {
        // A type's own rows replace its parents' and are not merged with them. Within a level, the
        // first type with rows wins.
        for (std::string_view candidate : level)
            if (auto required = ownRequired(candidate); !required.empty())
                return required;
        std::vector<std::string_view> next;
        for (std::string_view candidate : level)
            for (std::string_view parent : parentsOf(candidate))
                if (seen.insert(parent).second)
                    next.push_back(parent);
        level = std::move(next);
    }
    return {};
}

} // namespace keyloom::audit
