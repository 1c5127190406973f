// Checks of the focus keyphrase: where it appears and how often.

#include "audit/Checks.h"
#include "audit/Words.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace keyloom::audit {

namespace {

// Looks for the phrase as consecutive whole words in the same order, so "tools for garden" does
// not hold "garden tools". An empty phrase would match any list that has words; checkFocus returns
// before that can happen.
bool containsPhrase(const std::vector<std::string>& words, const std::vector<std::string>& phrase)
{
    return std::search(words.begin(), words.end(), phrase.begin(), phrase.end()) != words.end();
}

// The size test must come first: std::equal reads as many words as the phrase has and would run
// past the end of a shorter list.
bool startsWithPhrase(const std::vector<std::string>& words, const std::vector<std::string>& phrase)
{
    return words.size() >= phrase.size() && std::equal(phrase.begin(), phrase.end(), words.begin());
}

bool textHasPhrase(std::string_view text, const std::vector<std::string>& phrase)
{
    return containsPhrase(cutWords(text), phrase);
}

std::string_view fileStem(std::string_view path)
{
    const auto slash = path.find_last_of("/\\");
    if (slash != std::string_view::npos)
        path.remove_prefix(slash + 1);
    // Cutting at the last dot turns "blog/garden-tools.en.html" into "garden-tools.en". A name
    // whose only dot is its first character is kept whole.
    const auto dot = path.rfind('.');
    return dot == std::string_view::npos || dot == 0 ? path : path.substr(0, dot);
}

std::string percent(double value)
{
    char text[32];
    // Two decimals are written, so 3 becomes "3.00 %"; the size passed keeps the text within the
    // buffer.
    std::snprintf(text, sizeof text, "%.2f %%", value);
    return text;
}

} // namespace

// Words are compared exactly, so the phrase must come in the folded form that cutWords gives. Each
// place is checked on its own, and one page can collect several findings.
void checkFocus(const PageFacts& facts, const std::vector<std::string>& phrase, std::string_view fileName,
                const BodyWords& body, FindingSink& sink, AuditSummary& summary)
{
    if (phrase.empty())
        return;
    std::string quotedPhrase;
    for (const std::string& word : phrase)
        quotedPhrase += (quotedPhrase.empty() ? "" : " ") + word;
    quotedPhrase = "\"" + quotedPhrase + "\"";

    // A page without a title gets no finding here. Otherwise there is at most one: the start of
    // the title matters only once the title holds the phrase.
    if (!facts.titles.empty()) {
        const std::vector<std::string> titleWords = cutWords(facts.titles.front().text);
        const std::size_t offset = facts.titles.front().offset;
        if (!containsPhrase(titleWords, phrase))
            sink.add("focus-not-in-title", offset, "The focus keyphrase " + quotedPhrase + " is not in the title",
                     "Use the keyphrase in the title.");
        else if (!startsWithPhrase(titleWords, phrase))
            sink.add("focus-not-at-title-start", offset, "The title does not begin with " + quotedPhrase,
                     "Move the keyphrase to the start of the title.");
    }
    if (const MetaFact* description = findMeta(facts, "description");
        description && !textHasPhrase(description->content.value_or(""), phrase))
        sink.add("focus-not-in-description", description->offset,
                 "The focus keyphrase " + quotedPhrase + " is not in the description",
                 "Use the keyphrase in the description.");

    // One H1 with the phrase is enough. A page without any H1 is reported as well, at its first
    // heading or at the head.
    const bool inH1 = std::any_of(facts.headings.begin(), facts.headings.end(),
                                  [&](const HeadingFact& h) { return h.level == 1 && textHasPhrase(h.text, phrase); });
    if (!inH1)
        sink.add("focus-not-in-h1", facts.headings.empty() ? facts.headOffset : facts.headings.front().offset,
                 "No H1 heading holds " + quotedPhrase, "Use the keyphrase in the page's H1 heading.");

    // The offset is read without a test of its own, so firstParagraphOffset must be set whenever
    // firstParagraph is.
    if (facts.firstParagraph && !textHasPhrase(*facts.firstParagraph, phrase))
        sink.add("focus-not-in-first-paragraph", *facts.firstParagraphOffset,
                 "The first paragraph does not hold " + quotedPhrase, "Use the keyphrase early in the text.");

    // One image with the phrase is enough, and a page without images gets no finding.
    const bool inAlt = std::any_of(facts.images.begin(), facts.images.end(), [&](const ImageFact& image) {
        return image.alt && textHasPhrase(*image.alt, phrase);
    });
    if (!facts.images.empty() && !inAlt)
        sink.add("focus-not-in-alt", facts.images.front().offset, "No ALT text holds " + quotedPhrase,
                 "Describe an image of the subject with the keyphrase in its ALT text.");

    if (!fileName.empty() && !textHasPhrase(fileStem(fileName), phrase))
        sink.add("focus-not-in-file-name", facts.htmlOffset,
                 "The file name " + quoteText(fileStem(fileName)) + " does not hold " + quotedPhrase,
                 "Name the page after the keyphrase, words joined by hyphens.");

    // Keeps the division below from dividing by zero; for a page without words the summary's
    // density stays as it was.
    if (body.count == 0)
        return;
    // Measures the words the matches take up, not the number of matches: 3 matches of a two-word
    // phrase in 200 words give 100 * 6 / 200 = 3 percent. Both limits are themselves allowed, so
    // with a maximum of 3 this is not reported.
    const double density =
        100.0 * static_cast<double>(body.focusMatches * phrase.size()) / static_cast<double>(body.count);
    summary.focusDensityPercent = density;
    const AuditThresholds& t = sink.thresholds();
    if (density < t.minDensityPercent)
        sink.add("focus-density-low", facts.htmlOffset,
                 "The focus keyphrase makes up " + percent(density) + " of the text (under " +
                     percent(t.minDensityPercent) + ")",
                 "Use the keyphrase a few more times where it reads naturally.");
    else if (density > t.maxDensityPercent)
        sink.add("focus-density-high", facts.htmlOffset,
                 "The focus keyphrase makes up " + percent(density) + " of the text (over " +
                     percent(t.maxDensityPercent) + ")",
                 "Use it less often; repeating a phrase reads as keyword stuffing.");
}

} // namespace keyloom::audit
