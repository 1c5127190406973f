#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace keyloom::words {

// A fast 64-bit hash for short byte strings. A word of up to 16 bytes is
// first packed into two numbers (which, with its length, tell the word
// exactly) and the hash is made from those; longer words are read eight
// bytes per multiply-and-fold step. A final mix makes the low bits (which
// pick a hash slot) depend on every input byte.
class WordHash {
public:
    static constexpr std::size_t kPackedLength = 16;

    // The first and the last (up to) eight bytes of a word of up to 16
    // bytes; zero for a longer word.
    struct Packed {
        std::uint64_t head = 0;
        std::uint64_t tail = 0;
        bool operator==(const Packed&) const = default;
    };

    static Packed pack(std::string_view word)
    {
        const char* p = word.data();
        const std::size_t n = word.size();
        if (n <= 8)
            return {upToEight(p, n), 0};
        if (n <= kPackedLength)
            return {load64(p), load64(p + n - 8)};
        return {};
    }

    // The hash of a word of `length` bytes (at most 16) packed as `packed`.
    static std::uint64_t ofPacked(const Packed& packed, std::size_t length)
    {
        const std::uint64_t h = seeded(length);
        return finish(step(step(h, packed.head), packed.tail));
    }

    static std::uint64_t of(std::string_view word)
    {
        if (word.size() <= kPackedLength)
            return ofPacked(pack(word), word.size());
        const char* p = word.data();
        std::size_t n = word.size();
        std::uint64_t h = seeded(n);
        while (n > 8) {
            h = step(h, load64(p));
            p += 8;
            n -= 8;
        }
        return finish(step(h, upToEight(p, n)));
    }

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

    // 0..8 bytes without reading past them. For 4..8 bytes the two loads
    // overlap; for 1..3, the first, middle and last byte are all of them.
    static std::uint64_t upToEight(const char* p, std::size_t n)
    {
        if (n >= 4)
            return load32(p) | (load32(p + n - 4) << 32);
        if (n == 0)
            return 0;
        const auto byte = [p](std::size_t i) { return static_cast<std::uint64_t>(static_cast<unsigned char>(p[i])); };
        return byte(0) | (byte(n / 2) << 8) | (byte(n - 1) << 16);
    }

    static std::uint64_t seeded(std::size_t length)
    {
        return kSeed ^ (static_cast<std::uint64_t>(length) * kMultiplier);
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
