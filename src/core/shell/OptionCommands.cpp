#include "shell/OptionCommands.h"

#include "audit/AuditRules.h"

#include "base/ByteText.h"
#include "text/Encoding.h"

namespace keyloom::shell {

void OptionCommands::setCheckBox(std::string_view control, bool checked)
{
    if (std::int16_t* flag = base::findFlag(m_state.flags, control)) {
        *flag = checked ? 1 : 0;
        return;
    }
    if (control == kShowChangesBeforeSavingControl) {
        m_state.flags.showChangesBeforeSaving = checked ? 1 : 0;
        return;
    }
    if (control == kKeepBackupWhenSavingControl) {
        m_state.flags.keepBackupWhenSaving = checked ? 1 : 0;
        return;
    }
    WindowChecks& checks = m_state.checks;
    if (control == "TagsOption_USE_META_TITLE")
        checks.includeMetaTitle = checked;
    else if (control == "EditHtml_SearchCaseFlag")
        checks.searchMatchCase = checked;
    else if (control == "MetaTagEncodePref_ReplaceKnownMetaTags_CheckBox")
        checks.replaceKnownMetaTags = checked;
}

bool OptionCommands::setPageEncoding(const std::string& name)
{
    if (!name.empty() && !text::Encoding::byName(name))
        return false;
    m_state.flags.pageEncoding = name;
    return true;
}

bool OptionCommands::setFlagByName(std::string_view name, bool on)
{
    std::int16_t* flag = base::findFlagByName(m_state.flags, name);
    if (flag == nullptr)
        return false;
    *flag = on ? 1 : 0;
    return true;
}

void OptionCommands::setWordDelimiters(std::string text) { m_state.flags.wordDelimiters = std::move(text); }

void OptionCommands::resetWordDelimiters() { m_state.flags.wordDelimiters = base::defaultWordDelimiters(); }

void OptionCommands::setMinMatchesText(std::string text) { m_state.minMatchesText = std::move(text); }

void OptionCommands::chooseFileExtension(const std::string& text)
{
    const std::string choice = base::trimSpaces(text);
    const std::int32_t index = choice == ".html" ? 1 : choice == ".htm" ? 2 : choice == ".txt" ? 3 : 0;
    if (index == 0)
        return;
    m_state.flags.pageExtension = choice;
    m_state.flags.pageExtensionIndex = index;
}

void OptionCommands::setUserKeywords(std::string text) { m_state.additionalKeywords = std::move(text); }

void OptionCommands::clearUserKeywords() { m_state.additionalKeywords.clear(); }

std::optional<std::string> OptionCommands::setAuditRules(const std::string& text)
{
    audit::RuleListReading reading = audit::readRuleSettings(text);
    if (reading.problem)
        return reading.problem;
    m_state.flags.auditRules = audit::joinRuleSettings(reading.rules);
    return std::nullopt;
}

} // namespace keyloom::shell
