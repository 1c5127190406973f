#include "keywords/KeywordTable.h"

#include "base/ByteText.h"
#include "html/MetaTagTable.h"
#include "keywords/RepeatCheck.h"
#include "words/FilterLookup.h"

#include <algorithm>

namespace keyloom::keywords {

void KeywordTable::reset()
{
    records.clear();
    Split_String_Items.clear();
    Split_String_Count = 0;
    Repeated_KeyWords_List.clear();
}

std::int64_t KeywordTable::Split_String(std::string_view text)
{
    Split_String_Items.clear();
    std::size_t itemStart = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto code = static_cast<unsigned char>(text[i]);
        const bool last = i + 1 == text.size();
        if (code == ',' || code < 13 || last) {
            const std::size_t itemEnd = last ? text.size() : i;
            Split_String_Items.push_back(base::Trim_Spaces_String(text.substr(itemStart, itemEnd - itemStart)));
            itemStart = i + 1;
        }
    }
    return static_cast<std::int64_t>(Split_String_Items.size());
}

void KeywordTable::Add_Word_To_KeyWord_buffer(std::string_view item)
{
    std::string text = base::Trim_Spaces_String(item);
    if (text.empty() || text == ",")
        return;
    records.push_back({std::move(text), 0, 0});
}

void KeywordTable::Add_Pages_MetaTag_keywords(const html::MetaTagTable& table)
{
    Split_String_Count = Split_String(table.MetaTag_Get_Value("keywords"));
    for (const std::string& item : Split_String_Items)
        Add_Word_To_KeyWord_buffer(item);
}

void KeywordTable::Add_Users_Hand_Selected_Keywords_to_Pages_keywords(std::string& Additional_Keywords_Text,
                                                                      const words::FilterLookup& filters)
{
    std::string text = base::Trim_Spaces_String(Additional_Keywords_Text);
    if (!text.empty() && text.back() == ',')
        text.pop_back();
    Additional_Keywords_Text = text;
    if (text.empty())
        return;
    Split_String_Count = Split_String(text);
    for (const std::string& item : Split_String_Items) {
        const std::string lower = base::toLowerAscii(item);
        const bool filtered =
            lower.find(' ') == std::string::npos ? filters.containsWord(lower) : filters.containsText(lower);
        if (!filtered)
            Add_Word_To_KeyWord_buffer(item);
    }
}

int KeywordTable::Check_Keywords_For_Doubles(bool removeDoubles)
{
    return checkRepeats(records, removeDoubles, Repeated_KeyWords_List, repeatedListLimit);
}

void KeywordTable::Remove_Keyword_Doubles()
{
    std::erase_if(records, [](const KeywordRecord& record) { return record.Page_KeyWords.empty(); });
}

void KeywordTable::Remove_Keyword_With_Low_Match_Counts(bool optionTicked, std::string_view dropDownText)
{
    if (!optionTicked)
        return;
    const std::string shown = base::Trim_Spaces_String(dropDownText);
    std::int64_t minimum = 0;
    std::size_t digits = 0;
    for (; digits < 3 && digits < shown.size() && shown[digits] >= '0' && shown[digits] <= '9'; ++digits)
        minimum = minimum * 10 + (shown[digits] - '0');
    if (digits == 0)
        return;
    for (KeywordRecord& record : records)
        if (record.Page_KeyWord_Matches < minimum)
            record.Page_KeyWords.clear();
    Remove_Keyword_Doubles();
}

void KeywordTable::Sort_Page_KeyWord_Strings(bool sortFlag)
{
    if (!sortFlag)
        return;
    std::reverse(records.begin(), records.end());
    std::stable_sort(records.begin(), records.end(), [](const KeywordRecord& a, const KeywordRecord& b) {
        return a.Page_KeyWord_Matches > b.Page_KeyWord_Matches;
    });
}

std::vector<std::string> KeywordTable::keywordTexts() const
{
    std::vector<std::string> texts;
    texts.reserve(records.size());
    for (const KeywordRecord& record : records)
        texts.push_back(record.Page_KeyWords);
    return texts;
}

} // namespace keyloom::keywords
