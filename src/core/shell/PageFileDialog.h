#pragma once

#include "base/FileDialogRequest.h"
#include "base/OptionFlags.h"

#include <cstdint>
#include <string>

namespace keyloom::shell {

// The filters of the page open and save dialogs: web pages of either
// extension first, then text files, then every file.
inline const std::string kPageFileFilter = "Web pages (*.html *.htm)|*.html;*.htm|Text files (*.txt)|*.txt|"
                                           "All files (*)|*|";

// The page dialogs and the file type the preferences keep. The stored index
// names a file type, as preferences files have always held it: 1 .html,
// 2 .htm, 3 .txt, 4 all files; -1 after a cancelled open dialog and 0 after a
// cancelled save dialog. Both web-page types open the dialog on the web pages
// filter, so that neither extension is hidden.
base::FileDialogRequest pageFileRequest(base::FileDialogRequest::Kind kind, const std::string& fileName,
                                        const base::OptionFlags& flags);

// The file-type index to store once a page dialog is closed.
std::int32_t fileTypeIndexAfter(const base::FileDialogResult& result, const base::OptionFlags& flags);

} // namespace keyloom::shell
