// Readability scores against hand computations: words, sentences and
// syllables (letters for Gulpease, long words for LIX) counted by hand.

#include "readability/Readability.h"

#include <gtest/gtest.h>

#include <string>

namespace keyloom::readability {
namespace {

// Puts the body into a minimal page whose html tag names the language, and leaves
// settings.language alone, so the language under test reaches the analysis the way a real page
// gives it. The body goes in unescaped: a text containing a less-than sign or an ampersand would
// be parsed as markup and change the counts.
Readability readabilityOf(const std::string& language, const std::string& body)
{
    ReadabilitySettings settings;
    // Reads the word lists from the source tree, so the result does not depend on the directory
    // the tests run in.
    settings.dataFolder = std::string(KEYLOOM_SOURCE_DIR) + "/data/readability";
    return analyseReadability("<html lang=\"" + language + "\"><body><p>" + body + "</p></body></html>", settings);
}

// One text with its expected figures. Syllables, letters and long words have no field of their
// own, so a wrong count of those shows up only through handScore.
struct HandCount {
    const char* language;
    const char* text;
    // Rounded to two decimals. For English, 1.015 * 17/3 is 5.752 and 84.6 * 23/17 is 114.459, so
    // 206.835 - 5.752 - 114.459 gives 86.62. For Italian, 89 + (600 - 430) / 10 gives 106.
    double handScore; // from the formula with the counts below
    std::size_t words;
    std::size_t sentences;
};

// en: 17 words, 3 sentences, 23 syllables: 206.835 - 1.015 * 17/3 - 84.6 * 23/17
// de: 13, 3, 18: 180 - 13/3 - 58.5 * 18/13
// fr: 15, 3, 17: 207 - 1.015 * 15/3 - 73.6 * 17/15
// es: 13, 3, 21: 206.84 - 1.02 * 13/3 - 60 * 21/13
// nl: 16, 3, 20: 206.84 - 0.93 * 16/3 - 77 * 20/16
// pt: 12, 3, 20: 248.835 - 1.015 * 12/3 - 84.6 * 20/12
// ru: 7, 3, 12: 206.835 - 1.3 * 7/3 - 60.1 * 12/7
// it: 10 words, 2 sentences, 43 letters: 89 + (300 * 2 - 10 * 43) / 10
// sv: 9 words, 2 sentences, 1 word over six letters: 9/2 + 100 * 1/9
// pl: 9 words, 2 sentences, 2 words over six letters: 9/2 + 100 * 2/9
const HandCount handCounts[] = {
    {"en", "The children play in the park. Every child has a ball. The information is on the table.", 86.62, 17, 3},
    {"de", "Die Kinder spielen im Garten. Der Hund läuft schnell. Die Sonne scheint heute.", 94.67, 13, 3},
    {"fr", "Les enfants jouent dans le jardin. Le chat dort sur le lit. Il fait beau.", 118.51, 15, 3},
    {"es", "Los niños juegan en el parque. El gato come pescado. Hoy hace sol.", 105.50, 13, 3},
    {"nl", "De kinderen spelen in de tuin. De kat slaapt op de tafel. Het is mooi weer.", 105.63, 16, 3},
    {"pt", "As crianças brincam no parque. O gato come peixe. Hoje faz sol.", 103.78, 12, 3},
    {"ru", "Кошка спит на столе. Дети дома. Тепло.", 100.77, 7, 3},
    {"it", "Il gatto mangia il pesce. I bambini giocano nel parco.", 106.0, 10, 2},
    {"sv", "Katten sover i soffan. Barnen leker ute i trädgården.", 15.61, 9, 2},
    {"pl", "Kot śpi na kanapie. Dzieci bawią się w ogrodzie.", 26.72, 9, 2},
};

// The tolerance of one point absorbs rounding but not a miscounted syllable. The smallest step is
// in the German text, where one syllable more or less moves the score by 58.5 / 13 = 4.5 points.
// In the LIX texts one long word more or less moves it by 100 / 9, about 11 points.
TEST(ReadabilityScore, MatchesTheHandComputationWithinOnePoint)
{
    for (const HandCount& c : handCounts) {
        const Readability r = readabilityOf(c.language, c.text);
        // The score is optional and is dereferenced on the next line, so this check has to be
        // fatal. A language without a score ends the test here, and the languages after it in the
        // table are not tried.
        ASSERT_TRUE(r.score) << c.language;
        EXPECT_NEAR(*r.score, c.handScore, 1.0) << c.language;
        // Words and sentences are compared exactly because the score alone can hide a wrong count.
        // A fourth sentence in the Russian text would shift its score by 1.3 * (7/3 - 7/4), about
        // 0.76, which is still within the tolerance.
        EXPECT_EQ(r.counts.words, c.words) << c.language;
        EXPECT_EQ(r.counts.sentences, c.sentences) << c.language;
        EXPECT_EQ(r.language, c.language);
        EXPECT_FALSE(r.formula.empty());
    }
}

// One sentence of a contract per language: long, with long words.
const std::pair<const char*, const char*> legalTexts[] = {
    {"en", "Notwithstanding any provision of this agreement to the contrary, the licensee shall indemnify and hold "
           "harmless the licensor from any liability, obligation, damages, penalties, claims or expenditures arising "
           "from the unauthorised reproduction, distribution or modification of the licensed documentation."},
    {"de", "Unbeschadet anderweitiger vertraglicher Vereinbarungen verpflichtet sich der Lizenznehmer, den "
           "Lizenzgeber von sämtlichen Schadensersatzansprüchen, Verbindlichkeiten und Aufwendungen freizustellen, "
           "die aus der unberechtigten Vervielfältigung oder Veränderung der lizenzierten Dokumentation entstehen."},
    {"fr", "Nonobstant toute disposition contractuelle contraire, le licencié s'engage irrévocablement à indemniser "
           "intégralement le concédant de toutes responsabilités, obligations, pénalités, réclamations ou dépenses "
           "consécutives à la reproduction, la distribution ou la modification non autorisée de la documentation."},
    {"es", "Sin perjuicio de cualquier disposición contractual en contrario, el licenciatario se compromete "
           "irrevocablemente a indemnizar íntegramente al licenciante por todas las responsabilidades, obligaciones, "
           "penalizaciones, reclamaciones o gastos derivados de la reproducción, distribución o modificación no "
           "autorizada de la documentación."},
    {"nl", "Onverminderd andersluidende contractuele bepalingen verplicht de licentienemer zich onherroepelijk de "
           "licentiegever volledig te vrijwaren van alle aansprakelijkheden, verplichtingen, schadevergoedingen, "
           "boetes en aanspraken voortvloeiend uit de ongeoorloofde vermenigvuldiging of wijziging van de "
           "gelicentieerde documentatie."},
    {"pt", "Sem prejuízo de qualquer disposição contratual em contrário, o licenciado compromete-se "
           "irrevogavelmente a indemnizar integralmente o licenciante por todas as responsabilidades, obrigações, "
           "penalidades, reclamações ou despesas decorrentes da reprodução, distribuição ou modificação não "
           "autorizada da documentação licenciada."},
    {"ru", "Независимо от любых противоположных договорных положений лицензиат безоговорочно обязуется полностью "
           "возместить лицензиару любые обязательства, убытки, штрафы, претензии или расходы, возникающие вследствие "
           "несанкционированного воспроизведения, распространения или изменения лицензированной документации."},
    {"it", "Fatte salve eventuali disposizioni contrattuali contrarie, il licenziatario si impegna irrevocabilmente a "
           "manlevare integralmente il licenziante da qualsivoglia responsabilità, obbligazione, penalità, "
           "rivendicazione o spesa conseguente alla riproduzione, distribuzione o modificazione non autorizzata "
           "della documentazione."},
    {"sv", "Oaktat eventuella motstridiga avtalsbestämmelser förbinder sig licenstagaren oåterkalleligen att "
           "fullständigt ersätta licensgivaren för samtliga förpliktelser, skadeståndsanspråk, viten och kostnader "
           "som uppkommer till följd av otillåten mångfaldigande, spridning eller förändring av den licensierade "
           "dokumentationen."},
    {"pl", "Bez uszczerbku dla jakichkolwiek przeciwnych postanowień umownych licencjobiorca zobowiązuje się "
           "nieodwołalnie do całkowitego zwolnienia licencjodawcy z wszelkich zobowiązań, odszkodowań, kar, "
           "roszczeń oraz wydatków wynikających z nieuprawnionego zwielokrotniania, rozpowszechniania lub "
           "modyfikowania licencjonowanej dokumentacji."},
};

// Compares bands instead of raw scores because the scales run in opposite directions: a high
// Flesch score means easy text, while a high LIX score means hard text. The Swedish children's
// text scores about 15.6 and the English one about 86.6, yet both must land in an easy band.
TEST(ReadabilityScore, AChildrensTextIsEasyAndALegalTextDifficult)
{
    for (const HandCount& c : handCounts) {
        const Readability plain = readabilityOf(c.language, c.text);
        // Both bands are accepted, as the short texts differ in how far they lie above the border
        // of easy. The band is added to the failure message to show where a text landed.
        EXPECT_TRUE(plain.band == "very easy" || plain.band == "easy") << c.language << ": " << plain.band;
    }
    for (const auto& [language, text] : legalTexts) {
        const Readability legal = readabilityOf(language, text);
        // Guards the dereference of the score in the message of the next check.
        ASSERT_TRUE(legal.score) << language;
        EXPECT_EQ(legal.band, "very difficult") << language << ": " << *legal.score;
        // Calling front() on an empty list is undefined, so the test stops here if the analysis
        // reported nothing.
        ASSERT_FALSE(legal.findings.empty()) << language;
        // Looks at the first finding only: the low score has to lead the list, whatever else is
        // reported after it.
        EXPECT_EQ(legal.findings.front().code, "readability-low") << language;
    }
}

// A missing pattern folder must cost only the score. The formula is still chosen from the language
// and the words are still counted, so a caller can say which formula could not be applied.
TEST(ReadabilityScore, WithoutPatternsTheSyllableFormulasGiveNoScore)
{
    ReadabilitySettings settings;
    // A path that does not exist stands for an installation without hyphenation patterns. The same
    // settings serve both pages below, so the language alone makes the difference between them.
    settings.hyphenationFolder = "/nonexistent";
    const Readability english =
        analyseReadability("<html lang=en><body><p>The cat sat on the mat.</p></body></html>", settings);
    EXPECT_FALSE(english.hyphenation);
    EXPECT_FALSE(english.score);
    EXPECT_EQ(english.formula, "Flesch Reading Ease");
    EXPECT_EQ(english.counts.words, 6u);
    const Readability swedish =
        analyseReadability("<html lang=sv><body><p>Katten sover i soffan.</p></body></html>", settings);
    EXPECT_TRUE(swedish.score); // LIX counts letters, not syllables
}

// The page claims English while the settings say German, so the two sources disagree and the
// result shows which one wins. The formula is checked as well, to prove that the override reaches
// the choice of formula and not just the reported language. No score is checked, so the test does
// not depend on hyphenation patterns.
TEST(ReadabilityScore, TheSettingsLanguageOverridesThePage)
{
    ReadabilitySettings settings;
    settings.language = "de";
    const Readability r =
        analyseReadability("<html lang=en><body><p>Der Hund läuft schnell.</p></body></html>", settings);
    EXPECT_EQ(r.language, "de");
    EXPECT_EQ(r.formula, "Amstad");
}

} // namespace
} // namespace keyloom::readability
