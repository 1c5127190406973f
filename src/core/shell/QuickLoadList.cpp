/*
 * Keeps the recent paths in a fixed array and draws them as menu entries. addPath inserts at the
 * front and shifts the rest, appendFromPrefs fills from the back in file order, and both keep
 * entryCount at five or less, which showInMenu relies on to tell used slots from unused ones.
 */
#include "shell/QuickLoadList.h"

#include "base/ByteText.h"

#include <algorithm>

namespace keyloom::shell {

bool QuickLoadList::canHold(std::string_view path)
{
    return path.find('"') == std::string_view::npos || path.find_first_of(",\r\n") == std::string_view::npos;
}

void QuickLoadList::addPath(const std::string& path)
{
    if (!canHold(path))
        return;
    if (entryCount == 0) {
        entries[0] = path;
        entryCount = 1;
        return;
    }
    // Runs from the last slot down, so each path is moved on before its slot is overwritten; the
    // sixth drops out.
    for (std::size_t i = entries.size() - 1; i > 0; --i)
        entries[i] = std::move(entries[i - 1]);
    entries[0] = path;
    if (entryCount < kShownSlots)
        ++entryCount;
}

void QuickLoadList::appendFromPrefs(const std::string& path)
{
    if (entryCount >= kShownSlots)
        return;
    entries[static_cast<std::size_t>(entryCount)] = path;
    ++entryCount;
}

void QuickLoadList::showInMenu(MenuState& menu) const
{
    if (entryCount == 0)
        return;
    menu.separatorVisible = false;
    for (std::int64_t k = 1; k <= kShownSlots; ++k) {
        const auto entry = static_cast<std::size_t>(k - 1);
        // Hides this entry and all after it in one go; their old captions stay.
        if (k - 1 >= entryCount) {
            std::fill(menu.visible.begin() + static_cast<std::ptrdiff_t>(entry), menu.visible.end(), false);
            break;
        }
        menu.caption[entry] = clipFileName(entries[entry], base::signedNumberText(k) + ":", kCaptionMaximum);
        menu.visible[entry] = true;
        menu.separatorVisible = true;
    }
}

std::string clipFileName(std::string_view name, std::string_view prefix, std::int64_t maximum)
{
    std::string caption = std::string(prefix) + " " + std::string(name);
    if (static_cast<std::int64_t>(caption.size()) <= maximum)
        return caption;
    // A maximum of 32 keeps the last 26 characters. The clamp to the name's length keeps the
    // substr start from wrapping below zero.
    const auto tailLength =
        static_cast<std::size_t>(std::clamp<std::int64_t>(maximum - 6, 0, static_cast<std::int64_t>(name.size())));
    return std::string(prefix) + " " + std::string(name.substr(0, 2)) + "/..." +
           std::string(name.substr(name.size() - tailLength));
}

} // namespace keyloom::shell
