/*
 * Prints the name and quoted label of each field, the meta tag fields first and the head tag
 * fields after them.
 */
#include "commands/Commands.h"

#include "headtags/HeadTagNames.h"
#include "metatags/MetaFields.h"

namespace keyloom::cli {

void registerFieldsCommand(CommandLine& line)
{
    line.addCommand("fields", "list every --field NAME of rebuild with its label", [](const CliContext& context) {
        for (const metatags::FieldInfo& field : metatags::fieldInfo())
            context.out << field.name << "    \"" << field.label << "\"\n";
        for (const headtags::HeadFieldInfo& field : headtags::headFieldInfo())
            context.out << field.name << "    \"" << field.label << "\"\n";
        // Flushed before the test, so that a failed write, as on a full disk, ends in kFileError.
        context.out.flush();
        return context.out ? kDone : kFileError;
    });
}

} // namespace keyloom::cli
