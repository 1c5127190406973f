/*
 * Builds a new title and META block and splices it into a copy of the cached page. rebuildPage
 * makes the block, marks the old tag spans as removed, then puts out the page up to the block's
 * position, the block, and the rest. blockPosition supplies that position: it starts from
 * blockInsertionPoint and moves on if an encoding declaration follows. The spans are plain byte
 * positions, so they must belong to the cache as it stands.
 */
#include "html/PageRebuild.h"

#include "base/ByteText.h"
#include "html/CacheScanner.h"
#include "html/EncodingDeclaration.h"
#include "html/PageAssembler.h"

#include <algorithm>

namespace keyloom::html {

namespace {

constexpr std::string_view kOpeningTagName = "<head"; // "<html" has the same length

} // namespace

std::string metaTagText(std::string_view content, std::string_view name, bool swapContentAndNameOrder)
{
    std::string tag;
    if (swapContentAndNameOrder) {
        // Only the name is trimmed in this order, and only the content in the other. buildTagBlock
        // passes content that is already trimmed, so its tags do not depend on this.
        tag = "<META name=\"" + base::trimSpaces(name) + "\" content=\"" + base::replaceAll(content, "\"", "&quot;") +
              "\">";
    } else {
        tag = "<META content=\"" + base::replaceAll(base::trimSpaces(content), "\"", "&quot;") + "\" name=\"" +
              std::string(name) + "\">";
    }
    tag.append(base::kCrLf);
    return tag;
}

std::string buildTagBlock(MetaTagTable& table, const RebuildFields& fields)
{
    // Field 0 is the page title. Its element is written even when the title is empty, unlike the
    // META tags below.
    const std::string title = base::trimSpaces(fields.text[0]);
    std::string block = "<TITLE>" + title + "</TITLE>";
    block.append(base::kCrLf);
    for (std::size_t i = 0; i < fields.text.size(); ++i) {
        if (table.entries[i].writeAsMeta != 1)
            continue;
        const std::string text = base::trimSpaces(fields.text[i]);
        if (!text.empty())
            block.append(metaTagText(text, table.entries[i].name, fields.swapContentAndNameOrder));
    }
    if (fields.includeMetaTitle) {
        // The entry is set even for an empty title, which clears an older value, though no tag is
        // written then.
        table.setValue("title", title);
        if (!title.empty())
            block.append(metaTagText(title, "title", fields.swapContentAndNameOrder));
    }
    return block;
}

std::int64_t blockInsertionPoint(const DocumentCache& cache)
{
    const std::int64_t length =
        std::clamp<std::int64_t>(cache.length(), 0, static_cast<std::int64_t>(cache.bytes().size()));
    const Section& head = cache.headSection;
    const Section& html = cache.htmlSection;
    const std::int64_t open = head.openPos >= 0 ? head.openPos : html.openPos;
    // Also keeps the last index, length - 1, from going negative below.
    if (open < 0 || length < 1)
        return 0;
    // With "<head>" at 6, the name fills bytes 6 to 10 and the search for the ">" starts at 11.
    const std::int64_t afterName = open + static_cast<std::int64_t>(kOpeningTagName.size());
    const std::int64_t tagEnd = CacheScanner::findTagEnd(cache.bytes(), afterName, length - 1);
    if (tagEnd >= 0)
        return tagEnd;
    return std::min(afterName, length - 1);
}

std::int64_t blockPosition(const DocumentCache& cache)
{
    const std::int64_t insertionPoint = blockInsertionPoint(cache);
    // The search normally starts behind the ">". A point of 0 is kept, because byte 0 may itself
    // open the declaration when the page has no head or html tag.
    const std::int64_t declarationEnd =
        encodingDeclarationEnd(cache.text(), insertionPoint < 1 ? insertionPoint : insertionPoint + 1);
    return declarationEnd >= 0 ? declarationEnd : insertionPoint;
}

std::string rebuildPage(const DocumentCache& cache, MetaTagTable& table, const RebuildFields& fields,
                        std::int64_t* blockEnd)
{
    const std::string block = buildTagBlock(table, fields);

    PageAssembler assembler(cache);
    // Entries without a span pass -1 and remove nothing. Entries filled from the same tag share a
    // span, and marking it twice changes nothing.
    for (const MetaTagEntry& entry : table.entries)
        assembler.clearSpan(entry.startPos, entry.endPos);

    const std::int64_t length = std::max<std::int64_t>(cache.length(), 0);
    const std::int64_t insertAfter = blockPosition(cache);
    // copySpan includes its end but copies nothing unless from < to. With 20, bytes 0 to 20 come
    // before the block and the rest starts at 21; with 0, nothing comes before it and the rest
    // starts at 0.
    assembler.copySpan(0, insertAfter);
    const std::int64_t afterBlock = assembler.appendText(block);
    if (blockEnd != nullptr)
        *blockEnd = afterBlock;
    // The end is `length`, one past the last byte, so that a single remaining byte still meets
    // from < to; copySpan cuts it to the page.
    assembler.copySpan(insertAfter < 1 ? insertAfter : insertAfter + 1, length);
    return assembler.takeOutput();
}

} // namespace keyloom::html
