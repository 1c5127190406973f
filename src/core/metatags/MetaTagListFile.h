#pragma once

#include "base/FileDialogRequest.h"
#include "metatags/FieldTable.h"

#include <string>
#include <string_view>
#include <vector>

// Tag list files (".tag"): one "name:value" line per saved field, CR LF each,
// under the field's list name, with every "," of a value written as "&coma&".
// Older lists hold classic lines only; older versions skip the head lines as
// names they do not know.
namespace keyloom::metatags {

// The file text for the given fields (the marked ones, in table order): each
// text trimmed of spaces, its line breaks written as spaces so that the rest
// of a value cannot be read back as a line of its own; an empty text is left
// out. No field gives "".
std::string formatFieldList(const std::vector<FieldText>& fields);

// Every line of the file that names a field, in file order, "&coma&" read as
// ",". Lines end at CR, CR LF or LF; only the first ":" separates name and
// value, so "og:title:x" names no field; the value is not trimmed. Applied in
// order, the last line of a name wins.
std::vector<FieldText> readFieldList(std::string_view fileBytes);

// The open or save dialog for a list file.
base::FileDialogRequest metaTagListDialog(base::FileDialogRequest::Kind kind);

} // namespace keyloom::metatags
