/*
 * Fills in a dialog request, lets the platform show the dialog and takes the path that
 * finishDialog makes from the request and the reply. Opening insists on a file that exists; saving
 * proposes a name and asks for the overwrite prompt.
 */
#include "shell/FileChooser.h"

namespace keyloom::shell {

std::string chooseFileToLoad(base::Platform& platform, const std::string& filter, std::int32_t index,
                             const std::string& extension)
{
    base::FileDialogRequest request;
    request.kind = base::FileDialogRequest::Kind::Open;
    request.filter = filter;
    request.filterIndex = index;
    request.defaultExtension = extension;
    request.fileMustExist = true;
    // finishDialog gets the same request the dialog was shown with, so the two must not differ.
    return base::finishDialog(request, platform.chooseOpenFile(request)).path;
}

std::string chooseFileToSave(base::Platform& platform, const std::string& name, const std::string& filter,
                             std::int32_t index, const std::string& extension)
{
    base::FileDialogRequest request;
    request.kind = base::FileDialogRequest::Kind::Save;
    request.fileName = name;
    request.filter = filter;
    request.filterIndex = index;
    request.defaultExtension = extension;
    request.overwritePrompt = true;
    return base::finishDialog(request, platform.chooseSaveFile(request)).path;
}

} // namespace keyloom::shell
