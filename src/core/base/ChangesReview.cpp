#include "base/ChangesReview.h"

#include "base/OptionRegistry.h"

namespace keyloom::base {

ChangesReview::ChangesReview(std::string oldPage, std::string newPage, std::string path, bool askToSave)
    : m_oldPage(std::move(oldPage)), m_newPage(std::move(newPage)), m_path(std::move(path)), m_askToSave(askToSave)
{
}

void ChangesReview::offerChoices(const std::vector<bool OptionFlags::*>& flags, const OptionFlags& current,
                                 Redraft redraft)
{
    m_choices.clear();
    for (bool OptionFlags::*flag : flags) {
        const Option* option = optionOfFlag(flag);
        if (option)
            m_choices.push_back({flag, option->setName, option->caption, current.*flag});
    }
    m_redraft = std::move(redraft);
}

bool ChangesReview::choose(std::size_t index, bool on)
{
    if (index >= m_choices.size() || !m_redraft)
        return false;
    std::optional<std::string> page = m_redraft(m_choices[index].flag, on);
    if (!page)
        return false;
    m_choices[index].on = on;
    m_newPage = std::move(*page);
    return true;
}

} // namespace keyloom::base
