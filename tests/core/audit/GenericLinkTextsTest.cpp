/*
 * Checks which link texts count as saying nothing about their target, given the page's language.
 * Each row pairs a text with a language tag and the expected answer. Letter case, a trailing
 * ellipsis and a decomposed accent make no difference, and region parts such as "-AT" or "_SE"
 * still find the language's list.
 */
#include "audit/GenericLinkTexts.h"

#include <gtest/gtest.h>

namespace keyloom::audit {
namespace {

TEST(GenericLinkTexts, AreKnownInEveryDictionaryLanguage)
{
    const struct {
        const char* text;
        const char* language;
        bool generic;
    } cases[] = {
        {"Click here", "en", true},
        {"Weiterlesen \xE2\x80\xA6", "de-AT", true},
        {"KLICKEN SIE HIER", "de", true},
        {"Lire la suite", "fr", true},
        {"Plus d\xE2\x80\x99infos", "fr-CA", true},
        {"D\xC3\xA9tails", "FR", true},
        {"Leer m\xC3\xA1s", "es", true},
        {"Leggi di piu\xCC\x80", "it", true}, // decomposed accent
        {"Lees verder", "nl", true},
        {"Saiba mais", "pt-BR", true},
        {"\xD0\x9F\xD0\x9E\xD0\x94\xD0\xA0\xD0\x9E\xD0\x91\xD0\x9D\xD0\x95\xD0\x95", "ru", true},
        {"Czytaj wi\xC4\x99"
         "cej",
         "pl", true},
        {"L\xC3\xA4s mer", "sv_SE", true},
        {"Click here", "de", true}, // English is generic on every page
        {"Hier", "fr", false},      // "yesterday"
        {"Mer", "fr", false},       // "the sea"
        {"Weiterlesen", "fr", false},
        {"Czytaj dalej", "", true}, // no language: every list
        {"Leer m\xC3\xA1s", "ja", true},
        {"Our price list", "en", false},
        {"Lire la suite du guide des prix", "fr", false},
        {"", "en", false},
    };
    // The whole text has to match: "Lire la suite" is generic, but the longer phrase that begins
    // with it is not. Japanese, like an empty language, accepts the Spanish text.
    for (const auto& c : cases)
        EXPECT_EQ(isGenericLinkText(c.text, c.language), c.generic) << c.text << " (" << c.language << ")";
}

} // namespace
} // namespace keyloom::audit
