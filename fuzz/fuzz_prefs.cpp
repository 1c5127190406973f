// The preferences reader on any bytes; what it read must survive a write and
// a second read unchanged.
#include "base/OptionFlags.h"
#include "shell/Preferences.h"
#include "shell/QuickLoadList.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    keyloom::base::OptionFlags flags;
    keyloom::shell::QuickLoadList quickLoad;
    keyloom::shell::readPreferencesText(bytes, flags, quickLoad);
    if (quickLoad.entryCount < 0 || quickLoad.entryCount > 5)
        std::abort();

    const std::string written = keyloom::shell::preferencesText(flags, quickLoad);
    keyloom::base::OptionFlags again;
    keyloom::shell::QuickLoadList quickAgain;
    keyloom::shell::readPreferencesText(written, again, quickAgain);
    if (keyloom::shell::preferencesText(again, quickAgain) != written)
        std::abort();
    return 0;
}
