#include "html/BodyTextCollector.h"

#include "base/LargeBuffer.h"

#include <array>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// Writes the final form of the text [read, end) from `write` on and returns
// the end of what it wrote. The output never gets ahead of the input, so
// `write` may be the input itself.
class FinalTextWriter {
public:
    FinalTextWriter(const char* read, const char* end, char* write)
        : m_read(read), m_end(end), m_write(write), m_inPlace(read == write)
    {
    }

    char* run()
    {
        while (m_read < m_end) {
            copyPlainBytes();
            if (m_read < m_end)
                step();
        }
        return m_write;
    }

private:
    // One byte, entity or line break of the input.
    void step()
    {
        char c = *m_read;
        if (c == '&') {
            const std::string_view rest(m_read, static_cast<std::size_t>(m_end - m_read));
            std::size_t consumed = 1;
            for (const Entity& entity : kEntities) {
                if (rest.starts_with(entity.text)) {
                    c = entity.replacement;
                    consumed = entity.text.size();
                    break;
                }
            }
            m_read += consumed;
        } else if (c == '\r' && m_read + 1 < m_end && m_read[1] == '\n') {
            c = ' ';
            m_read += 2;
        } else {
            ++m_read;
        }
        const bool space = c == ' ';
        if (space && m_lastWasSpace)
            return;
        m_lastWasSpace = space;
        *m_write++ = c;
    }

#if defined(__SSE2__)
    // Copies, sixteen bytes at a time, the bytes before the next one step()
    // must look at: a "&", a CR, or a space after a space. Most of a body
    // text is such plain bytes.
    void copyPlainBytes()
    {
        const __m128i ampersand = _mm_set1_epi8('&');
        const __m128i carriageReturn = _mm_set1_epi8('\r');
        const __m128i space = _mm_set1_epi8(' ');
        while (m_end - m_read >= 16) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(m_read));
            const auto spaces = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, space)));
            const auto marks = static_cast<unsigned>(_mm_movemask_epi8(
                _mm_or_si128(_mm_cmpeq_epi8(block, ampersand), _mm_cmpeq_epi8(block, carriageReturn))));
            const unsigned spaceBefore = (spaces << 1) | (m_lastWasSpace ? 1U : 0U);
            const unsigned special = marks | (spaces & spaceBefore);
            const unsigned plain = special == 0 ? 16 : static_cast<unsigned>(std::countr_zero(special));
            if (plain > 0) {
                copy(block, plain);
                m_lastWasSpace = ((spaces >> (plain - 1)) & 1U) != 0;
            }
            if (plain < 16)
                return;
        }
    }

    // The first `count` bytes of `block`, which was read from m_read.
    void copy(__m128i block, unsigned count)
    {
        // A whole-block store may run past the `count` bytes (never past the
        // output's room); in place that is harmless only when it cannot reach
        // input still to be read.
        if (!m_inPlace || m_read == m_write || m_read - m_write >= 16)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(m_write), block);
        else
            std::memmove(m_write, m_read, count);
        m_read += count;
        m_write += count;
    }
#else
    void copyPlainBytes() {}
#endif

    const char* m_read;
    const char* const m_end;
    char* m_write;
    const bool m_inPlace;
    bool m_lastWasSpace = false;
};

} // namespace

void BodyTextCollector::reset(std::int64_t expectedLength)
{
    m_text.clear();
    if (expectedLength > 0) {
        m_text.reserve(static_cast<std::size_t>(expectedLength));
        base::preferLargePages(m_text);
    }
}

void BodyTextCollector::finish(std::string& out)
{
    char* const begin = m_text.data();
    const char* const end = FinalTextWriter(begin, begin + m_text.size(), begin).run();
    m_text.resize(static_cast<std::size_t>(end - begin));
    out.swap(m_text);
    m_text.clear();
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
    const char* const end = FinalTextWriter(text.data(), text.data() + text.size(), begin).run();
    out.resize(static_cast<std::size_t>(end - begin));
}

} // namespace keyloom::html
