/*
 * Writes a crawl's state as JSON and reads it back. The text is put together by hand to get one
 * address a line, while the reading is left to the JSON library, so a field added to one function
 * has to be added to the other.
 */
#include "crawl/CrawlState.h"

#include <nlohmann/json.hpp>

namespace keyloom::crawl {

namespace {

constexpr const char* kStateSchema = "keyloom-crawl-state-1";

std::string jsonText(const std::string& text)
{
    // The library's dump quotes and escapes the text; bytes that are not valid UTF-8 are replaced,
    // where the default handler would throw.
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace

std::string stateText(const CrawlState& state)
{
    std::string text = "{\"schema\":\"" + std::string(kStateSchema) +
                       "\",\"pagesDone\":" + std::to_string(state.pagesDone) + ",\n\"frontier\":[";
    for (std::size_t i = 0; i < state.frontier.size(); ++i) {
        const PendingFetch& fetch = state.frontier[i];
        text += (i ? ",\n" : "\n");
        text += "{\"address\":" + jsonText(fetch.address) + ",\"depth\":" + std::to_string(fetch.depth) +
                ",\"linkedFrom\":" + jsonText(fetch.linkedFrom) + ",\"asset\":" + (fetch.asset ? "true" : "false") +
                "}";
    }
    text += "],\n\"done\":[";
    for (std::size_t i = 0; i < state.done.size(); ++i)
        text += (i ? ",\n" : "\n") + jsonText(state.done[i]);
    text += "]}\n";
    return text;
}

std::optional<CrawlState> parseState(const std::string& text, std::string& error)
{
    // With exceptions turned off, text that is not JSON comes back as a discarded value, tested
    // next.
    const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object() || parsed.value("schema", "") != kStateSchema) {
        error = "not a crawl state written by keyloom-cli crawl --state";
        return std::nullopt;
    }
    // at() and get() throw on a missing field or a wrong type; the half-filled state is then
    // dropped, so a caller gets a whole state or none.
    try {
        CrawlState state;
        state.pagesDone = parsed.at("pagesDone").get<std::size_t>();
        for (const nlohmann::json& fetch : parsed.at("frontier"))
            state.frontier.push_back({fetch.at("address").get<std::string>(), fetch.at("depth").get<std::size_t>(),
                                      fetch.at("linkedFrom").get<std::string>(), fetch.at("asset").get<bool>()});
        for (const nlohmann::json& done : parsed.at("done"))
            state.done.push_back(done.get<std::string>());
        return state;
    } catch (const nlohmann::json::exception&) {
        error = "the crawl state is damaged";
        return std::nullopt;
    }
}

} // namespace keyloom::crawl
