#pragma once

#include "shell/PageEditor.h"

#include <cstdint>
#include <string>

namespace keyloom::shell {

// The plain text search of the page editor, with the state that carries
// "Find Next" from one press to the next.
class EditorSearch {
public:
    void reset();

    // Searches `page` for `searchBoxText` from 1-based `start`, selects the
    // match in the editor and returns the position to continue from.
    std::int64_t HtmlEdit_Search_For_String(std::int64_t start, const std::string& searchBoxText, bool matchCase,
                                            const std::string& page, PageEditor& editor);

    std::string Html_Search_Text;
    std::string Html_Last_Search_Text;
    std::int64_t Html_Search_Next_Position = 1;
};

} // namespace keyloom::shell
