/*
 * Builds the second JSON form of the page report as an ordered nlohmann object, so keys come out
 * in the order they are set. The application form collects the file name, analysis, encoding, head
 * tags and readability, then calls the full form, which fills the document section by section and
 * serialises it at the end. Page texts pass through pageText on the way in, while warning texts
 * are converted from windows-1252, since they do not depend on the page. Some keys are present
 * only under a condition: the filter language, the word list and the readability object.
 */
#include "ReportJsonV2.h"

#include "headtags/HeadFields.h"
#include "keywords/KeywordScan.h"
#include "readability/Readability.h"
#include "shell/Application.h"
#include "text/CharacterReferences.h"
#include "text/Conversion.h"
#include "text/Detection.h"
#include "text/FileNameText.h"
#include "text/UnicodeWords.h"

#include <nlohmann/json.hpp>

namespace keyloom::cli {

namespace {

using Json = nlohmann::ordered_json;

// Text of the page's analysis as UTF-8, decoded from the encoding it is held in.
std::string pageText(const text::Encoding& encoding, std::string_view bytes) { return text::toUtf8(bytes, encoding); }

// Ties a warning's exact text to a stable code and severity. The analysis hands over only texts,
// so the text is the lookup key: it is compared byte for byte, before any conversion to UTF-8.
struct WarningKind {
    std::string_view text;
    const char* code;
    const char* severity;
};

// Every warning and error the report can show, with its code.
const WarningKind kWarningKinds[] = {
    {keywords::kNoKeywordsWarning, "no-keywords", "warning"},
    {keywords::kTooManyKeywordsWarning, "too-many-keywords", "warning"},
    {keywords::kKeywordLengthWarning, "keywords-too-long", "warning"},
    {keywords::kNoTitleMatchesWarning, "no-title-matches", "warning"},
    {keywords::kRepeatedKeywordsError, "repeated-keyword", "error"},
};

// `keyword` is either a UTF-8 string or null, so the key is present in each warning whether or not
// it concerns one keyword.
Json warningObject(const WarningKind& kind, const Json& keyword)
{
    return Json{{"code", kind.code},
                {"severity", kind.severity},
                {"keyword", keyword},
                {"text", text::toUtf8(kind.text, text::Encoding::windows1252())}};
}

// The repeated keywords, one a line (CR LF after each).
std::vector<std::string> repeatedKeywords(const std::string& list)
{
    std::vector<std::string> keywords;
    std::size_t start = 0;
    // For "a\r\nb\r\n" the first pass takes "a" and moves start to 3, the second takes "b" and
    // moves it to 6, the length, which ends the loop.
    while (start < list.size()) {
        std::size_t end = list.find("\r\n", start);
        // A last line without CR LF runs to the end of the list; start then lands past the size
        // and the loop stops.
        if (end == std::string::npos)
            end = list.size();
        // Empty lines give no keyword.
        if (end > start)
            keywords.push_back(list.substr(start, end - start));
        start = end + 2;
    }
    return keywords;
}

// Turns the report's warning texts into objects, keeping their order. One text can become several
// objects, so the array may be longer than the page's own list of warnings.
Json warnings(const keywords::PageAnalysis& page, const text::Encoding& encoding)
{
    Json list = Json::array();
    for (const std::string& text : page.outputs.warnings) {
        const WarningKind* kind = nullptr;
        for (const WarningKind& candidate : kWarningKinds)
            if (candidate.text == text)
                kind = &candidate;
        // A text missing from the table is still reported, under the code "other", so a warning
        // added to the analysis without a row here is not lost.
        if (!kind) {
            list.push_back(Json{{"code", "other"},
                                {"severity", "warning"},
                                {"keyword", nullptr},
                                {"text", text::toUtf8(text, text::Encoding::windows1252())}});
            continue;
        }
        if (kind->text != keywords::kRepeatedKeywordsError) {
            list.push_back(warningObject(*kind, nullptr));
            continue;
        }
        // The repeated-keyword error is one text for the whole page, but the keywords it concerns
        // are in repeatedList: two repeated keywords give two objects with the same code and text.
        // With an empty list a single object with a null keyword keeps the error visible.
        const std::vector<std::string> repeated = repeatedKeywords(page.keywords.repeatedList);
        if (repeated.empty())
            list.push_back(warningObject(*kind, nullptr));
        for (const std::string& keyword : repeated)
            list.push_back(warningObject(*kind, pageText(encoding, keyword)));
    }
    return list;
}

Json readabilityJson(const readability::Readability& r)
{
    Json findings = Json::array();
    for (const audit::Finding& f : r.findings)
        findings.push_back(Json{{"code", f.code},
                                {"severity", audit::severityName(f.severity)},
                                {"message", f.message},
                                {"line", f.line},
                                {"column", f.column},
                                {"hint", f.hint}});
    // A missing score becomes null, which a reader can tell from a real score of 0.
    return Json{{"language", r.language},
                {"formula", r.formula},
                {"score", r.score ? Json(*r.score) : Json(nullptr)},
                {"band", r.band},
                {"sentences", r.counts.sentences},
                {"words", r.counts.words},
                {"syllables", r.counts.syllables},
                {"hyphenation", r.hyphenation},
                {"longSentenceShare", r.longSentenceShare},
                {"passiveShare", r.passiveShare},
                {"transitionShare", r.transitionShare},
                {"findings", findings}};
}

} // namespace

// The encoding has to be the one the analysis holds its texts in, which depends on the
// unicodeWords flag as well as on the page's detected encoding. A null readability pointer leaves
// that object out.
std::string reportJsonV2(const shell::Application& app, std::optional<std::int64_t> wordLimit)
{
    return reportJsonV2(app.currentFileName(), app.page(),
                        text::analysisEncoding(app.pageStatus().encoding.encoding, app.flags().unicodeWords),
                        app.headFields().scan(), wordLimit, app.readability() ? &*app.readability() : nullptr);
}

std::string reportJsonV2(const std::string& fileName, const keywords::PageAnalysis& page,
                         const text::Encoding& encoding, const headtags::HeadTagScan& headTags,
                         std::optional<std::int64_t> wordLimit, const readability::Readability* readability)
{
    const auto& words = page.words;
    const std::int64_t wordCount = words.wordCount();
    const std::string title = pageText(encoding, page.decoder.pageTitle);

    Json json;
    json["schema"] = kReportSchema;
    json["file"] = text::fileNameToUtf8(fileName);
    json["size"] = page.cache.length();
    json["title"] = title;
    // "title" keeps character references as the page wrote them and "titleDecoded" resolves them:
    // "A &amp;amp; B" in the source also gives "A &amp; B".
    json["titleDecoded"] = text::decodeCharacterReferences(title);
    Json meta = Json::object();
    for (const auto& entry : page.metaTags.entries)
        if (entry.name != "pagetitle")
            meta[pageText(encoding, entry.name)] = pageText(encoding, entry.value);
    // Set even when no entry was found, because `meta` starts as an empty object and not as null;
    // the arrays below are started the same way.
    json["meta"] = meta;
    json["wordCount"] = wordCount;
    json["uniqueWordCount"] = words.distinctWordCount();
    Json keywordList = Json::array();
    for (const auto& record : page.keywords.records) {
        // Given twice, as a number for programs and as the formatted percentage text: 3 matches in
        // 200 words give 1.5. Without words it is 0, which also keeps NaN out of the number.
        const double density =
            wordCount == 0 ? 0.0 : static_cast<double>(record.bodyMatches) / static_cast<double>(wordCount) * 100.0;
        keywordList.push_back(Json{{"keyword", pageText(encoding, record.text)},
                                   {"bodyMatches", record.bodyMatches},
                                   {"titleMatches", record.titleMatches},
                                   {"density", density},
                                   {"densityText", keywords::percentageText(density)}});
    }
    json["keywords"] = keywordList;
    json["warnings"] = warnings(page, encoding);
    if (!page.outputs.filterLanguage.empty())
        json["filterLanguage"] = page.outputs.filterLanguage;
    // The modern head tags under the names of the tag lists, each the first tag's value ("" when absent).
    Json head = Json::object();
    // Values and headFieldInfo() are matched by index alone, so both have to keep the same order
    // and headFieldInfo() must have at least as many entries.
    const auto headValues = headTags.values();
    for (std::size_t i = 0; i < headValues.size(); ++i)
        head[std::string(headtags::headFieldInfo()[i].listName)] = headValues[i]; // already UTF-8
    json["head"] = head;
    // A given limit asks for the list even when the page's own flag is off; the flag without a
    // limit lists every distinct word.
    if (wordLimit || page.flags.reportWordCount) {
        Json wordList = Json::array();
        // With 500 distinct words a limit of 20 shows 20 and a limit of 1000 shows 500, so the
        // index never passes the last word. A limit of 0 gives an empty array.
        const std::int64_t shown = std::min(words.distinctWordCount(), wordLimit.value_or(words.distinctWordCount()));
        for (std::int64_t i = 0; i < shown; ++i)
            wordList.push_back(
                Json{{"word", pageText(encoding, words.dictionaryWord(i))}, {"count", words.dictionaryCount(i)}});
        json["words"] = wordList;
    }
    if (readability)
        json["readability"] = readabilityJson(*readability);
    // dump() throws on a string that is not valid UTF-8, which is why texts are converted before
    // they are stored above.
    return json.dump();
}

} // namespace keyloom::cli
