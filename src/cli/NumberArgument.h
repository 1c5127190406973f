#pragma once

#include <CLI/CLI.hpp>

#include <cstdint>
#include <optional>

namespace keyloom::cli {

// Accepts a whole number from `low` to `high` (no upper bound when `high` is
// nullopt); anything else is refused with the range in words.
CLI::Validator wholeNumber(std::int64_t low, std::optional<std::int64_t> high);

} // namespace keyloom::cli
