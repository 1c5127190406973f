/*
 * Writes a page's links and the record of crawler files as JSON, and reads both back. The links
 * are written by hand into one string, while the record goes through the JSON library, which also
 * does all the reading. The readers return nothing for text that is not JSON or lacks a member
 * they need, so a caller gets a whole result or none. What each writer leaves out, or writes as
 * null, carries meaning for its reader, so the two sides must change together.
 */
#include "graph/LinksJson.h"

#include "audit/AuditFormats.h"
#include "graph/SiteGraph.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace keyloom::graph {

using nlohmann::json;

namespace {

// Writes the JSON of a page's links straight into one string, with the members
// in the order the JSON library writes them (by name) and its escaping.
class LinksWriter {
public:
    explicit LinksWriter(std::string& out) : m_out(out) {}

    void name(std::string_view key)
    {
        // The key is written without escaping, so it must be a plain name such as the literals
        // below; values from pages go through text.
        m_out += '"';
        m_out += key;
        m_out += "\":";
    }
    void text(std::string_view value) { audit::appendJsonText(m_out, value); }
    void number(std::uint32_t value) { m_out += std::to_string(value); }
    void flag(bool value) { m_out += value ? "true" : "false"; }
    void null() { m_out += "null"; }
    void put(char c) { m_out += c; }
    // The name of a member that follows another.
    void nextName(std::string_view key)
    {
        put(',');
        name(key);
    }
    // An array of the items, each written by `writeItem`.
    template <typename Item, typename WriteItem> void array(const std::vector<Item>& items, WriteItem writeItem)
    {
        put('[');
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (i > 0)
                put(',');
            writeItem(items[i]);
        }
        put(']');
    }

private:
    std::string& m_out;
};

void writeLink(LinksWriter& w, const SiteGraph& graph, const PageLink& link)
{
    w.put('{');
    w.name("address");
    w.text(link.address);
    w.nextName("column");
    w.number(link.column);
    // Members left out stand for "none" when read back. A new member must go in at its place by
    // name, as the order of these calls is the order in the JSON.
    if (link.hasFragment) {
        w.nextName("fragment");
        w.text(link.fragment);
    }
    if (!link.hreflang.empty()) {
        w.nextName("hreflang");
        w.text(link.hreflang);
    }
    w.nextName("kind");
    w.text(linkKindName(link.kind));
    w.nextName("line");
    w.number(link.line);
    w.nextName("offset");
    w.number(link.offset);
    w.nextName("resolved");
    w.text(link.resolved);
    // Three cases are kept apart: an external or unresolved link has no target, an internal one
    // that names no file has null, and any other has the file's path.
    if (!link.resolved.empty() && graph.addresses().isInternal(link.resolved)) {
        w.nextName("target");
        const std::optional<std::string>& file = graph.fileNamedBy(link.resolved);
        if (file)
            w.text(*file);
        else
            w.null();
    }
    w.put('}');
}

} // namespace

std::string pageLinksJson(const SiteGraph& graph, const PageLinks& page)
{
    std::string out;
    // An estimate that spares most of the regrowing: 100 links reserve 16256 bytes. A longer text
    // still grows the string as usual.
    out.reserve(256 + 160 * page.links.size());
    LinksWriter w(out);
    w.put('{');
    w.name("address");
    w.text(page.address);
    w.nextName("anchors");
    w.array(page.anchors, [&](const std::string& anchor) { w.text(anchor); });
    w.nextName("base");
    w.text(graph.addresses().base());
    w.nextName("file");
    w.text(page.file);
    w.nextName("links");
    w.array(page.links, [&](const PageLink& link) { writeLink(w, graph, link); });
    w.nextName("noindex");
    w.flag(page.noindex);
    w.nextName("root");
    w.text(graph.addresses().root());
    w.put('}');
    return out;
}

