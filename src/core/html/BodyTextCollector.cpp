#include "html/BodyTextCollector.h"

#include <array>

namespace keyloom::html {

namespace {

struct Entity {
    std::string_view text;
    char replacement;
};

constexpr std::array<Entity, 5> kEntities = {{
    {"&nbsp;", ' '},
    {"&quot;", '"'},
    {"&gt;", '>'},
    {"&lt;", '<'},
    {"&amp;", '&'},
}};

} // namespace

void BodyTextCollector::reset(std::int64_t expectedLength)
{
    m_text.clear();
    if (expectedLength > 0)
        m_text.reserve(static_cast<std::size_t>(expectedLength));
}

std::string BodyTextCollector::finalText(std::string_view text)
{
    std::string out;
    finalText(text, out);
    return out;
}

void BodyTextCollector::finalText(std::string_view text, std::string& out)
{
    // The result is never longer than the text: write it in place, then cut.
    out.resize(text.size());
    char* const begin = out.data();
    char* write = begin;
    const char* read = text.data();
    const char* const end = read + text.size();
    bool lastWasSpace = false;
    while (read < end) {
        char c = *read;
        if (c == '&') {
            const std::string_view rest(read, static_cast<std::size_t>(end - read));
            std::size_t consumed = 1;
            for (const Entity& entity : kEntities) {
                if (rest.starts_with(entity.text)) {
                    c = entity.replacement;
                    consumed = entity.text.size();
                    break;
                }
            }
            read += consumed;
        } else if (c == '\r' && read + 1 < end && read[1] == '\n') {
            c = ' ';
            read += 2;
        } else {
            ++read;
        }
        const bool space = c == ' ';
        if (space && lastWasSpace)
            continue;
        lastWasSpace = space;
        *write++ = c;
    }
    out.resize(static_cast<std::size_t>(write - begin));
}

} // namespace keyloom::html
