/*
 * Turns field texts into list lines and reads such lines back. Writing puts a value on one line,
 * drops it if nothing is left, and only then escapes its commas. Reading cuts at line ends, looks
 * up the name before the first colon and undoes the escape; a line without a colon or with an
 * unknown name is skipped.
 */
#include "metatags/MetaTagListFile.h"

#include "base/ByteText.h"

namespace keyloom::metatags {

namespace {

constexpr std::string_view kComma = ",";
constexpr std::string_view kEscapedComma = "&coma&";

std::string onOneLine(std::string_view value)
{
    // The pair goes first so that it becomes one space: "a\r\nb" gives "a b", where the loop alone
    // would give two spaces.
    std::string line = base::replaceAll(value, "\r\n", " ");
    for (char& c : line)
        if (c == '\r' || c == '\n')
            c = ' ';
    return line;
}

} // namespace

std::string formatFieldList(const std::vector<FieldText>& fields)
{
    std::string file;
    for (const FieldText& field : fields) {
        const std::string value = onOneLine(base::trimSpaces(field.text));
        if (value.empty())
            continue;
        file += std::string(fieldOf(field.field).listName) + ":" + base::replaceAll(value, kComma, kEscapedComma);
        file += base::kCrLf;
    }
    return file;
}

std::vector<FieldText> readFieldList(std::string_view fileBytes)
{
    std::vector<FieldText> fields;
    std::size_t start = 0;
    while (start < fileBytes.size()) {
        std::size_t end = fileBytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = fileBytes.size();
        const std::string_view line = fileBytes.substr(start, end - start);
        const std::size_t colon = line.find(':');
        if (colon != std::string_view::npos)
            if (const std::optional<FieldId> field = fieldListedAs(line.substr(0, colon)))
                fields.push_back({*field, base::replaceAll(line.substr(colon + 1), kEscapedComma, kComma)});
        // A last line without a line end has end at the size; the length test then keeps
        // fileBytes[end] unread, and start moves past the size. In "a:1\r\nb:2" end is 3 and the
        // next start 5.
        const bool crLf = end + 1 < fileBytes.size() && fileBytes[end] == '\r' && fileBytes[end + 1] == '\n';
        start = end + (crLf ? 2 : 1);
    }
    return fields;
}

base::FileDialogRequest metaTagListDialog(base::FileDialogRequest::Kind kind)
{
    base::FileDialogRequest request;
    request.kind = kind;
    request.filter = "Tag lists (*.tag)|*.tag|All files (*)|*|";
    request.filterIndex = 0;
    request.defaultExtension = ".tag";
    request.fileMustExist = kind == base::FileDialogRequest::Kind::Open;
    request.overwritePrompt = kind == base::FileDialogRequest::Kind::Save;
    return request;
}

} // namespace keyloom::metatags
