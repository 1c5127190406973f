/*
 * Translates between the program's filter text and a file dialog's terms, before and after the
 * dialog runs. Both initialPair() and nameFilters() parse the filter again through pairs(), so
 * their positions agree only while the filter is unchanged. Once the dialog has closed,
 * finishDialog() turns its answer into the final path and index.
 */
#include "base/FileDialogRequest.h"

namespace keyloom::base {

std::vector<FilterPair> FileDialogRequest::pairs() const
{
    std::vector<std::string> items;
    std::string item;
    for (char c : filter) {
        if (c == '|' || c == ':') {
            items.push_back(item);
            item.clear();
        } else {
            item += c;
        }
    }
    // A last item without a closing separator still counts.
    if (!item.empty())
        items.push_back(item);

    std::vector<FilterPair> result;
    // Items are taken two at a time, so a description left without a pattern is dropped.
    for (std::size_t i = 0; i + 1 < items.size(); i += 2) {
        if (items[i].empty() && items[i + 1].empty())
            break; // an empty pair ends the list, as a double separator does
        result.push_back({items[i], items[i + 1]});
    }
    return result;
}

std::size_t FileDialogRequest::initialPair() const
{
    const std::size_t count = pairs().size();
    if (filterIndex <= 1 || count == 0)
        return 0;
    // From 1-based to 0-based: with two pairs, index 2 gives 1 and index 5 is clamped to 1 as
    // well.
    const auto wanted = static_cast<std::size_t>(filterIndex - 1);
    return wanted < count ? wanted : count - 1;
}

std::vector<std::string> FileDialogRequest::nameFilters() const
{
    std::vector<std::string> result;
    for (const FilterPair& pair : pairs())
        result.push_back(pair.description + " (" + pair.pattern + ")");
    return result;
}

std::string withDefaultExtension(const std::string& path, const std::string& extension)
{
    if (extension.empty() || path.empty())
        return path;
    // Only the last component is searched, so a dot in a folder name does not count: "/a.b/notes"
    // with "txt" becomes "/a.b/notes.txt".
    const std::size_t slash = path.find_last_of('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    if (path.find('.', nameStart) != std::string::npos)
        return path;
    return extension.front() == '.' ? path + extension : path + "." + extension;
}

FileDialogResult finishDialog(const FileDialogRequest& request, const FileChoice& choice)
{
    // A confirmed answer with an empty path is treated as a cancel.
    if (!choice.confirmed || choice.path.empty())
        return {"", request.kind == FileDialogRequest::Kind::Open ? -1 : 0};
    return {withDefaultExtension(choice.path, request.defaultExtension), choice.filterIndex};
}

} // namespace keyloom::base
