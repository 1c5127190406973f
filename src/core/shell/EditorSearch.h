#pragma once

#include "shell/PageEditor.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace keyloom::shell {

// The plain text search of the page editor, with the state that carries
// "Find Next" from one press to the next.
class EditorSearch {
public:
    void reset();

    // Searches `page` for `searchBoxText` from `start`, selects the
    // match in the editor and returns the position to continue from.
    std::int64_t findAndSelect(std::int64_t start, const std::string& searchBoxText, bool matchCase,
                               std::string_view page, PageEditor& editor);

    std::string searchText;
    std::string lastSearchText;
    std::int64_t nextPosition = 0;
};

} // namespace keyloom::shell
