#include "shell/FileChooser.h"

namespace keyloom::shell {

std::string Do_Select_Load_File(Platform& platform, const std::string& filter, std::int32_t index,
                                const std::string& extension)
{
    words::FileDialogRequest request;
    request.kind = words::FileDialogRequest::Kind::Open;
    request.filter = filter;
    request.filterIndex = index;
    request.defaultExtension = extension;
    request.fileMustExist = true;
    return words::finishDialog(request, platform.chooseOpenFile(request)).path;
}

std::string Do_Select_Save_File(Platform& platform, const std::string& name, const std::string& filter,
                                std::int32_t index, const std::string& extension)
{
    words::FileDialogRequest request;
    request.kind = words::FileDialogRequest::Kind::Save;
    request.fileName = name;
    request.filter = filter;
    request.filterIndex = index;
    request.defaultExtension = extension;
    request.overwritePrompt = true;
    return words::finishDialog(request, platform.chooseSaveFile(request)).path;
}

} // namespace keyloom::shell
