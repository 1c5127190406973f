/*
 * Checks how the language of a page is found: the lang attribute of the html tag comes first, and
 * the content-language meta tag is used when that is empty or absent.
 */
#include "keywords/PageLanguage.h"

#include <gtest/gtest.h>

namespace keyloom::keywords {
namespace {

TEST(PageLanguage, FromHtmlLangElseContentLanguage)
{
    // Only the leading part is kept, so "pt-BR" gives "pt"; "x-klingon-1" and "12" give nothing.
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
    };
    for (const auto& [page, language] : cases)
        EXPECT_EQ(pageLanguage(page), language) << page;
}

} // namespace
} // namespace keyloom::keywords
