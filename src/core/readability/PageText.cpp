/*
 * Walks a parsed page in document order and gathers its text into blocks. The walk hands text
 * nodes to a collector and flushes it where a block element opens and where it closes, so text in
 * inline elements joins the block around it. The collector's pending space carries over from node
 * to node, which keeps words apart across inline markup.
 */
#include "readability/PageText.h"

#include "audit/PageTree.h"

#include <utility>

namespace keyloom::readability {

namespace {

bool isLeftOut(GumboTag tag)
{
    return tag == GUMBO_TAG_NAV || tag == GUMBO_TAG_HEADER || tag == GUMBO_TAG_FOOTER || tag == GUMBO_TAG_SCRIPT ||
           tag == GUMBO_TAG_STYLE || tag == GUMBO_TAG_TEMPLATE || tag == GUMBO_TAG_HEAD || tag == GUMBO_TAG_NOSCRIPT;
}

// Relies on the six heading tags standing next to each other in Gumbo's enum.
bool isHeading(GumboTag tag) { return tag >= GUMBO_TAG_H1 && tag <= GUMBO_TAG_H6; }

// Elements that end the block before them and start one of their own.
bool isBlock(GumboTag tag)
{
    switch (tag) {
    case GUMBO_TAG_P:
    case GUMBO_TAG_DIV:
    case GUMBO_TAG_LI:
    case GUMBO_TAG_TD:
    case GUMBO_TAG_TH:
    case GUMBO_TAG_DD:
    case GUMBO_TAG_DT:
    case GUMBO_TAG_BLOCKQUOTE:
    case GUMBO_TAG_PRE:
    case GUMBO_TAG_SECTION:
    case GUMBO_TAG_ARTICLE:
    case GUMBO_TAG_ASIDE:
    case GUMBO_TAG_MAIN:
    case GUMBO_TAG_BR:
    case GUMBO_TAG_TABLE:
    case GUMBO_TAG_TR:
    case GUMBO_TAG_UL:
    case GUMBO_TAG_OL:
    case GUMBO_TAG_FIGCAPTION:
    case GUMBO_TAG_BODY:
        return true;
    default:
        return isHeading(tag);
    }
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

class BlockCollector {
public:
    void text(const GumboText& t)
    {
        const std::string_view written = t.text;
        for (std::size_t at = 0; at < written.size();) {
            const std::size_t spaces = at;
            while (at < written.size() && isSpace(written[at]))
                ++at;
            // White space before a block's first word is dropped; later runs shrink to one space,
            // written only when another word follows.
            if (at > spaces)
                m_pendingSpace = !m_block.text.empty();
            const std::size_t word = at;
            while (at < written.size() && !isSpace(written[at]))
                ++at;
            if (at == word)
                continue;
            // The offset is where the text node with the first word starts, so white space before
            // that word is not skipped in it.
            if (m_block.text.empty())
                m_block.offset = t.start_pos.offset;
            if (m_pendingSpace)
                m_block.text += ' ';
            m_pendingSpace = false;
            m_block.text.append(written.substr(word, at - word));
        }
        if (!written.empty() && !m_block.text.empty() && (written.back() == ' ' || written.back() == '\n'))
            m_pendingSpace = true;
    }
    void flush(bool heading)
    {
        if (!m_block.text.empty()) {
            m_block.heading = heading;
            m_blocks.push_back(std::move(m_block));
        }
        // A moved-from text has no guaranteed content, and text() tells a new block by its being
        // empty.
        m_block = {};
        m_pendingSpace = false;
    }
    std::vector<TextBlock> take() && { return std::move(m_blocks); }

private:
    TextBlock m_block;
    bool m_pendingSpace = false;
    std::vector<TextBlock> m_blocks;
};

} // namespace

std::vector<TextBlock> readableBlocks(std::string_view utf8Page) { return readableBlocks(audit::PageTree(utf8Page)); }

std::vector<TextBlock> readableBlocks(const audit::PageTree& tree)
{
    BlockCollector collector;
    // Each entry is an open element and the index of its next child; a stack of its own keeps deep
    // nesting off the call stack.
    std::vector<std::pair<const GumboNode*, unsigned>> stack{{tree.root(), 0}};
    int headingDepth = 0;
    while (!stack.empty()) {
        auto& [node, next] = stack.back();
        const GumboElement& element = node->v.element;
        // The flush precedes the count, so text before a heading is not marked as one. On closing,
        // the flush comes before the count drops: "<h2>One<br>Two</h2>" gives two heading blocks.
        if (next == 0) {
            if (isBlock(element.tag))
                collector.flush(headingDepth > 0);
            headingDepth += isHeading(element.tag) ? 1 : 0;
        }
        if (next == element.children.length) {
            if (isBlock(element.tag))
                collector.flush(headingDepth > 0);
            headingDepth -= isHeading(element.tag) ? 1 : 0;
            stack.pop_back();
            continue;
        }
        // The index must advance before emplace_back, which may move the stack's storage and leave
        // node and next dangling.
        const auto* child = static_cast<const GumboNode*>(element.children.data[next++]);
        if (child->type == GUMBO_NODE_TEXT || child->type == GUMBO_NODE_WHITESPACE || child->type == GUMBO_NODE_CDATA)
            collector.text(child->v.text);
        else if (child->type == GUMBO_NODE_ELEMENT && !isLeftOut(child->v.element.tag))
            stack.emplace_back(child, 0);
    }
    // Text after the last block element has had no flush yet.
    collector.flush(false);
    return std::move(collector).take();
}

} // namespace keyloom::readability
