#pragma once

#include "base/OptionFlags.h"
#include "base/Progress.h"
#include "html/BodyTextCollector.h"
#include "html/CacheScanner.h"
#include "html/DocumentCache.h"
#include "html/MetaTagDecoder.h"
#include "html/MetaTagTable.h"
#include "html/ShiftedText.h"
#include "html/TagList.h"
#include "words/CharTables.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace keyloom::html {

// Turns the page in the cache into the page title, the META values with the
// span of each tag, the section positions and the stripped body text.
class Decoder {
public:
    Decoder(DocumentCache& cache, MetaTagTable& table, const TagList& tags, words::CharTables& chars,
            const base::OptionFlags& flags);

    // Both passes report the cursor position against the page length every few
    // hundred text runs and once at the end. When `progress` cancels (throws
    // base::Cancelled), the page bytes are untouched; the cursor, the section
    // positions, the META entries and pageTitle may hold part of the pass;
    // strippedBody keeps the text of the last finished full pass. A new
    // pass starts from scratch and gives the same result as if none had been cut.

    // The full pass: everything above.
    void decodePage(base::Progress& progress = base::noProgress());
    // The positions-and-values pass: section positions, title and META entries;
    // collects no text. Entries whose tag is no longer in the page keep what
    // they had.
    void rescanPage(base::Progress& progress = base::noProgress());

    std::string pageTitle;
    std::string strippedBody;
    // With Unicode Words on, the collected text as the page holds it, before
    // the final text step decodes its five entities: the Unicode analysis
    // decodes every character reference itself, each once. Empty otherwise.
    std::string collectedBody;

private:
    enum class Pass { Full, Rescan };

    void runPass(Pass pass, base::Progress& progress);
    void handleTag(Pass pass);
    std::string_view lowerTagName(std::string_view raw);
    void recordSection(std::string_view name, std::int64_t position);
    void decodeTitle(std::string_view name, bool collect);
    void trackInertTitleElements(std::string_view name);
    bool insideInertTitleElement() const;
    bool decodeAltText(std::string_view name);
    void skipByTagList(std::string_view name);
    void collectTextRun(Pass pass);
    bool bodyComplete() const;

    DocumentCache& m_cache;
    MetaTagTable& m_table;
    const TagList& m_tags;
    words::CharTables& m_chars;
    const base::OptionFlags& m_flags;
    CacheScanner m_scanner;
    MetaTagDecoder m_metaDecoder;
    BodyTextCollector m_body;
    // The tag being handled, lower-cased: storage reused from tag to tag.
    std::array<char, 64> m_shortTagName{};
    std::string m_longTagName;
    // Open svg, math and template elements, in that order.
    std::array<std::int64_t, 3> m_inertTitleDepth{};
    ShiftedText m_shiftedText;
};

} // namespace keyloom::html
