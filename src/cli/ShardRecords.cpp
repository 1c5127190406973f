/*
 * Gathers the pages of several shards' JSONL output into one list, and gives none at all once a
 * problem was found. One ShardReader goes through the files in the order given: a line is sorted
 * by its first bytes, checked against the table of summary keys, and only then parsed into a page
 * summary. The page list, the map of first places and the failure flag span all files, so a page
 * repeated in another shard is noticed. Reading goes on after a problem, so one run can report
 * several.
 */
#include "ShardRecords.h"

#include "graph/LinksJson.h"

#include "FileProblem.h"

#include "base/FileIO.h"
#include "shell/Messages.h"
#include "site/SiteSummary.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>
#include <map>
#include <string_view>

namespace keyloom::cli {

namespace {

using Json = nlohmann::json;

constexpr std::string_view kSiteFindingsLineStart = "{\"siteFindings\":";

enum class Kind { Text, Count, CountOrNull };

struct SummaryKey {
    const char* name;
    Kind kind;
};

constexpr SummaryKey kSummaryKeys[] = {
    {"sequence", Kind::Count},
    {"file", Kind::Text},
    {"size", Kind::Count},
    {"encoding", Kind::Text},
    {"title", Kind::Text},
    {"titleChars", Kind::Count},
    {"titlePixels", Kind::CountOrNull},
    {"description", Kind::Text},
    {"descriptionChars", Kind::Count},
    {"wordCount", Kind::Count},
    {"uniqueWordCount", Kind::Count},
    {"keywords", Kind::Text},
    {"errors", Kind::Count},
    {"warnings", Kind::Count},
    {"notices", Kind::Count},
};

// The JSON library keeps a parsed whole number as unsigned unless it has a minus sign: 7 takes the
// first branch, -1 the second, where it is refused. 3.0 is a float and fails both. The cap makes
// every accepted count fit std::int64_t.
bool isCount(const Json& value)
{
    if (value.is_number_unsigned())
        return value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    return value.is_number_integer() && value.get<std::int64_t>() >= 0;
}

// What is wrong with the record, or "" when it is a whole page record.
std::string recordProblem(std::string_view line)
{
    // With exceptions off, bad JSON comes back as a discarded value, so a broken line becomes a
    // message instead of an exception.
    const Json parsed = Json::parse(line, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object())
        return "is not JSON of one object";
    const auto summary = parsed.find("summary");
    if (summary == parsed.end() || !summary->is_object())
        return "has no \"summary\" object";
    for (const SummaryKey& key : kSummaryKeys) {
        const auto value = summary->find(key.name);
        if (value == summary->end())
            return std::string("has no \"") + key.name + "\" in its summary";
        const bool fits = key.kind == Kind::Text
                              ? value->is_string()
                              : isCount(*value) || (key.kind == Kind::CountOrNull && value->is_null());
        if (!fits)
            return std::string("\"") + key.name + "\" must be " +
                   (key.kind == Kind::Text ? "a string" : "a whole number from 0 to 9223372036854775807");
    }
    return "";
}

struct Place {
    std::string path;
    // 0 means the file as a whole: problem() then prints no line number.
    std::size_t line = 0;
};

class ShardReader {
public:
    ShardReader(std::ostream& err, const std::function<void(const std::string&)>& takeRecord)
        : m_err(err), m_takeRecord(takeRecord)
    {
    }

    void read(const std::string& path)
    {
        const std::optional<std::string> text = base::readWholeFile(path);
        if (!text) {
            m_err << shell::messages::kReadError << ": " << path << ": " << readProblem(path) << '\n';
            m_failed = true;
            return;
        }
        // The loop below relies on this check: with a line feed at the end of the text, each
        // find() succeeds and end is never npos. Empty text passes here and gets the message about
        // holding no page.
        if (!text->empty() && text->back() != '\n') {
            problem({path, lineCount(*text)}, "has no line end: the shard was cut off");
            return;
        }
        const std::size_t before = m_pages.size();
        std::size_t start = 0;
        for (std::size_t number = 1; start < text->size(); ++number) {
            const std::size_t end = text->find('\n', start);
            std::string_view line(text->data() + start, end - start);
            // Without this, a blank line ending in CRLF would not count as empty in takeLine and
            // would be refused as a broken record.
            if (line.ends_with('\r'))
                line.remove_suffix(1);
            start = end + 1;
            takeLine({path, number}, line);
        }
        if (m_pages.size() == before && !m_failed)
            problem({path, 0}, "holds no page: an empty shard is what a failed job leaves");
    }

    std::optional<std::vector<site::PageSummary>> pages()
    {
        if (m_failed)
            return std::nullopt;
        return std::move(m_pages);
    }

private:
    // Meant for text whose last line has no line feed, hence the one more: two lines with one line
    // feed between them give 2, the line that was cut.
    static std::size_t lineCount(const std::string& text)
    {
        return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    }

    void takeLine(const Place& place, std::string_view line)
    {
        if (line.empty() || line.starts_with(kSiteFindingsLineStart))
            return; // check's findings across pages: the merge makes its own
        if (line.starts_with(graph::kCrawlerFilesLineStart)) {
            if (m_takeRecord) // the site's robots.txt and sitemaps, as the shard read them
                m_takeRecord(std::string(line));
            return;
        }
        const std::string why = recordProblem(line);
        std::optional<site::PageSummary> page = why.empty() ? site::pageSummaryFromJsonLine(line) : std::nullopt;
        if (!page) {
            problem(place,
                    "is not a page of report --format jsonl: " + (why.empty() ? "its summary is unreadable" : why));
            return;
        }
        // try_emplace leaves an existing entry alone, so the message can name where the page was
        // first seen. It copies the file name as its key, so the page is still whole when it is
        // moved into the list.
        const auto [seen, added] = m_firstPlace.try_emplace(page->file, place);
        if (!added) {
            problem(place, "gives the page " + page->file + " again (first in " + seen->second.path + " line " +
                               std::to_string(seen->second.line) + "): is a shard given twice?");
            return;
        }
        // The record is handed on only once its page is accepted, yet a later line or shard may
        // still fail. A caller must therefore drop what it gathered when readShards gives nullopt,
        // as runMerge does.
        m_pages.push_back(std::move(*page));
        if (m_takeRecord)
            m_takeRecord(std::string(line));
    }

    void problem(const Place& place, const std::string& message)
    {
        m_err << "keyloom-cli: " << place.path;
        if (place.line > 0)
            m_err << ": line " << place.line;
        m_err << ": " << message << '\n';
        m_failed = true;
    }

    std::ostream& m_err;
    const std::function<void(const std::string&)>& m_takeRecord;
    std::vector<site::PageSummary> m_pages;
    std::map<std::string, Place> m_firstPlace;
    bool m_failed = false;
};

} // namespace

std::optional<std::vector<site::PageSummary>> readShards(const std::vector<std::string>& paths, std::ostream& err,
                                                         const std::function<void(const std::string&)>& takeRecord)
{
    ShardReader reader(err, takeRecord);
    for (const std::string& path : paths)
        reader.read(path);
    return reader.pages();
}

} // namespace keyloom::cli
