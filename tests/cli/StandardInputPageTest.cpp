// The page from standard input is held in memory up to a limit: an input that
// never ends (a generator standing for /dev/zero or `yes`) stops the command
// with a message once the limit is passed, and nothing is written anywhere.
#include "StandardInputPage.h"
#include "AppFixture.h"

#include <gtest/gtest.h>

#include <istream>
#include <optional>
#include <sstream>
#include <streambuf>

using keyloom::cli::StandardInputPage;
using keyloom::testing::AppFixture;

namespace {

// An input of `size` bytes of 'x' (or without end), counting what was taken.
class GeneratedInput : public std::streambuf {
public:
    explicit GeneratedInput(std::optional<std::size_t> size) : m_left(size) {}
    std::size_t served() const { return m_served; }

protected:
    int_type underflow() override
    {
        std::size_t count = m_piece.size();
        if (m_left)
            count = std::min(count, *m_left);
        if (count == 0)
            return traits_type::eof();
        if (m_left)
            *m_left -= count;
        m_served += count;
        setg(m_piece.data(), m_piece.data(), m_piece.data() + count);
        return traits_type::to_int_type(m_piece.front());
    }

private:
    std::string m_piece = std::string(4096, 'x');
    std::optional<std::size_t> m_left;
    std::size_t m_served = 0;
};

std::int64_t loaded(StandardInputPage& page, std::string& err)
{
    AppFixture fixture;
    std::ostringstream messages;
    std::int64_t length = -2;
    fixture.run([&](keyloom::shell::Commands& commands) { length = page.load(commands.pages, messages); });
    err = messages.str();
    return length;
}

} // namespace

TEST(StandardInputPage, AnInputPastTheLimitStopsWithAMessage)
{
    constexpr std::size_t kLimit = 100'000;
    struct Case {
        std::optional<std::size_t> size; // none: without end
        bool fits;
    };
    for (const Case& test : {Case{std::nullopt, false}, Case{kLimit + 1, false}, Case{kLimit, true}, Case{0, true}}) {
        SCOPED_TRACE(test.size ? std::to_string(*test.size) : "endless");
        GeneratedInput generator(test.size);
        std::istream in(&generator);
        StandardInputPage page(in, kLimit);
        EXPECT_LE(generator.served(), kLimit + 4096) << "reading stops at the limit";
        EXPECT_EQ(page.bytes().size(), test.fits ? test.size.value_or(0) : 0u);
        std::string err;
        const std::int64_t length = loaded(page, err);
        if (test.fits) {
            EXPECT_EQ(length, static_cast<std::int64_t>(*test.size));
            EXPECT_EQ(err, "");
        } else {
            EXPECT_EQ(length, -1);
            EXPECT_NE(err.find("larger than 100000 bytes"), std::string::npos) << err;
        }
    }
}
