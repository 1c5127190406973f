/*
 * Builds the text of a new page from the cached one: the old spans of the known tags are cut out
 * and one block of freshly written tags goes in at a single place. rebuildPage drives it: it
 * settles which field tags stay, writes the block, marks the spans to drop, then copies the page
 * up to the block position, the block and the rest. The same kept marks steer the block writer and
 * the span removal, so a kept tag is neither cut out nor written twice.
 */
#include "html/PageRebuild.h"

#include "base/ByteText.h"
#include "html/CacheScanner.h"
#include "html/EncodingDeclaration.h"
#include "html/PageAssembler.h"

#include <algorithm>
#include <vector>

namespace keyloom::html {

namespace {

constexpr std::string_view kOpeningTagName = "<head"; // "<html" has the same length

// The keywords of a list, trimmed and sorted: the order a scan lists them in is no edit.
std::vector<std::string> sortedKeywords(std::string_view list)
{
    std::vector<std::string> words;
    std::size_t from = 0;
    // The bound is <= so that the piece after the last comma is taken too: "b, a" gives "b" from 0
    // and " a" from 2, then from becomes 5, past the size of 4. An empty list gives one empty
    // piece, which is dropped.
    while (from <= list.size()) {
        const std::size_t comma = std::min(list.find(',', from), list.size());
        if (std::string word = base::trimSpaces(list.substr(from, comma - from)); !word.empty())
            words.push_back(std::move(word));
        from = comma + 1;
    }
    std::sort(words.begin(), words.end());
    return words;
}

// Expects text to be trimmed already; only the stored value is trimmed here. For keywords "b, a"
// equals "a,b", but repeats count, so "a,a" differs from "a".
bool sameValue(const MetaTagEntry& entry, const std::string& text)
{
    if (entry.name == "keywords")
        return sortedKeywords(text) == sortedKeywords(entry.value);
    return text == base::trimSpaces(entry.value);
}

// The editor fields whose tag stays as the page has it: none unless asked.
std::array<bool, MetaTagTable::kFieldCount> keptTags(const MetaTagTable& table, const RebuildFields& fields)
{
    std::array<bool, MetaTagTable::kFieldCount> kept{};
    if (!fields.changeOnlyEditedTags)
        return kept;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        const MetaTagEntry& entry = table.entries[i];
        const std::string text = base::trimSpaces(fields.text[i]);
        // With no tag on the page, an empty field counts as kept, so nothing is written for it,
        // while a filled one needs a new tag. A field emptied where the tag has a value is not
        // kept: the old tag goes and no META tag replaces it.
        kept[i] = entry.startPos >= 0 ? sameValue(entry, text) : text.empty();
    }
    return kept;
}

} // namespace

std::string_view pageLineEnd(std::string_view page)
{
    const std::size_t lineFeed = page.find('\n');
    if (lineFeed == std::string_view::npos)
        return base::kCrLf;
    // The index checks keep a line feed at the very start of the page from reading before it.
    const bool afterCarriageReturn = lineFeed >= 1 && page[lineFeed - 1] == '\r';
    // A UTF-16LE page's CR LF has a zero byte between the two.
    const bool afterWideCarriageReturn = lineFeed >= 2 && page[lineFeed - 1] == '\0' && page[lineFeed - 2] == '\r';
    return afterCarriageReturn || afterWideCarriageReturn ? base::kCrLf : std::string_view("\n");
}

std::string metaTagText(std::string_view content, std::string_view name, bool swapContentAndNameOrder,
                        std::string_view lineEnd, bool lowerCase)
{
    const std::string open = lowerCase ? "<meta " : "<META ";
    std::string tag;
    // The attribute written first is the one trimmed here: name in the swapped order, content
    // otherwise. buildTagBlock passes trimmed text, so its tags carry the same content in both
    // orders.
    if (swapContentAndNameOrder) {
        tag = open + "name=\"" + base::trimSpaces(name) + "\" content=\"" + base::replaceAll(content, "\"", "&quot;") +
              "\">";
    } else {
        tag = open + "content=\"" + base::replaceAll(base::trimSpaces(content), "\"", "&quot;") + "\" name=\"" +
              std::string(name) + "\">";
    }
    tag.append(lineEnd);
    return tag;
}

std::string buildTagBlock(MetaTagTable& table, const RebuildFields& fields)
{
    return buildTagBlock(table, fields, {}, false);
}

