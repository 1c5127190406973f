#include "html/TagLexer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace keyloom::html {
namespace {

// The opening tags the lexer visits, as "name" or "name@attribute=value" for a
// tag with an "id".
std::string tagsOf(std::string_view page)
{
    std::string names;
    forEachOpeningTag(page, [&](const OpeningTag& tag) {
        names += (names.empty() ? "" : " ") + tag.name;
        if (const TagAttribute* id = tag.attribute("id"))
            names += "#" + std::string(id->rawValue);
        return true;
    });
    return names;
}

TEST(TagLexer, CommentsEndAsHtmlEndsThem)
{
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"<!--><meta id=a>", "meta#a"},                // "<!-->" is a whole comment
        {"<!---><meta id=a>", "meta#a"},               // so is "<!--->"
        {"<!-- x --!><meta id=a>", "meta#a"},          // "--!>" ends one too
        {"<!-- <meta id=x> --><meta id=a>", "meta#a"}, // a tag inside is not visited
        {"<!-- x -- y --><meta id=a>", "meta#a"},      // "--" alone ends nothing
        {"<!-- <meta id=x> never ends", ""},
    };
    for (const auto& [page, tags] : cases)
        EXPECT_EQ(tagsOf(page), tags) << page;
}

TEST(TagLexer, TagsInsideTextElementsTemplatesAndScriptsAreNotVisited)
{
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"<xmp><meta id=x></xmp><meta id=a>", "xmp meta#a"},
        {"<template><meta id=x><template></template><meta id=y></template><meta id=a>", "template meta#a"},
        {"<iframe><meta id=x></iframe><noframes><meta id=y></noframes><meta id=a>", "iframe noframes meta#a"},
        {"<script>s='<meta id=x>'</script ><meta id=a>", "script meta#a"},
        // in "<!--" script text, a nested "<script" holds the first "</script>" inside the script
        {"<script><!-- <script></script><meta id=x> --></script><meta id=a>", "script meta#a"},
        {"<script><!-- </script><meta id=a>", "script meta#a"},
        {"<script>x<scripts></script><meta id=a>", "script meta#a"},
        {"<plaintext><meta id=x>", "plaintext"},
    };
    for (const auto& [page, tags] : cases)
        EXPECT_EQ(tagsOf(page), tags) << page;
}

TEST(TagLexer, ALessThanThatStartsNoTagIsText)
{
    EXPECT_EQ(tagsOf(std::string(8000, '<') + "html lang=pl>"), "html");
    EXPECT_EQ(tagsOf("a < b <3 <meta id=a>"), "meta#a");
    EXPECT_EQ(tagsOf("<? pi ><!doctype html></p ><meta id=a>"), "meta#a");
}

TEST(TagLexer, HostileAttributesEndTheScanWithoutHarm)
{
    std::string tag = "<meta";
    for (int i = 0; i < 20000; ++i)
        tag += " a" + std::to_string(i) + "='>\"' b=\"'<\" =x /";
    EXPECT_EQ(tagsOf(tag + " id=last><p>"), "meta#last p");
    EXPECT_EQ(tagsOf("<meta id=\"never closed><p>"), "");
}

} // namespace
} // namespace keyloom::html
