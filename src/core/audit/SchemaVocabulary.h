#pragma once

// The schema.org type names and the properties search engines require on the
// common types, from the tables in data/audit.

#include <string>
#include <string_view>
#include <vector>

namespace keyloom::audit {

// A type name of a schema.org address or prefixed name ("https://schema.org/Product",
// "schema:Product", "Product"), or "" when it names another vocabulary.
std::string schemaTypeName(std::string_view type, bool bareNamesAreSchema);

bool isSchemaType(std::string_view name);

// The type name closest to a misspelt one ("Prodcut" -> "Product", "product" ->
// "Product"), or "" when none is close.
std::string nearestSchemaType(std::string_view name);

// The properties a type requires, each as its alternatives ({"offers", "review",
// "aggregateRating"}: one of them); the nearest parent type's when it has none of its own.
std::vector<std::vector<std::string>> requiredProperties(std::string_view type);

} // namespace keyloom::audit
