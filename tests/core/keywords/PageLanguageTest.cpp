/*
 * Checks that pageLanguage takes a page's language from the html tag's lang and falls back to a
 * Content-Language meta, and that tricky quoting or stray less-than signs do not mislead it.
 */
#include "keywords/PageLanguage.h"

#include <gtest/gtest.h>

namespace keyloom::keywords {
namespace {

TEST(PageLanguage, FromHtmlLangElseContentLanguage)
{
    // Only the primary part of a language tag is expected: "pt-BR" gives "pt", "de_AT" gives "de",
    // and the list "sv, en" gives its first entry.
    const std::pair<const char*, const char*> cases[] = {
        {"<html lang=\"fr\"><head>", "fr"},
        {"<HTML xmlns=\"x\" LANG='pt-BR'>", "pt"},
        {"<html lang=de_AT>", "de"},
        {"<html><head><meta http-equiv=\"Content-Language\" content=\"sv, en\">", "sv"},
        {"<html><head><meta content=\"ru\" http-equiv=\"content-language\">", "ru"},
        {"<html lang=\"\"><meta http-equiv=\"content-language\" content=\"pl\">", "pl"},
        {"<html><head><title>x</title>", ""},
        {"<html lang=\"x-klingon-1\">", ""},
        {"<html lang=\"12\">", ""},
        // read as the head's tags are: not in comments or scripts, not after the body begins
        {"<!-- <html lang=\"it\"> --><html lang=\"nl\">", "nl"},
        {"<head><script>var s = '<meta http-equiv=content-language content=es>';</script>", ""},
        {"<html><body><meta http-equiv=\"content-language\" content=\"fi\">", ""},
        {"<html data-x=\"a>b\" lang=\"cs\">", "cs"},
    };
    for (const auto& [page, language] : cases)
        EXPECT_EQ(pageLanguage(page), language) << page;
}

TEST(PageLanguage, AHugeHtmlTagIsReadByAPlainScan)
{
    // Each round holds a quoted decoy tag and a double quote inside single quotes; losing track of
    // either would hide the real lang that comes last.
    std::string tag = "<html";
    for (int i = 0; i < 250; ++i) // about 7.5 KB: all within the bytes searched
        tag += " data-a=\"<html lang=x>\" b='\"'";
    EXPECT_EQ(pageLanguage(tag + " lang=\"de\">"), "de");
    EXPECT_EQ(pageLanguage(std::string(8000, '<') + "html lang=pl>"), "pl");
}

} // namespace
} // namespace keyloom::keywords
