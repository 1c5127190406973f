#pragma once

#include "base/Platform.h"

#include <cstdint>
#include <string>

namespace keyloom::shell {

// The generic file choosers of the dictionary, body and report commands: the
// chosen path, or "" when the user cancelled. The index is taken by value.
std::string chooseFileToLoad(base::Platform& platform, const std::string& filter, std::int32_t index,
                             const std::string& extension);
std::string chooseFileToSave(base::Platform& platform, const std::string& name, const std::string& filter,
                             std::int32_t index, const std::string& extension);

// The one-pair filter of text files: "(*.txt)|*.txt|".
inline const std::string kTextFileFilter = "(*.txt)|*.txt|";

} // namespace keyloom::shell
