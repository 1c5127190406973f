/*
 * Adds the flags command, which walks the flag options and prints each one that has a set name as
 * NAME=default, then its caption and effect.
 */
#include "commands/Commands.h"

#include "base/OptionRegistry.h"

namespace keyloom::cli {

void registerFlagsCommand(CommandLine& line)
{
    line.addCommand("flags", "list every --set NAME with its caption, default and effect",
                    [](const CliContext& context) {
                        for (const base::Option* option : base::flagOptions()) {
                            // An option without a set name has nothing to show as NAME and is left
                            // out.
                            if (option->setName.empty())
                                continue;
                            context.out << option->setName << '=' << (option->defaultFlag() ? 1 : 0) << "\n    \""
                                        << option->caption << "\": " << option->effect;
                            // Where the key is the name itself, saying so tells nothing.
                            const std::string_view key = option->preferences.key;
                            // An empty key prints no note either.
                            if (!key.empty() && key != option->setName)
                                context.out << " (preferences key " << key << ')';
                            context.out << '\n';
                        }
                        // Buffered output may fail only here, so the stream is tested after the
                        // flush.
                        context.out.flush();
                        return context.out ? kDone : kFileError;
                    });
}

} // namespace keyloom::cli