std::optional<ReadPageLinks> pageLinksFromJsonLine(std::string_view line)
{
    // The last argument turns exceptions off for malformed text, which then comes back as a
    // discarded value.
    const json parsed = json::parse(line, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object() || !parsed.contains("graph"))
        return std::nullopt;
    const json& data = parsed["graph"];
    // A missing member or one of the wrong type throws from here on, and the catch gives up the
    // whole page, so no half-read links get out.
    try {
        ReadPageLinks read;
        read.root = data.at("root").get<std::string>();
        read.base = data.at("base").get<std::string>();
        read.page.file = data.at("file").get<std::string>();
        read.page.address = data.at("address").get<std::string>();
        read.page.noindex = data.at("noindex").get<bool>();
        read.page.anchors = data.at("anchors").get<std::vector<std::string>>();
        std::sort(read.page.anchors.begin(), read.page.anchors.end());
        for (const json& item : data.at("links")) {
            PageLink link;
            const std::string kind = item.at("kind").get<std::string>();
            // A name that matches none of these leaves the kind a new PageLink starts with and is
            // no error. A kind added to the enum has to be added here to survive the round trip.
            for (LinkKind k : {LinkKind::Anchor, LinkKind::Frame, LinkKind::Asset, LinkKind::Canonical,
                               LinkKind::Alternate, LinkKind::Refresh})
                if (linkKindName(k) == kind)
                    link.kind = k;
            link.address = item.at("address").get<std::string>();
            link.resolved = item.at("resolved").get<std::string>();
            link.offset = item.at("offset").get<std::uint32_t>();
            link.line = item.at("line").get<std::uint32_t>();
            link.column = item.at("column").get<std::uint32_t>();
            // Told by the member's presence and not by its text, because a link ending in a bare
            // "#" has a fragment that is empty.
            link.hasFragment = item.contains("fragment");
            link.fragment = item.value("fragment", "");
            link.hreflang = item.value("hreflang", "");
            // Must come before the link is moved into the page, as its resolved address is the
            // key. Null is stored as an empty optional, so "names no file" differs from an address
            // with no entry.
            if (item.contains("target"))
                read.files[link.resolved] = item["target"].is_null()
                                                ? std::nullopt
                                                : std::optional<std::string>(item["target"].get<std::string>());
            read.page.links.push_back(std::move(link));
        }
        // Done once all the links are in place, since it works on the finished page.
        read.page.indexKinds();
        return read;
    } catch (const json::exception&) {
        return std::nullopt;
    }
}

std::string crawlerFilesJsonLine(const CrawlerFiles& files)
{
    // Starts as an object, so that a record with no addresses is written as {} and not as null.
    json named = json::object();
    for (const auto& [address, file] : files.named)
        named[address] = file ? json(*file) : json(nullptr);
    // The ordered type keeps "siteFiles" in front, where sorting by name would put "schema" first;
    // the reader tests how the line starts.
    const nlohmann::ordered_json line = {{"siteFiles", {{"texts", files.texts}, {"named", std::move(named)}}},
                                         {"schema", "keyloom-site-files-1"}};
    // The texts are files' bytes as they were read and may not be valid UTF-8. With this handler
    // such bytes become replacement characters, where the default would throw. Line breaks within
    // a text are escaped, so the record stays on one line.
    return line.dump(-1, ' ', false, json::error_handler_t::replace) + "\n";
}

std::optional<CrawlerFiles> crawlerFilesFromJsonLine(std::string_view line)
{
    // A cheap test of the first characters, which spares parsing lines of another sort.
    if (!line.starts_with(kCrawlerFilesLineStart))
        return std::nullopt;
    const json parsed = json::parse(line, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object() || !parsed.contains("siteFiles"))
        return std::nullopt;
    try {
        const json& data = parsed.at("siteFiles");
        CrawlerFiles files;
        files.texts = data.at("texts").get<std::map<std::string, std::string>>();
        // Null becomes an empty optional again: the address was looked up and named no file.
        for (const auto& [address, file] : data.at("named").items())
            files.named[address] = file.is_null() ? std::nullopt : std::optional<std::string>(file.get<std::string>());
        return files;
    } catch (const json::exception&) {
        return std::nullopt;
    }
}

} // namespace keyloom::graph
