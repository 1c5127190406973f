#include "shell/QuickLoadList.h"

#include "base/ByteText.h"

#include <algorithm>

namespace keyloom::shell {

void QuickLoadList::Add_File_To_Quick_Load_List(const std::string& path)
{
    if (Quick_Load_Count == 0) {
        Quick_Load_Files[0] = path;
        Quick_Load_Count = 1;
        return;
    }
    for (std::size_t i = Quick_Load_Files.size() - 1; i > 0; --i)
        Quick_Load_Files[i] = std::move(Quick_Load_Files[i - 1]);
    Quick_Load_Files[0] = path;
    if (Quick_Load_Count < kShownSlots)
        ++Quick_Load_Count;
}

void QuickLoadList::appendFromPrefs(const std::string& path)
{
    if (Quick_Load_Count >= kShownSlots)
        return;
    Quick_Load_Files[static_cast<std::size_t>(Quick_Load_Count)] = path;
    ++Quick_Load_Count;
}

void QuickLoadList::Show_Quick_Load_File_MNU_Listings(MenuState& menu) const
{
    if (Quick_Load_Count == 0)
        return;
    menu.separatorVisible = false;
    for (std::int64_t k = 1; k <= kShownSlots; ++k) {
        const auto entry = static_cast<std::size_t>(k - 1);
        if (k - 1 >= Quick_Load_Count) {
            std::fill(menu.visible.begin() + static_cast<std::ptrdiff_t>(entry), menu.visible.end(), false);
            break;
        }
        menu.caption[entry] = Clip_FileName(Quick_Load_Files[entry], base::signedNumberText(k) + ":", kCaptionMaximum);
        menu.visible[entry] = true;
        menu.separatorVisible = true;
    }
}

std::string Clip_FileName(std::string_view name, std::string_view prefix, std::int64_t maximum)
{
    std::string caption = std::string(prefix) + " " + std::string(name);
    if (static_cast<std::int64_t>(caption.size()) <= maximum)
        return caption;
    const auto tailLength =
        static_cast<std::size_t>(std::clamp<std::int64_t>(maximum - 6, 0, static_cast<std::int64_t>(name.size())));
    return std::string(prefix) + " " + std::string(name.substr(0, 2)) + "/..." +
           std::string(name.substr(name.size() - tailLength));
}

} // namespace keyloom::shell
