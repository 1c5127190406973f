#pragma once

#include <string>
#include <string_view>

namespace keyloom::cli {

// Replaces `path` with `bytes` through a temporary file in the same folder, so
// that a failed write leaves the old file as it was. False on failure.
bool replaceFile(const std::string& path, std::string_view bytes);

} // namespace keyloom::cli
