// The filter dictionary reader and resort on any file: the result is sorted,
// lower case, free of doubles and empty words, and a second resort keeps it.
#include "words/FilterDictionary.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string path = "/tmp/keyloom-fuzz-dictionary-" + std::to_string(getpid()) + ".txt";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    keyloom::words::FilterDictionary dictionary;
    dictionary.loadFile(path, "");
    dictionary.resort();

    const auto& words = dictionary.filterWords;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (words[i].empty())
            std::abort();
        for (char c : words[i])
            if (c >= 'A' && c <= 'Z')
                std::abort();
        if (i > 0 && !(std::string_view(words[i - 1]) < std::string_view(words[i])))
            std::abort();
    }
    const std::string box = dictionary.boxText;
    dictionary.resort();
    if (dictionary.boxText != box)
        std::abort();
    return 0;
}
