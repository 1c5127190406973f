#include "readability/Formulas.h"

#include <algorithm>
#include <array>

namespace keyloom::readability {

namespace {

constexpr std::array formulas{
    Formula{"en", "Flesch Reading Ease", Scale::HigherEasier, true},
    Formula{"de", "Amstad", Scale::HigherEasier, true},
    Formula{"fr", "Kandel-Moles", Scale::HigherEasier, true},
    Formula{"es", "Fernandez Huerta", Scale::HigherEasier, true},
    Formula{"it", "Gulpease", Scale::Gulpease, false},
    Formula{"nl", "Flesch-Douma", Scale::HigherEasier, true},
    Formula{"pt", "Flesch (Portuguese)", Scale::HigherEasier, true},
    Formula{"ru", "Flesch (Russian)", Scale::HigherEasier, true},
    Formula{"sv", "LIX", Scale::Lix, false},
    Formula{"pl", "LIX", Scale::Lix, false},
};

// A + B * words per sentence + C * syllables per word.
double fleschShape(const TextCounts& c, double a, double perSentence, double perWord)
{
    const double wordsPerSentence = static_cast<double>(c.words) / static_cast<double>(c.sentences);
    const double syllablesPerWord = static_cast<double>(c.syllables) / static_cast<double>(c.words);
    return a - perSentence * wordsPerSentence - perWord * syllablesPerWord;
}

} // namespace

const Formula* formulaFor(std::string_view language)
{
    const auto found =
        std::find_if(formulas.begin(), formulas.end(), [&](const Formula& f) { return f.language == language; });
    return found == formulas.end() ? nullptr : &*found;
}

double score(const Formula& formula, const TextCounts& c)
{
    if (c.words == 0 || c.sentences == 0)
        return 0;
    const std::string_view l = formula.language;
    if (l == "en") // Flesch, "A new readability yardstick", 1948
        return fleschShape(c, 206.835, 1.015, 84.6);
    if (l == "de") // Amstad, "Wie verständlich sind unsere Zeitungen?", 1978
        return fleschShape(c, 180, 1.0, 58.5);
    if (l == "fr") // Kandel and Moles, "Application de l'indice de Flesch à la langue française", 1958
        return fleschShape(c, 207, 1.015, 73.6);
    if (l == "es") // Fernández Huerta, "Medidas sencillas de lecturabilidad", 1959: 206.84 - 0.60 P - 1.02 F,
        // P syllables per 100 words, F words per sentence (the reading of Barrio-Cantalejo et al., 2008)
        return fleschShape(c, 206.84, 1.02, 60);
    if (l == "nl") // Douma, "De leesbaarheid van landbouwbladen", 1960
        return fleschShape(c, 206.84, 0.93, 77);
    if (l == "pt") // Martins et al., "Readability formulas applied to textbooks in Brazilian Portuguese", 1996
        return fleschShape(c, 248.835, 1.015, 84.6);
    if (l == "ru") // Oborneva, "Automated assessment of the complexity of educational texts", 2006
        return fleschShape(c, 206.835, 1.3, 60.1);
    const double words = static_cast<double>(c.words);
    if (formula.scale == Scale::Gulpease) // Lucisano and Piemontese, "GULPEASE", 1988
        return 89 + (300.0 * static_cast<double>(c.sentences) - 10.0 * static_cast<double>(c.letters)) / words;
    // Björnsson, "Läsbarhet", 1968: words per sentence + the percentage of words over six letters
    return words / static_cast<double>(c.sentences) + 100.0 * static_cast<double>(c.longWords) / words;
}

std::string_view band(const Formula& formula, double s)
{
    switch (formula.scale) {
    case Scale::HigherEasier:
        return s >= 90   ? "very easy"
               : s >= 80 ? "easy"
               : s >= 70 ? "fairly easy"
               : s >= 60 ? "standard"
               : s >= 50 ? "fairly difficult"
               : s >= 30 ? "difficult"
                         : "very difficult";
    case Scale::Gulpease:
        return s >= 80 ? "easy" : s >= 60 ? "standard" : s >= 40 ? "difficult" : "very difficult";
    case Scale::Lix:
        return s < 30 ? "very easy" : s < 40 ? "easy" : s < 50 ? "standard" : s < 60 ? "difficult" : "very difficult";
    }
    return "";
}

bool isHard(const Formula& formula, double s)
{
    const std::string_view b = band(formula, s);
    return b == "difficult" || b == "very difficult";
}

} // namespace keyloom::readability
