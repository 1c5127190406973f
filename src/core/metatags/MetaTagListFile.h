#pragma once

#include "base/FileDialogRequest.h"
#include "metatags/MetaFields.h"

#include <string>
#include <string_view>

// META tag list files (".tag"): one "name:value" line per saved field, CR LF
// each, with every "," of a line written as "&coma&".
namespace keyloom::metatags {

// The file text for the marked fields whose trimmed text is not empty, in
// field order. No such field gives "".
std::string formatMetaTagList(const MetaFields& fields);

// Sets each marked field named in the file to its value ("&coma&" read as
// ","). Lines end at CR, CR LF or LF; only the first ":" separates name and
// value; a line without a name, or naming no field, is skipped; the last line
// of a name wins. Unmarked fields and fields the file does not name keep their
// text.
void applyMetaTagList(std::string_view fileBytes, MetaFields& fields);

// The open or save dialog for a list file.
base::FileDialogRequest metaTagListDialog(base::FileDialogRequest::Kind kind);

} // namespace keyloom::metatags