std::string buildTagBlock(MetaTagTable& table, const RebuildFields& fields,
                          const std::array<bool, MetaTagTable::kFieldCount>& kept, bool lowerCase)
{
    const std::string_view lineEnd = fields.lineEnd;
    const std::string title = base::trimSpaces(fields.text[0]);
    std::string block;
    // Unlike a META tag, the title element is written even when its text is empty.
    if (!kept[0]) {
        const char* const open = lowerCase ? "<title>" : "<TITLE>";
        const char* const close = lowerCase ? "</title>" : "</TITLE>";
        block = open + base::replaceAll(title, "<", "&lt;") + close;
        block.append(lineEnd);
    }
    for (std::size_t i = 0; i < fields.text.size(); ++i) {
        if (table.entries[i].writeAsMeta != 1 || kept[i])
            continue;
        const std::string text = base::trimSpaces(fields.text[i]);
        if (!text.empty())
            block.append(metaTagText(text, table.entries[i].name, fields.swapContentAndNameOrder, lineEnd, lowerCase));
    }
    if (fields.includeMetaTitle) {
        table.setValue("title", title);
        if (!title.empty())
            block.append(metaTagText(title, "title", fields.swapContentAndNameOrder, lineEnd, lowerCase));
    }
    return block;
}

bool tagsInLowerCase(const DocumentCache& cache, const MetaTagTable& table)
{
    std::int64_t first = -1;
    // Table order need not be page order, so the smallest startPos is sought; -1 marks an entry
    // with no tag.
    for (const MetaTagEntry& entry : table.entries)
        if (entry.startPos >= 0 && (first < 0 || entry.startPos < first))
            first = entry.startPos;
    if (first < 0)
        first = cache.headSection.openPos >= 0 ? cache.headSection.openPos : cache.htmlSection.openPos;
    const std::string_view page = cache.text();
    if (first < 0 || static_cast<std::size_t>(first) + 1 >= page.size())
        return false;
    const char letter = page[static_cast<std::size_t>(first) + 1];
    return letter >= 'a' && letter <= 'z';
}

std::int64_t blockInsertionPoint(const DocumentCache& cache)
{
    const std::int64_t length =
        std::clamp<std::int64_t>(cache.length(), 0, static_cast<std::int64_t>(cache.bytes().size()));
    const Section& head = cache.headSection;
    const Section& html = cache.htmlSection;
    const std::int64_t open = head.openPos >= 0 ? head.openPos : html.openPos;
    if (open < 0 || length < 1)
        return 0;
    // With "<head>" at 10 the search starts at 15, where the ">" itself stands, so a tag without
    // attributes is handled too.
    const std::int64_t afterName = open + static_cast<std::int64_t>(kOpeningTagName.size());
    const std::int64_t tagEnd = CacheScanner::findTagEnd(cache.bytes(), afterName, length - 1);
    if (tagEnd >= 0)
        return tagEnd;
    // The opening tag never ends: the block then follows the byte after the name, or the last byte
    // of a shorter page.
    return std::min(afterName, length - 1);
}

std::int64_t blockPosition(const DocumentCache& cache)
{
    const std::int64_t insertionPoint = blockInsertionPoint(cache);
    // At 0 the block comes first, so byte 0 still lies behind it and is passed as it is; otherwise
    // the byte at the insertion point belongs to the opening tag and is stepped over.
    const std::int64_t declarationEnd =
        encodingDeclarationEnd(cache.text(), insertionPoint < 1 ? insertionPoint : insertionPoint + 1);
    return declarationEnd >= 0 ? declarationEnd : insertionPoint;
}

std::string rebuildPage(const DocumentCache& cache, MetaTagTable& table, const RebuildFields& fields,
                        std::int64_t* blockEnd)
{
    RebuildFields pageFields = fields;
    pageFields.lineEnd = pageLineEnd(std::string_view(
        cache.bytes().data(), static_cast<std::size_t>(std::clamp<std::int64_t>(
                                  cache.length(), 0, static_cast<std::int64_t>(cache.bytes().size())))));
    const std::array<bool, MetaTagTable::kFieldCount> kept = keptTags(table, fields);
    const bool lowerCase = fields.writeInPageCase && tagsInLowerCase(cache, table);
    const std::string block = buildTagBlock(table, pageFields, kept, lowerCase);

    PageAssembler assembler(cache);
    // Entries behind the 13 editor fields have no kept mark, so their spans are cleared in every
    // rebuild.
    for (std::size_t i = 0; i < table.entries.size(); ++i)
        if (i >= kept.size() || !kept[i])
            assembler.clearSpan(table.entries[i].startPos, table.entries[i].endPos);

    const std::int64_t length = std::max<std::int64_t>(cache.length(), 0);
    const std::int64_t insertAfter = blockPosition(cache);
    // At 0 copySpan copies nothing, as from < to fails, and the second copy starts at byte 0. At
    // 120 this copies bytes 0 to 120 and the second copy goes on from 121; without its + 1 the ">"
    // would appear twice.
    assembler.copySpan(0, insertAfter);
    const std::int64_t afterBlock = assembler.appendText(block);
    if (blockEnd != nullptr)
        *blockEnd = afterBlock;
    assembler.copySpan(insertAfter < 1 ? insertAfter : insertAfter + 1, length);
    return assembler.takeOutput();
}

} // namespace keyloom::html
