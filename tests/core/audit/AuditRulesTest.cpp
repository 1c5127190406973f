/*
 * Checks how the audit reads settings, language tags and HTTP dates from text. A setting goes
 * through apply, which gives nullopt when it took effect and a problem text when it did not.
 * joinRuleSettings turns changed rules into one list and parseRuleSettings reads it back, so the
 * two must stay in step. readRuleSettings cuts a list the same way but reports a bad entry where
 * parseRuleSettings skips it.
 */
#include "audit/AuditRules.h"
#include "audit/HttpDate.h"
#include "audit/LanguageTag.h"

#include <gtest/gtest.h>

namespace keyloom::audit {
namespace {

TEST(AuditRules, SeveritiesAndThresholdsChangeAndSurviveThePreferences)
{
    AuditRules rules;
    EXPECT_EQ(rules.severityOf("title-missing"), Severity::Error);
    EXPECT_EQ(rules.severityOf("meta-keywords"), Severity::Notice);
    for (const char* setting : {"meta-keywords=off", "title-too-long=error", "title-length=30-65",
                                "description-width=880.5", "focus-density=1-2.5", "text-words=0"})
        EXPECT_EQ(rules.apply(setting), std::nullopt) << setting;
    // Here nullopt means the rule is off, whereas from apply it means there was no problem.
    EXPECT_EQ(rules.severityOf("meta-keywords"), std::nullopt);
    EXPECT_EQ(rules.severityOf("title-too-long"), Severity::Error);
    EXPECT_EQ(rules.thresholds().title.minCharacters, 30u);
    EXPECT_EQ(rules.thresholds().title.maxCharacters, 65u);
    // 880.5 and 2.5 have exact binary forms, so comparing them with == is sound.
    EXPECT_EQ(rules.thresholds().description.maxPixels, 880.5);
    EXPECT_EQ(rules.thresholds().maxDensityPercent, 2.5);
    EXPECT_EQ(rules.thresholds().minWords, 0u);

    const std::string kept = joinRuleSettings(rules);
    EXPECT_EQ(parseRuleSettings(kept), rules);
    EXPECT_EQ(joinRuleSettings(AuditRules()), "");
}

TEST(AuditRules, BadSettingsAreRefusedAndChangeNothing)
{
    // Both ends of a range must be present and in order, and alt-length takes whole numbers only,
    // though description-width accepts 880.5.
    for (const char* setting : {"title-length", "title-length=", "title-length=65-30", "title-length=a-b",
                                "title-length=30", "title-width=-5", "title-width=wide", "focus-density=3-1",
                                "alt-length=1.5", "nothing=off", "title-missing=fatal", "=error"}) {
        // Fresh rules for each setting show that a refused one leaves nothing half applied:
        // title-length=65-30 must not store its 65.
        AuditRules rules;
        EXPECT_NE(rules.apply(setting), std::nullopt) << setting;
        EXPECT_EQ(rules, AuditRules()) << setting;
    }
    // A setting another version wrote is skipped, the others still read.
    EXPECT_EQ(parseRuleSettings("future-check=error;meta-keywords=off").severityOf("meta-keywords"), std::nullopt);
}

TEST(AuditRules, OneSplitterForTypedAndStoredLists)
{
    // What the user types and what the preferences keep are cut the same way.
    const std::string_view list = " title-length=30-65;meta-keywords=off\n\ttitle-too-long=error ;; ";
    const std::vector<std::string_view> expected = {"title-length=30-65", "meta-keywords=off", "title-too-long=error"};
    EXPECT_EQ(splitRuleSettings(list), expected);
    EXPECT_TRUE(splitRuleSettings(" ;\r\n").empty());

    const RuleListReading typed = readRuleSettings(list);
    EXPECT_EQ(typed.problem, std::nullopt);
    EXPECT_EQ(typed.rules, parseRuleSettings(list));
    EXPECT_EQ(typed.rules.severityOf("meta-keywords"), std::nullopt);

    // Typed, the first bad setting is the answer; stored, it is skipped.
    const RuleListReading bad = readRuleSettings("meta-keywords=off title-length=lots text-words=5");
    // ASSERT stops the test here, as the next line dereferences the optional.
    ASSERT_NE(bad.problem, std::nullopt);
    EXPECT_NE(bad.problem->find("lots"), std::string::npos);
    EXPECT_EQ(parseRuleSettings("meta-keywords=off title-length=lots text-words=5").thresholds().minWords, 5u);
}

TEST(LanguageTag, WellFormedTags)
{
    for (const char* tag : {"en", "EN", "en-GB", "pt-BR", "zh-Hant-TW", "de-CH-1996", "sl-rozaj-biske", "es-419",
                            "x-private", "en-a-bbb-x-a-ccc", "zh-yue", "tlh"})
        EXPECT_TRUE(isWellFormedLanguageTag(tag)) << tag;
    // Form alone decides: "en-a" and "x" lack the subtag that must follow a single letter, and
    // "de-419-DE" names two regions.
    for (const char* tag : {"", "e", "english_UK", "en-", "-en", "en--GB", "en-GB-", "toolongtag", "12", "en-a", "x",
                            "en GB", "de-419-DE"})
        EXPECT_FALSE(isWellFormedLanguageTag(tag)) << tag;
}

TEST(HttpDate, DatesAsHttpWritesThem)
{
    // 1 December 1994 is day 9100 since 1970: 9100 * 86400 = 786240000, and 16 hours add 57600. A
    // missing weekday or time is accepted, the time then counting as midnight.
    EXPECT_EQ(parseHttpDate("Thu, 01 Dec 1994 16:00:00 GMT"), 786297600);
    EXPECT_EQ(parseHttpDate("01 Dec 1994 16:00:00 GMT"), 786297600);
    EXPECT_EQ(parseHttpDate("1 dec 1994"), 786240000);
    EXPECT_EQ(parseHttpDate("Sun, 31 Dec 2034 23:59:59 UTC"), 2051222399);
    for (const char* text : {"", "0", "-1", "tomorrow", "31 Feb 2020", "01 Dec 1994 25:00:00 GMT",
                             "01 Dec 1994 16:00:00 PST", "01 Dec 94"})
        EXPECT_EQ(parseHttpDate(text), std::nullopt) << text;
}

} // namespace
} // namespace keyloom::audit
