#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace keyloom::words {

// A fast 64-bit hash for short byte strings: eight bytes per multiply-and-fold
// step, the tail read in at most two overlapping loads, and a final mix so
// that the low bits (which pick a hash slot) depend on every input byte.
class WordHash {
public:
    static std::uint64_t of(std::string_view word)
    {
        const char* p = word.data();
        std::size_t n = word.size();
        std::uint64_t h = kSeed ^ (static_cast<std::uint64_t>(n) * kMultiplier);
        while (n > 8) {
            h = step(h, load64(p));
            p += 8;
            n -= 8;
        }
        return finish(step(h, tail(p, n)));
    }

    // A word of at most eight bytes as one number. Together with the length
    // it tells the word exactly: every byte of the word is in it.
    static std::uint64_t packShort(std::string_view word) { return tail(word.data(), word.size()); }

private:
    static constexpr std::uint64_t kSeed = 0x243F6A8885A308D3ULL;
    static constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ULL;
    static constexpr std::uint64_t kFinish = 0xD6E8FEB86659FD93ULL;

    static std::uint64_t load64(const char* p)
    {
        std::uint64_t v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }

    static std::uint64_t load32(const char* p)
    {
        std::uint32_t v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }

    // The last 0..8 bytes without reading past them. For 4..8 bytes the two
    // loads overlap; for 1..3, the first, middle and last byte are all of them.
    static std::uint64_t tail(const char* p, std::size_t n)
    {
        if (n >= 4)
            return load32(p) | (load32(p + n - 4) << 32);
        if (n == 0)
            return 0;
        const auto byte = [p](std::size_t i) { return static_cast<std::uint64_t>(static_cast<unsigned char>(p[i])); };
        return byte(0) | (byte(n / 2) << 8) | (byte(n - 1) << 16);
    }

    static std::uint64_t step(std::uint64_t h, std::uint64_t v)
    {
        h = (h ^ v) * kMultiplier;
        return h ^ (h >> 29);
    }

    static std::uint64_t finish(std::uint64_t h)
    {
        h = (h ^ (h >> 32)) * kFinish;
        return h ^ (h >> 32);
    }
};

} // namespace keyloom::words
