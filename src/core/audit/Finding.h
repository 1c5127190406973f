#pragma once

// One thing the audit found on a page: a stable code, how much it matters,
// what it is, where it is and how to mend it.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace keyloom::audit {

// How much a finding matters, least first: a greater value is more severe.
enum class Severity { Notice, Warning, Error };

std::string_view severityName(Severity severity);
std::optional<Severity> severityFromName(std::string_view name);

struct Finding {
    std::string code;
    Severity severity = Severity::Notice;
    std::string message;
    std::size_t offset = 0; // byte offset in the page
    std::size_t line = 1;   // from 1
    std::size_t column = 1; // from 1, in characters
    std::string hint;
};

// The audit's order of a page's findings: by offset, and at one offset in the
// order they were found.
void sortFindings(std::vector<Finding>& findings);
// Adds `found` to `into` and puts them all in the audit's order: at one offset,
// those `into` held come first.
void mergeFindings(std::vector<Finding>& into, const std::vector<Finding>& found);

} // namespace keyloom::audit
