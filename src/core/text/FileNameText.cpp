#include "text/FileNameText.h"

#include "text/Conversion.h"

namespace keyloom::text {

std::string fileNameToUtf8(std::string_view name)
{
    return isValidUtf8(name) ? std::string(name) : toUtf8(name, Encoding::windows1252());
}

} // namespace keyloom::text
