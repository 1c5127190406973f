// The META tag list reader on any bytes, into marked fields; saving what was
// loaded and loading it again gives the same fields.
#include "metatags/MetaFields.h"
#include "metatags/MetaTagListFile.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    keyloom::metatags::MetaFields fields;
    fields.markAll();
    keyloom::metatags::applyMetaTagList(bytes, fields);

    keyloom::metatags::MetaFields again;
    again.markAll();
    keyloom::metatags::applyMetaTagList(keyloom::metatags::formatMetaTagList(fields), again);
    keyloom::metatags::MetaFields third;
    third.markAll();
    keyloom::metatags::applyMetaTagList(keyloom::metatags::formatMetaTagList(again), third);
    if (third.text != again.text)
        std::abort();
    return 0;
}
