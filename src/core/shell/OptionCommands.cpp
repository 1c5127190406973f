/*
 * Writes the option controls' values into the shared application state, where later scans and
 * rebuilds read them. Most setters store what they are given; the character set, file extension
 * and audit rules are checked first and leave the old value in place when refused.
 */
#include "shell/OptionCommands.h"

#include "audit/AuditRules.h"

#include "base/ByteText.h"
#include "text/Encoding.h"

namespace keyloom::shell {

// The pointer to member names the option, so one setter serves every boolean flag.
void OptionCommands::setFlag(bool base::OptionFlags::*flag, bool on) { m_state.flags.*flag = on; }

void OptionCommands::setCheck(bool WindowChecks::*check, bool on) { m_state.checks.*check = on; }

bool OptionCommands::setPageEncoding(const std::string& name)
{
    if (!name.empty() && !text::Encoding::byName(name))
        return false;
    m_state.flags.pageEncoding = name;
    return true;
}

void OptionCommands::setWordDelimiters(std::string text) { m_state.flags.wordDelimiters = std::move(text); }

void OptionCommands::resetWordDelimiters() { m_state.flags.wordDelimiters = base::defaultWordDelimiters(); }

void OptionCommands::setMinMatchesText(std::string text) { m_state.minMatchesText = std::move(text); }

void OptionCommands::chooseFileExtension(const std::string& text)
{
    const std::string choice = base::trimSpaces(text);
    // The match is exact after trimming: " .htm " gives 2, while ".HTM" gives 0 and changes
    // nothing. Extension and index are stored together so that they agree.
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
    // One bad setting rejects the whole text, so the stored rules are never half updated.
    if (reading.problem)
        return reading.problem;
    m_state.flags.auditRules = audit::joinRuleSettings(reading.rules);
    return std::nullopt;
}

} // namespace keyloom::shell
