/*
 * Writes one analysed page as a single JSON object, in a fixed order of keys, through a JsonWriter
 * built with the page's encoding. The application form only gathers the current file name, page
 * and encoding and hands them to the second form, which reads the analysis and changes nothing.
 * Every object or array begun has to be ended in reverse order before the text is taken.
 */
#include "ReportJson.h"

#include "JsonWriter.h"

#include "keywords/KeywordScan.h"
#include "shell/Application.h"

namespace keyloom::cli {

std::string reportJson(const shell::Application& app)
{
    return reportJson(app.currentFileName(), app.page(),
                      text::analysisEncoding(app.pageStatus().encoding.encoding, app.flags().unicodeWords));
}

std::string reportJson(const std::string& fileName, const keywords::PageAnalysis& page, const text::Encoding& encoding)
{
    const auto& words = page.words;
    const auto& keywordTable = page.keywords;
    const std::int64_t wordCount = words.wordCount();

    JsonWriter json(encoding);
    json.beginObject();
    json.fileNameValue("file", fileName);
    json.value("size", page.cache.length());
    json.value("title", page.decoder.pageTitle);
    json.beginObjectIn("meta");
    // The page title is held among the META entries as "pagetitle"; it is skipped because "title"
    // above already gives it.
    for (const auto& entry : page.metaTags.entries)
        if (entry.name != "pagetitle")
            json.value(entry.name, entry.value);
    json.endObject();
    json.value("wordCount", wordCount);
    json.value("uniqueWordCount", words.distinctWordCount());
    json.beginArray("keywords");
    for (const auto& record : keywordTable.records) {
        json.beginObject();
        json.value("keyword", record.text);
        json.value("bodyMatches", record.bodyMatches);
        json.value("titleMatches", record.titleMatches);
        // Body matches per hundred words: 3 matches in 200 words give 1.5. A page with no words
        // gives 0 instead of a division by zero.
        const double density =
            wordCount == 0 ? 0.0 : static_cast<double>(record.bodyMatches) / static_cast<double>(wordCount) * 100.0;
        json.value("density", keywords::percentageText(density));
        json.endObject();
    }
    json.endArray();
    json.beginArray("warnings");
    for (const std::string& warning : page.outputs.warnings)
        json.element(warning);
    json.endArray();
    json.endObject();
    return json.text();
}

} // namespace keyloom::cli
