// Pages a browser reads differently from a naive parse: the clean fixture page
// changed so, and audited, must still give no finding.

#include "audit/PageAudit.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace keyloom::audit {
namespace {

const std::filesystem::path fixtureFolder = std::filesystem::path(KEYLOOM_SOURCE_DIR) / "tests/data/audit";

AuditResult audited(std::string_view page)
{
    return auditPage({page, "oak-chairs.html", "", 1767225600, {}}, AuditRules());
}

std::string cleanPage() { return keyloom::testing::readFile(fixtureFolder / "clean.html"); }

std::string describe(const AuditResult& result)
{
    std::string text;
    for (const Finding& f : result.findings)
        text += "\n  " + f.code + " at " + std::to_string(f.line) + ":" + std::to_string(f.column) + ": " + f.message;
    return text;
}

std::string inserted(std::string page, std::string_view before, std::string_view text)
{
    const std::size_t at = page.find(before);
    EXPECT_NE(at, std::string::npos) << before;
    return page.insert(at, text);
}

// The text after a UTF-8 byte-order mark is the page: the head stays the head,
// and each finding keeps the file's offset, line and column.
TEST(AuditMends, ByteOrderMarkKeepsTheHeadInTheHead)
{
    const std::string bom = "\xEF\xBB\xBF";
    EXPECT_TRUE(audited(bom + cleanPage()).findings.empty()) << describe(audited(bom + cleanPage()));

    const std::string page = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
                             "<title>Oak chairs</title>\n<meta name=\"description\" content=\"x\">\n"
                             "</head><body><h1>Oak</h1></body></html>\n";
    const AuditResult plain = audited(page);
    const AuditResult marked = audited(bom + page);
    ASSERT_EQ(marked.findings.size(), plain.findings.size()) << describe(marked);
    for (std::size_t i = 0; i < plain.findings.size(); ++i) {
        EXPECT_EQ(marked.findings[i].code, plain.findings[i].code);
        EXPECT_NE(marked.findings[i].code, "meta-in-body");
        EXPECT_EQ(marked.findings[i].offset, plain.findings[i].offset + 3);
        EXPECT_EQ(marked.findings[i].line, plain.findings[i].line);
        EXPECT_EQ(marked.findings[i].column, plain.findings[i].column);
    }
    EXPECT_EQ(marked.title, "Oak chairs");
}

// Template content is inert and NOSCRIPT content is never shown by a browser that
// runs scripts: neither gives a finding, a word or a link. (In the head, NOSCRIPT
// holds only what a head may hold; anything else ends the head, as in a browser.)
TEST(AuditMends, TemplateAndNoscriptContentIsNotThePage)
{
    const std::string headContent = "<meta name=\"description\" content=\"x\"><link rel=\"canonical\" href=\"/x\">"
                                    "<meta name=\"robots\" content=\"noindex\">";
    const std::string bodyContent = "<h1>Second heading</h1><img src=\"x.png\"><a href=\"javascript:go()\">Click "
                                    "here</a><meta name=\"description\" content=\"x\"><title>Other</title>"
                                    "<p>many more words for the count</p>";
    struct Case {
        std::string block;
        std::string_view place;
    };
    const Case cases[] = {
        {"<template>" + headContent + bodyContent + "</template>", "</head>"},
        {"<template>" + bodyContent + "</template>", "<h2>The models</h2>"},
        {"<noscript>" + headContent + "</noscript>", "</head>"},
        {"<noscript>" + bodyContent + "</noscript>", "<h2>The models</h2>"},
        {"<noscript><img src=\"pixel.gif\" width=\"1\" height=\"1\"></noscript>", "<h2>The models</h2>"},
    };
    const AuditResult clean = audited(cleanPage());
    for (const Case& c : cases) {
        const AuditResult result = audited(inserted(cleanPage(), c.place, c.block + "\n"));
        EXPECT_TRUE(result.findings.empty()) << c.block << describe(result);
        EXPECT_EQ(result.summary.words, clean.summary.words) << c.block;
        EXPECT_EQ(result.summary.externalLinks + result.summary.internalLinks,
                  clean.summary.externalLinks + clean.summary.internalLinks);
        EXPECT_EQ(result.title, clean.title);
    }
}

// The width shown is the width compared: never "600 px (over 600 px)".
TEST(AuditMends, TooWideShowsAWidthOverTheLimit)
{
    for (const char* title : {"OAK CHAIRS MADE BY HAND IN OUR SMALL WORKSHOP BY THE RIVER",
                              "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM", "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"}) {
        const AuditResult result = audited(std::string("<title>") + title + "</title>");
        for (const Finding& f : result.findings) {
            if (f.code != "title-too-wide")
                continue;
            const std::string shown = f.message.substr(f.message.find(" is ") + 4);
            EXPECT_GT(std::stod(shown), 600.0) << f.message;
        }
    }
}

} // namespace
} // namespace keyloom::audit
