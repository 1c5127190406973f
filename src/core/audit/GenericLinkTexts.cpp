/*
 * Decides whether a link's text is one of the stock phrases that say nothing of its target, judged
 * by the page's language. The listed phrases and the link text go through the same cutting and
 * joining, so they can be compared as plain strings. The lookup table is built from the lists on
 * first use and shared by later calls. The language tag is cut to its first part, which picks the
 * list to search; English is searched as well, and an unlisted language searches them all.
 */
#include "audit/GenericLinkTexts.h"

#include "audit/Words.h"

#include <algorithm>
#include <initializer_list>
#include <map>
#include <set>
#include <string>

namespace keyloom::audit {

namespace {

struct LanguageTexts {
    std::string_view language;
    std::initializer_list<std::string_view> texts;
};

// In lower case; each is cut into the audit's words before it is compared.
const LanguageTexts kGenericTexts[] = {
    {"en",
     {"click here", "here", "read more", "more", "learn more", "click", "this link", "link", "more info", "this page",
      "continue", "go", "details", "see more", "click this", "find out more"}},
    {"de",
     {"hier klicken", "klicken sie hier", "hier", "klick", "klicken", "weiterlesen", "weiter", "mehr", "mehr lesen",
      "mehr erfahren", "mehr infos", "mehr informationen", "mehr dazu", "details", "link", "dieser link",
      "diese seite"}},
    {"fr",
     {"cliquez ici", "cliquer ici", "ici", "cliquez", "lire la suite", "la suite", "suite", "lire plus", "plus",
      "en savoir plus", "voir plus", "plus d'infos", "plus d'informations", "continuer", "détails", "lien", "ce lien",
      "cette page"}},
    {"es",
     {"haga clic aquí", "haz clic aquí", "clic aquí", "pulse aquí", "aquí", "leer más", "más", "saber más", "ver más",
      "más información", "seguir leyendo", "continuar", "detalles", "enlace", "este enlace", "esta página"}},
    {"it",
     {"clicca qui", "cliccate qui", "qui", "leggi di più", "leggi tutto", "continua a leggere", "di più",
      "scopri di più", "altro", "maggiori informazioni", "continua", "dettagli", "questo link", "link",
      "questa pagina"}},
    {"nl",
     {"klik hier", "hier", "klik", "lees meer", "lees verder", "meer", "meer info", "meer informatie", "bekijk meer",
      "verder", "ga verder", "details", "link", "deze link", "deze pagina"}},
    {"pt",
     {"clique aqui", "aqui", "leia mais", "ler mais", "saiba mais", "ver mais", "mais", "mais informações",
      "continue lendo", "continuar", "detalhes", "link", "este link", "esta página"}},
    {"ru",
     {"нажмите здесь", "кликните здесь", "нажмите", "здесь", "тут", "подробнее", "читать далее", "читать дальше",
      "далее", "ещё", "еще", "больше", "узнать больше", "продолжить", "детали", "ссылка", "эта ссылка",
      "эта страница"}},
    {"pl",
     {"kliknij tutaj", "kliknij", "tutaj", "tu", "więcej", "czytaj więcej", "czytaj dalej", "dowiedz się więcej",
      "zobacz więcej", "dalej", "kontynuuj", "szczegóły", "link", "ten link", "ta strona"}},
    {"sv",
     {"klicka här", "klicka", "här", "läs mer", "läs vidare", "mer", "mer info", "mer information", "se mer",
      "fortsätt", "detaljer", "länk", "den här länken", "den här sidan", "denna sida"}},
};

// Puts one space between words, whatever stood between them in the text; a text without words
// gives an empty string.
std::string joinedWords(std::string_view text)
{
    std::string joined;
    for (const std::string& word : cutWords(text)) {
        if (!joined.empty())
            joined += ' ';
        joined += word;
    }
    return joined;
}

// The texts of each language as joined folded words.
const std::map<std::string_view, std::set<std::string, std::less<>>>& textsByLanguage()
{
    // The initializer runs once, on the first call, so the listed phrases are cut a single time.
    // The keys are views of string literals, which stay valid as long as the program runs.
    static const auto table = [] {
        std::map<std::string_view, std::set<std::string, std::less<>>> byLanguage;
        for (const LanguageTexts& entry : kGenericTexts)
            for (const std::string_view text : entry.texts)
                byLanguage[entry.language].insert(joinedWords(text));
        return byLanguage;
    }();
    return table;
}

std::string primarySubtag(std::string_view tag)
{
    // For " pt_BR" the part before the separator is " pt", which becomes "pt" below. A tag without
    // a separator is taken whole, since substr accepts npos as a length.
    std::string primary(tag.substr(0, tag.find_first_of("-_")));
    primary.erase(0, primary.find_first_not_of(" \t\r\n\f"));
    std::transform(primary.begin(), primary.end(), primary.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return primary;
}

} // namespace

bool isGenericLinkText(std::string_view text, std::string_view pageLanguage)
{
    const std::string joined = joinedWords(text);
    // Answered before the table is needed: a text without words is not counted as generic.
    if (joined.empty())
        return false;
    const auto& byLanguage = textsByLanguage();
    const auto own = byLanguage.find(primarySubtag(pageLanguage));
    // With no list for the page's language, a phrase from any list counts, so "hier" is generic on
    // such a page.
    if (own == byLanguage.end())
        return std::any_of(byLanguage.begin(), byLanguage.end(),
                           [&](const auto& entry) { return entry.second.count(joined) > 0; });
    // On a "de-AT" page "mehr" is found in the German list and "read more" in the English one,
    // while "ici" is in neither. at() throws on a missing key, so the lists must keep their "en"
    // entry.
    return own->second.count(joined) > 0 || byLanguage.at("en").count(joined) > 0;
}

} // namespace keyloom::audit
