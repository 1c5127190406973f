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
    out.reserve(text.size());
    auto emit = [&out](char c) {
        if (c == ' ' && !out.empty() && out.back() == ' ')
            return;
        out += c;
    };
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '&') {
            const std::string_view rest = text.substr(i);
            const Entity* match = nullptr;
            for (const Entity& entity : kEntities) {
                if (rest.starts_with(entity.text)) {
                    match = &entity;
                    break;
                }
            }
            if (match != nullptr) {
                emit(match->replacement);
                i += match->text.size();
                continue;
            }
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            emit(' ');
            i += 2;
            continue;
        }
        emit(c);
        ++i;
    }
    return out;
}

} // namespace keyloom::html
