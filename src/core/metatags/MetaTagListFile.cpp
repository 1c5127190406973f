/*
 * Writes the marked fields as "name:value" lines and applies such lines back to the marked fields.
 * formatMetaTagList flattens line breaks and escapes commas, so that each value fits on one line.
 * applyMetaTagList cuts the bytes into lines and leaves each to applyLine, which splits it, checks
 * the mark and restores the commas.
 */
#include "metatags/MetaTagListFile.h"

#include "base/ByteText.h"

namespace keyloom::metatags {

namespace {

constexpr std::string_view kComma = ",";
constexpr std::string_view kEscapedComma = "&coma&";

// A line break read from a page would end the entry early and start another
// one: each becomes one space.
std::string onOneLine(std::string_view value)
{
    // Pairs go first, so "a\r\nb" becomes "a b" with one space; the loop below would make two of
    // them.
    std::string line = base::replaceAll(value, "\r\n", " ");
    for (char& c : line)
        if (c == '\r' || c == '\n')
            c = ' ';
    return line;
}

void applyLine(std::string_view line, MetaFields& fields)
{
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos || colon == 0)
        return;
    // The name is taken as it stands, so a space before the colon or another case finds no field.
    // "author:A:B" sets author to "A:B".
    const int field = fieldIndex(line.substr(0, colon));
    if (field < 0 || !fields.marked[static_cast<std::size_t>(field)])
        return;
    fields.setFieldText(field, base::replaceAll(line.substr(colon + 1), kEscapedComma, kComma));
}

} // namespace

std::string formatMetaTagList(const MetaFields& fields)
{
    std::string file;
    for (int i = 0; i < kFieldCount; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        if (!fields.marked[slot])
            continue;
        const std::string value = onOneLine(base::trimSpaces(fields.text[slot]));
        if (value.empty())
            continue;
        file += std::string(fieldInfo()[slot].name) + ":" + base::replaceAll(value, kComma, kEscapedComma);
        file += base::kCrLf;
    }
    return file;
}

void applyMetaTagList(std::string_view fileBytes, MetaFields& fields)
{
    std::size_t start = 0;
    while (start < fileBytes.size()) {
        std::size_t end = fileBytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = fileBytes.size();
        applyLine(fileBytes.substr(start, end - start), fields);
        // The first test also guards the case where end is the file size and there is no byte to
        // read. In "a:1\r\nb:2", end is 3 and the next line starts at 5. Without the pair test an
        // empty line would follow, which applyLine ignores.
        const bool crLf = end + 1 < fileBytes.size() && fileBytes[end] == '\r' && fileBytes[end + 1] == '\n';
        start = end + (crLf ? 2 : 1);
    }
}

base::FileDialogRequest metaTagListDialog(base::FileDialogRequest::Kind kind)
{
    base::FileDialogRequest request;
    request.kind = kind;
    request.filter = "Tag lists (*.tag)|*.tag|All files (*)|*|";
    request.filterIndex = 0;
    request.defaultExtension = ".tag";
    // The two checks exclude each other: opening needs an existing file, saving asks before
    // replacing one.
    request.fileMustExist = kind == base::FileDialogRequest::Kind::Open;
    request.overwritePrompt = kind == base::FileDialogRequest::Kind::Save;
    return request;
}

} // namespace keyloom::metatags
