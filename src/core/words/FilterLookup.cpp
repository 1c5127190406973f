/*
 * Joins the filter words into one padded text and indexes its tokens once; queries then only read
 * that data. A query without spaces is answered by the hash index and one with spaces by searching
 * the text, and each query method hands the other the kind it does not answer itself. A
 * default-constructed lookup has no data and finds nothing, not even the empty word.
 */
#include "words/FilterLookup.h"

namespace keyloom::words {

namespace {

const std::string& singleSpace()
{
    static const std::string text = " ";
    return text;
}

} // namespace

FilterLookup::FilterLookup(const std::vector<std::string>& filterWords)
{
    auto data = std::make_shared<Data>();
    std::string& text = data->lookupText;
    text.push_back(' ');
    for (const std::string& word : filterWords) {
        text += word;
        text += ' ';
    }

    // The text starts and ends with a space, so every run of non-space bytes
    // in it is bounded by spaces on both sides: exactly the words " x " finds.
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t space = text.find(' ', start);
        if (space == start) {
            ++start;
            continue;
        }
        const std::string_view token = std::string_view(text).substr(start, space - start);
        const auto position = static_cast<std::int64_t>(data->tokens.size());
        // The position is the token count before the push, so the index entry and the stored token
        // agree; a repeated token is found and not stored again. The filter words "new york" and
        // "york" give the two tokens new and york.
        if (data->index.findOrAdd(token, position, data->tokens) < 0)
            data->tokens.emplace_back(token);
        start = space;
    }
    data->hasDoubleSpace = text.find("  ") != std::string::npos;
    m_data = std::move(data);
}

const std::string& FilterLookup::lookupText() const { return m_data ? m_data->lookupText : singleSpace(); }

bool FilterLookup::containsWord(std::string_view lowerWord) const
{
    if (!m_data)
        return false;
    if (lowerWord.empty())
        return m_data->hasDoubleSpace;
    if (lowerWord.find(' ') != std::string_view::npos)
        return containsText(lowerWord);
    return m_data->index.find(lowerWord, m_data->tokens) >= 0;
}

bool FilterLookup::containsText(std::string_view lowerText) const
{
    if (!m_data)
        return false;
    if (lowerText.find(' ') == std::string_view::npos)
        return containsWord(lowerText);
    std::string needle;
    needle.reserve(lowerText.size() + 2);
    needle += ' ';
    needle += lowerText;
    needle += ' ';
    return m_data->lookupText.find(needle) != std::string::npos;
}

} // namespace keyloom::words
