// The tag list reader on any bytes, into every field; saving what was loaded
// and loading it again gives the same fields.
#include "metatags/FieldTable.h"
#include "metatags/MetaTagListFile.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Texts = std::array<std::string, keyloom::metatags::kAllFieldCount>;

// Each field's text once the lines are applied in order (the last line of a name wins).
Texts applied(const std::string& file)
{
    Texts texts;
    for (keyloom::metatags::FieldText& line : keyloom::metatags::readFieldList(file))
        texts[keyloom::metatags::tablePosition(line.field)] = std::move(line.text);
    return texts;
}

std::string saved(const Texts& texts)
{
    std::vector<keyloom::metatags::FieldText> fields;
    for (const keyloom::metatags::Field& field : keyloom::metatags::fieldTable())
        fields.push_back({field.id, texts[keyloom::metatags::tablePosition(field.id)]});
    return keyloom::metatags::formatFieldList(fields);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const Texts again = applied(saved(applied(bytes)));
    const Texts third = applied(saved(again));
    if (third != again)
        std::abort();
    return 0;
}
