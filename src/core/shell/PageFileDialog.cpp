/*
 * Converts between the file type kept in the flags, which tells .html from .htm, and the dialog's
 * filter position, where both share one entry. pageFileRequest maps the stored type to a filter
 * before a dialog opens; fileTypeIndexAfter maps the chosen filter back afterwards.
 */
#include "shell/PageFileDialog.h"

namespace keyloom::shell {

namespace {

enum FileTypeIndex : std::int32_t { kHtml = 1, kHtm = 2, kText = 3, kAllFiles = 4 };
enum FilterPair : std::int32_t { kWebPagesPair = 1, kTextPair = 2, kAllFilesPair = 3 };

std::int32_t pairForFileType(std::int32_t index)
{
    switch (index) {
    case kText:
        return kTextPair;
    case kAllFiles:
        return kAllFilesPair;
    // Types 1 and 2 land here, and so do the -1 and 0 left by a cancelled dialog.
    default:
        return kWebPagesPair;
    }
}

} // namespace

base::FileDialogRequest pageFileRequest(base::FileDialogRequest::Kind kind, const std::string& fileName,
                                        const base::OptionFlags& flags)
{
    base::FileDialogRequest request;
    request.kind = kind;
    request.fileName = fileName;
    request.filter = kPageFileFilter;
    request.filterIndex = pairForFileType(flags.pageExtensionIndex);
    request.defaultExtension = flags.pageExtension;
    return request;
}

std::int32_t fileTypeIndexAfter(const base::FileDialogResult& result, const base::OptionFlags& flags)
{
    switch (result.filterIndex) {
    case kWebPagesPair:
        // The filter cannot tell the two web types apart, so a stored 1 or 2 is kept; coming from
        // 3, the extension decides.
        if (flags.pageExtensionIndex == kHtml || flags.pageExtensionIndex == kHtm)
            return flags.pageExtensionIndex;
        return flags.pageExtension == ".html" ? kHtml : kHtm;
    case kTextPair:
        return kText;
    case kAllFilesPair:
        return kAllFiles;
    default:
        return result.filterIndex; // -1 or 0: the dialog was cancelled
    }
}

} // namespace keyloom::shell
