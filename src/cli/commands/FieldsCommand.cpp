/*
 * Adds the fields command, which writes one line per row of the field table and fails when the
 * output stream is bad after the flush.
 */
#include "commands/Commands.h"

#include "metatags/FieldTable.h"

namespace keyloom::cli {

void registerFieldsCommand(CommandLine& line)
{
    line.addCommand("fields", "list every --field NAME of rebuild with its label", [](const CliContext& context) {
        for (const metatags::Field& field : metatags::fieldTable())
            context.out << field.name << "    \"" << field.label << "\"\n";
        context.out.flush();
        return context.out ? kDone : kFileError;
    });
}

} // namespace keyloom::cli
