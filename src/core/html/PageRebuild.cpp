#include "html/PageRebuild.h"

#include "base/ByteText.h"
#include "html/CacheScanner.h"
#include "html/PageAssembler.h"

#include <algorithm>

namespace keyloom::html {

namespace {

constexpr std::string_view kOpeningTagName = "<head"; // "<html" has the same length

} // namespace

std::string Build_Meta_Tag(std::string_view content, std::string_view name, bool swapContentAndNameOrder)
{
    std::string tag;
    if (swapContentAndNameOrder) {
        tag = "<META name=\"" + base::Trim_Spaces_String(name) + "\" content=\"" +
              base::replaceAll(content, "\"", "&quot;") + "\">";
    } else {
        tag = "<META content=\"" + base::replaceAll(base::Trim_Spaces_String(content), "\"", "&quot;") + "\" name=\"" +
              std::string(name) + "\">";
    }
    tag.append(base::kCrLf);
    return tag;
}

std::string buildTagBlock(MetaTagTable& table, const RebuildFields& fields)
{
    const std::string title = base::Trim_Spaces_String(fields.text[0]);
    std::string block = "<TITLE>" + title + "</TITLE>";
    block.append(base::kCrLf);
    for (std::size_t i = 0; i < fields.text.size(); ++i) {
        if (table.entries[i].Encode_Flag != 1)
            continue;
        const std::string text = base::Trim_Spaces_String(fields.text[i]);
        if (!text.empty())
            block.append(Build_Meta_Tag(text, table.entries[i].Name, fields.swapContentAndNameOrder));
    }
    if (fields.includeMetaTitle) {
        table.MetaTag_Set_Value("title", title);
        if (!title.empty())
            block.append(Build_Meta_Tag(title, "title", fields.swapContentAndNameOrder));
    }
    return block;
}

std::int64_t Html_Get_Starting_HeaderByte_For_Tag_Encoding(const DocumentCache& cache)
{
    const std::int64_t length =
        std::clamp<std::int64_t>(cache.File_Cache_Length, 0, static_cast<std::int64_t>(cache.File_Cache.size()));
    const Section& head = cache.Html_Head_Section;
    const Section& html = cache.Html_Html_Section;
    const std::int64_t open = head.Open_Pos >= 0 ? head.Open_Pos : html.Open_Pos;
    if (open < 0 || length < 1)
        return 0;
    const std::int64_t afterName = open + static_cast<std::int64_t>(kOpeningTagName.size());
    const std::int64_t tagEnd = CacheScanner::findTagEnd(cache.File_Cache, afterName, length - 1);
    if (tagEnd >= 0)
        return tagEnd;
    return std::min(afterName, length - 1);
}

std::string rebuildPage(const DocumentCache& cache, MetaTagTable& table, const RebuildFields& fields)
{
    const std::string block = buildTagBlock(table, fields);

    PageAssembler assembler(cache);
    for (const MetaTagEntry& entry : table.entries)
        assembler.Html_Clear_Cache_Section(entry.Start_Pos, entry.End_Pos);

    const std::int64_t length = std::max<std::int64_t>(cache.File_Cache_Length, 0);
    const std::int64_t insertAfter = Html_Get_Starting_HeaderByte_For_Tag_Encoding(cache);
    assembler.Html_Copy_Section_To_Temp(0, insertAfter);
    assembler.appendText(block);
    assembler.Html_Copy_Section_To_Temp(insertAfter < 1 ? insertAfter : insertAfter + 1, length);
    return assembler.takeOutput();
}

} // namespace keyloom::html
