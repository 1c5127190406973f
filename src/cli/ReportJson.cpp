#include "ReportJson.h"

#include "JsonWriter.h"

#include "keywords/KeywordScan.h"
#include "shell/Application.h"

namespace keyloom::cli {

std::string reportJson(const shell::Application& app)
{
    const keywords::PageAnalysis& page = app.page();
    const auto& words = page.words;
    const auto& keywordTable = page.keywords;
    const std::int64_t wordCount = words.Document_Word_List_Count();

    JsonWriter json;
    json.beginObject();
    json.value("file", app.currentFileName());
    json.value("size", page.cache.File_Cache_Length);
    json.value("title", page.decoder.Page_Title_Text);
    json.beginObjectIn("meta");
    for (const auto& entry : page.metaTags.entries)
        if (entry.Name != "pagetitle")
            json.value(entry.Name, entry.Value);
    json.endObject();
    json.value("wordCount", wordCount);
    json.value("uniqueWordCount", words.Document_Word_Dictionary_Count());
    json.beginArray("keywords");
    for (const auto& record : keywordTable.records) {
        json.beginObject();
        json.value("keyword", record.Page_KeyWords);
        json.value("bodyMatches", record.Page_KeyWord_Matches);
        json.value("titleMatches", record.Page_KeyWord_Title_Matches);
        const double density =
            wordCount == 0 ? 0.0
                           : static_cast<double>(record.Page_KeyWord_Matches) / static_cast<double>(wordCount) * 100.0;
        json.value("density", keywords::percentageText(density));
        json.endObject();
    }
    json.endArray();
    json.beginArray("warnings");
    for (const std::string& warning : app.outputs().warnings)
        json.element(warning);
    json.endArray();
    json.endObject();
    return json.text();
}

} // namespace keyloom::cli
