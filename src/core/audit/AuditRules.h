#pragma once

// What the user changed about the checks: a severity per code (or off), and the
// thresholds. Written as "name=value" settings, the form the command line takes
// (--rule title-too-long=error, --rule title-length=30-65) and the preferences keep.
//
// Thresholds:  title-length=MIN-MAX  title-width=PX  description-length=MIN-MAX
//              description-width=PX  alt-length=N  text-words=N  focus-density=LOW-HIGH
//              img-kilobytes=N  img-pixels=PX (an image file's size and longest side)
//              readability: sentence-words=N  long-sentence-share=PERCENT  paragraph-words=N
//              passive-share=PERCENT  transition-share=PERCENT  same-start=N  subheading-words=N
//              over HTTP: slow-ms=MS (time to the first byte)  page-bytes=N (transferred)

#include "audit/Finding.h"
#include "audit/LengthBands.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace keyloom::audit {

struct AuditThresholds {
    LengthBand title = titleBand;
    LengthBand description = descriptionBand;
    std::size_t maxAltCharacters = 125;
    std::size_t minWords = 300;
    double minDensityPercent = 0.5;
    double maxDensityPercent = 3.0;
    std::size_t maxImageKilobytes = 200;
    std::size_t maxImagePixels = 2560;
    // Readability's checks.
    std::size_t sentenceWords = 20;
    double longSentencePercent = 25;
    std::size_t paragraphWords = 150;
    double passivePercent = 10;
    double transitionPercent = 30;
    std::size_t sameStartRun = 3;
    std::size_t subheadingWords = 300;
    // A site's answers over HTTP.
    double slowMs = 800;
    std::size_t maxPageBytes = 3'000'000;

    bool operator==(const AuditThresholds&) const = default;
};

class AuditRules {
public:
    // Applies one "name=value" setting; gives an error message when it is not one.
    [[nodiscard]] std::optional<std::string> apply(std::string_view setting);

    // The severity a finding of this code gets, or nothing when the check is off.
    std::optional<Severity> severityOf(std::string_view code) const;
    const AuditThresholds& thresholds() const { return m_thresholds; }

    // The settings that differ from the defaults, in the order apply() takes them back.
    std::vector<std::string> settings() const;

    bool operator==(const AuditRules&) const = default;

private:
    std::map<std::string, std::optional<Severity>, std::less<>> m_severities;
    std::map<std::string, std::string, std::less<>> m_thresholdTexts;
    AuditThresholds m_thresholds;
};

// The settings of a list written with ";" or white space between them, in order.
std::vector<std::string_view> splitRuleSettings(std::string_view list);

// The rules a list of settings gives, or the first setting's problem.
struct RuleListReading {
    AuditRules rules;
    std::optional<std::string> problem;
};
RuleListReading readRuleSettings(std::string_view list);

// The settings joined with ";" for the preferences file, and read back; a setting
// that no longer applies (an unknown code from another version) is skipped.
std::string joinRuleSettings(const AuditRules& rules);
AuditRules parseRuleSettings(std::string_view joined);

} // namespace keyloom::audit
