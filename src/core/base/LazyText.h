#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

namespace keyloom::base {

// A text that may be made only when it is first read: large texts that only a
// tab or a file shows cost nothing until they are asked for. The maker reads
// what it was given at the time of the first read, so whatever it refers to
// must stay unchanged and alive until then. Not for reading from two threads
// at once.
class LazyText {
public:
    LazyText() = default;
    LazyText(std::string text) : m_text(std::move(text)) {} // NOLINT: a text is a made text
    LazyText& operator=(std::string text)
    {
        m_text = std::move(text);
        m_maker = nullptr;
        return *this;
    }

    // The text is made by `maker` when first read.
    void makeWith(std::function<std::string()> maker)
    {
        m_text.reset();
        m_maker = std::move(maker);
    }

    void clear() { *this = std::string(); }

    const std::string& text() const
    {
        if (!m_text) {
            m_text = m_maker ? m_maker() : std::string();
            m_maker = nullptr;
        }
        return *m_text;
    }
    operator const std::string&() const { return text(); } // NOLINT: reads as the text it stands for

    bool empty() const { return text().empty(); }

    friend bool operator==(const LazyText& lazy, std::string_view text) { return lazy.text() == text; }
    friend std::ostream& operator<<(std::ostream& out, const LazyText& lazy) { return out << lazy.text(); }

private:
    mutable std::optional<std::string> m_text = std::string();
    mutable std::function<std::string()> m_maker;
};

} // namespace keyloom::base
