#include "graph/LinksJson.h"

#include "graph/SiteGraph.h"

#include <nlohmann/json.hpp>

namespace keyloom::graph {

using nlohmann::json;

std::string pageLinksJson(const SiteGraph& graph, const PageLinks& page)
{
    json links = json::array();
    for (const PageLink& link : page.links) {
        json item = {{"kind", linkKindName(link.kind)}, {"address", link.address}, {"resolved", link.resolved},
                     {"offset", link.offset},           {"line", link.line},       {"column", link.column}};
        if (link.hasFragment)
            item["fragment"] = link.fragment;
        if (!link.hreflang.empty())
            item["hreflang"] = link.hreflang;
        if (!link.resolved.empty() && graph.addresses().isInternal(link.resolved)) {
            const std::optional<std::string>& file = graph.fileNamedBy(link.resolved);
            item["target"] = file ? json(*file) : json(nullptr);
        }
        links.push_back(std::move(item));
    }
    const json object = {
        {"root", graph.addresses().root()}, {"base", graph.addresses().base()}, {"file", page.file},
        {"address", page.address},          {"noindex", page.noindex},          {"anchors", page.anchors},
        {"links", std::move(links)}};
    return object.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::optional<ReadPageLinks> pageLinksFromJsonLine(std::string_view line)
{
    const json parsed = json::parse(line, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object() || !parsed.contains("graph"))
        return std::nullopt;
    const json& data = parsed["graph"];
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
            for (LinkKind k : {LinkKind::Anchor, LinkKind::Frame, LinkKind::Asset, LinkKind::Canonical,
                               LinkKind::Alternate, LinkKind::Refresh})
                if (linkKindName(k) == kind)
                    link.kind = k;
            link.address = item.at("address").get<std::string>();
            link.resolved = item.at("resolved").get<std::string>();
            link.offset = item.at("offset").get<std::uint32_t>();
            link.line = item.at("line").get<std::uint32_t>();
            link.column = item.at("column").get<std::uint32_t>();
            link.hasFragment = item.contains("fragment");
            link.fragment = item.value("fragment", "");
            link.hreflang = item.value("hreflang", "");
            if (item.contains("target"))
                read.files[link.resolved] = item["target"].is_null()
                                                ? std::nullopt
                                                : std::optional<std::string>(item["target"].get<std::string>());
            read.page.links.push_back(std::move(link));
        }
        read.page.indexKinds();
        return read;
    } catch (const json::exception&) {
        return std::nullopt;
    }
}

std::string crawlerFilesJsonLine(const CrawlerFiles& files)
{
    json named = json::object();
    for (const auto& [address, file] : files.named)
        named[address] = file ? json(*file) : json(nullptr);
    const nlohmann::ordered_json line = {{"siteFiles", {{"texts", files.texts}, {"named", std::move(named)}}},
                                         {"schema", "keyloom-site-files-1"}};
    return line.dump(-1, ' ', false, json::error_handler_t::replace) + "\n";
}

std::optional<CrawlerFiles> crawlerFilesFromJsonLine(std::string_view line)
{
    if (!line.starts_with(kCrawlerFilesLineStart))
        return std::nullopt;
    const json parsed = json::parse(line, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object() || !parsed.contains("siteFiles"))
        return std::nullopt;
    try {
        const json& data = parsed.at("siteFiles");
        CrawlerFiles files;
        files.texts = data.at("texts").get<std::map<std::string, std::string>>();
        for (const auto& [address, file] : data.at("named").items())
            files.named[address] = file.is_null() ? std::nullopt : std::optional<std::string>(file.get<std::string>());
        return files;
    } catch (const json::exception&) {
        return std::nullopt;
    }
}

} // namespace keyloom::graph
