#include "ReportJson.h"

#include "JsonWriter.h"

#include "keywords/KeywordScan.h"
#include "shell/Application.h"

namespace keyloom::cli {

std::string reportJson(const shell::Application& app)
{
    const auto& words = app.wordTable();
    const auto& keywordTable = app.keywordTable();
    const std::int64_t wordCount = words.wordCount();

    JsonWriter json;
    json.beginObject();
    json.value("file", app.Current_File_Name());
    json.value("size", app.cache().File_Cache_Length);
    json.value("title", app.decoder().pageTitle);
    json.beginObjectIn("meta");
    for (const auto& entry : app.metaTags().entries)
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
        const double density =
            wordCount == 0 ? 0.0 : static_cast<double>(record.bodyMatches) / static_cast<double>(wordCount) * 100.0;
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
