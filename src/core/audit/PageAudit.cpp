#include "audit/PageAudit.h"

#include "audit/CharsetFit.h"
#include "audit/Checks.h"
#include "audit/PagePlaces.h"
#include "audit/PageTree.h"
#include "audit/Words.h"
#include "base/WorkPool.h"
#include "text/Conversion.h"
#include "text/Detection.h"
#include "text/UnicodeWords.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace keyloom::audit {

namespace {

// Counts the body's words and the focus keyphrase's non-overlapping occurrences
// as the words stream past: a word-by-word search with a failure table, so no
// word is kept.
class BodyWordCounter {
public:
    // Builds the failure table: for each place in the phrase, the length of the longest proper
    // beginning that also ends there. "red shoe red shop" gives 0, 0, 1, 0. The phrase is held by
    // reference and must outlive the counter.
    explicit BodyWordCounter(const std::vector<std::string>& phrase) : m_phrase(phrase), m_fallback(phrase.size(), 0)
    {
        for (std::size_t i = 1, k = 0; i < phrase.size(); ++i) {
            while (k > 0 && phrase[i] != phrase[k])
                k = m_fallback[k - 1];
            if (phrase[i] == phrase[k])
                ++k;
            m_fallback[i] = k;
        }
    }

    void text(const char* text)
    {
        if (m_phrase.empty()) // only counted: no word needs its folded form
            m_words.count += m_cutter->countWords(text);
        else
            m_cutter->forEachWord(text, [this](const text::UnicodeWordCutter::Word& word) { add(word.text); });
    }

    const BodyWords& words() const { return m_words; }

private:
    // Words are compared exactly, so phrase and body must be cut and folded alike. The match state
    // lives on between calls to text(), so a phrase spread over several text nodes, as when one
    // word is in bold, is still found.
    void add(std::string_view word)
    {
        ++m_words.count;
        if (m_phrase.empty())
            return;
        // On a mismatch the search falls back without rereading words. For "red shoe red shop",
        // the text "red shoe red shoe" falls from 3 matched words to 1, and the last "shoe" makes
        // it 2.
        while (m_matched > 0 && word != m_phrase[m_matched])
            m_matched = m_fallback[m_matched - 1];
        if (word == m_phrase[m_matched])
            ++m_matched;
        if (m_matched == m_phrase.size()) {
            ++m_words.focusMatches;
            // Starting from zero keeps matches from overlapping, so "go go" is counted once in "go
            // go go". It also keeps m_matched below the phrase's size for the next word.
            m_matched = 0;
        }
    }

    const std::vector<std::string>& m_phrase;
    std::unique_ptr<text::UnicodeWordCutter> m_cutter = makeAuditWordCutter();
    std::vector<std::size_t> m_fallback;
    std::size_t m_matched = 0;
    BodyWords m_words;
};

// The folder of the page when its name is the path of a file, for its images.
std::optional<std::filesystem::path> pageFolder(std::string_view fileName)
{
    if (fileName.empty() || fileName == "-")
        return std::nullopt;
    std::error_code error;
    const std::filesystem::path path(fileName);
    if (!std::filesystem::is_regular_file(path, error))
        return std::nullopt;
    return path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
}

// The texts a site summary shows of the page, as the checks read them.
void takeSummaryFacts(const PageFacts& facts, AuditResult& result)
{
    for (const MetaFact& meta : facts.metas) {
        if (!result.description && meta.name == "description")
            result.description = collapseWhiteSpace(meta.content.value_or(""));
        if (result.ogTitle.empty() && meta.property == "og:title")
            result.ogTitle = collapseWhiteSpace(meta.content.value_or(""));
        if (result.robots.empty() && meta.name == "robots")
            result.robots = collapseWhiteSpace(meta.content.value_or(""));
        if (result.ogDescription.empty() && meta.property == "og:description")
            result.ogDescription = collapseWhiteSpace(meta.content.value_or(""));
    }
    for (const LinkFact& alternate : facts.alternates)
        result.alternates.push_back({collapseWhiteSpace(alternate.hreflang), alternate.href.value_or("")});
    if (!facts.canonicals.empty())
        result.canonical = facts.canonicals.front().href.value_or("");
    result.lang = facts.lang.value_or("");
    for (const HeadingFact& heading : facts.headings)
        if (heading.level == 1) {
            result.firstH1 = collapseWhiteSpace(heading.text);
            break;
        }
}

} // namespace

std::size_t AuditResult::count(Severity severity) const
{
    return static_cast<std::size_t>(
        std::count_if(findings.begin(), findings.end(), [&](const Finding& f) { return f.severity == severity; }));
}

WorkBeside::~WorkBeside()
{
    for (std::future<void>& work : m_running)
        if (work.valid())
            work.wait();
}

namespace {

// Never destroyed: its idle threads wait for work until the process ends.
base::WorkPool& besidePool()
{
    static auto* pool = new base::WorkPool;
    return *pool;
}

} // namespace

void WorkBeside::start(std::function<void()> work)
{
    if (base::WorkPool::inParallelRun()) { // among a site's pages the processor's threads are busy already
        work();
        return;
    }
    try {
        m_running.push_back(besidePool().start(work));
    } catch (const std::system_error&) {
        work();
    }
}

void WorkBeside::finish()
{
    std::exception_ptr failure;
    for (std::future<void>& work : m_running) {
        try {
            work.get();
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
    }
    m_running.clear();
    if (failure)
        std::rethrow_exception(failure);
}

AuditResult auditPage(const AuditInput& input, const AuditRules& rules)
{
    const std::vector<std::string> phrase = cutWords(input.focus);
    const PageTree tree(input.page);
    // Declared after the tree, so that on any way out the work ends before the tree goes.
    WorkBeside beside;
    AuditInput visited = input;
    visited.beside = &beside;
    if (input.visitTree && *input.visitTree)
        (*input.visitTree)(tree, visited);
    BodyWordCounter counter(phrase);
    const PageFacts facts = gatherFacts(tree, [&](const char* text) { counter.text(text); });

    AuditResult result;
    if (!facts.titles.empty())
        result.title = facts.titles.front().text;
    takeSummaryFacts(facts, result);
    FindingSink sink(rules);
    checkTitle(facts, sink);
    checkDescription(facts, sink);
    checkCanonical(facts, sink);
    const auto byteOffset = [&](std::size_t offset) {
        return input.pageByteOffset ? input.pageByteOffset(offset) : offset;
    };
    checkDeclarations(facts, input.page.starts_with("\xEF\xBB\xBF"), byteOffset, sink);
    if (!input.pageByteOffset) // the page as stored; a converted page is checked on its own bytes
        checkDeclaredCharsetFits(input.page, sink);
    checkRobotsAndMeta(facts, input.nowSeconds, sink);
    checkSocial(facts, sink);
    checkHeadings(facts, sink);
    checkImages(facts, pageFolder(input.fileName), sink);
    checkLinks(facts, sink, result.summary);
    checkJsonLd(facts, input.page, sink);
    checkMarkup(facts, sink);
    checkMarkupTypes(facts, sink);

    result.summary.words = counter.words().count;
    if (result.summary.words < sink.thresholds().minWords)
        sink.add("text-too-short", facts.htmlOffset,
                 "The text has " + std::to_string(result.summary.words) + " words (under " +
                     std::to_string(sink.thresholds().minWords) + ")",
                 "Write more about the subject; short pages rank poorly.");
    checkFocus(facts, phrase, input.fileName, counter.words(), sink, result.summary);
    if (tree.nestingCapped())
        sink.add("nesting-too-deep", tree.firstCappedOffset(),
                 "Elements nest deeper than " + std::to_string(maxNestingDepth) + " levels from here on",
                 "Close the elements you open; the audit reads the deeper ones as text.");
    if (tree.attributesCapped())
        sink.add("attributes-too-many", tree.firstAttributesCappedOffset(),
                 "A tag has more than " + std::to_string(maxAttributesPerTag) + " attributes",
                 "Remove the attributes the tag does not need; the audit reads only the first " +
                     std::to_string(maxAttributesPerTag) + ".");

    result.findings = sink.take();
    placeFindings(input.page, result.findings);
    beside.finish();
    return result;
}

namespace {

// The audit's findings and the one check that needs the page's bytes as stored.
AuditResult withCharsetFit(AuditResult result, std::string_view bytes, const AuditRules& rules)
{
    FindingSink sink(rules);
    checkDeclaredCharsetFits(bytes, sink);
    std::vector<Finding> found = sink.take();
    if (found.empty())
        return result;
    placeFindings(bytes, found);
    mergeFindings(result.findings, found);
    return result;
}

// Where an offset in the converted page lies in the page's own bytes. An
// encoding that writes each character on its own (UTF-8, UTF-16, Shift_JIS,
// but not ISO-2022-JP) gives a prefix the bytes of its parts, so offsets asked
// in rising order (a page's links, its findings) are encoded from the one
// before, and the page is read once; any other encoding, or an offset before
// the last, is encoded from the start.
class ConvertedOffsets {
public:
    ConvertedOffsets(std::string_view utf8, const text::Encoding& encoding)
        : m_utf8(utf8), m_encoding(encoding), m_byCharacter(text::encodesEachCharacterAlone(encoding))
    {
    }

    std::size_t pageOffset(std::size_t offset)
    {
        offset = std::min(offset, m_utf8.size());
        if (!m_byCharacter || offset < m_lastOffset || !startsCharacter(m_lastOffset) || !startsCharacter(offset)) {
            m_lastOffset = 0;
            m_lastPageOffset = 0;
        }
        m_lastPageOffset += encodedLength(m_utf8.substr(m_lastOffset, offset - m_lastOffset));
        m_lastOffset = offset;
        return m_lastPageOffset;
    }

private:
    std::size_t encodedLength(std::string_view part) const
    {
        bool unencodable = false;
        return text::fromUtf8(part, m_encoding, unencodable).size();
    }
    bool startsCharacter(std::size_t offset) const
    {
        return offset >= m_utf8.size() || (static_cast<unsigned char>(m_utf8[offset]) & 0xC0) != 0x80;
    }

    std::string_view m_utf8;
    const text::Encoding& m_encoding;
    const bool m_byCharacter;
    std::size_t m_lastOffset = 0;
    std::size_t m_lastPageOffset = 0;
};

} // namespace

AuditResult auditPageBytes(const PageBytes& page, const AuditRules& rules)
{
    // Detected only when the caller does not know it (value_or would detect it always).
    const text::Encoding encoding = page.encoding ? *page.encoding : text::detectEncoding(page.bytes).encoding;
    AuditInput input{page.bytes, page.fileName, page.focus, page.nowSeconds, {}, page.visitTree};
    // UTF-8 and plain ASCII are parsed as they are; the parser itself reads bad UTF-8 bytes as U+FFFD.
    if (encoding.kind() == text::Encoding::Kind::Utf8 || (!encoding.isUtf16() && !text::hasNonAscii(page.bytes)))
        return auditPage(input, rules);

    const std::string utf8 = text::toUtf8(page.bytes, encoding);
    ConvertedOffsets offsets(utf8, encoding);
    input.page = utf8;
    input.pageByteOffset = [&](std::size_t offset) { return offsets.pageOffset(offset); };
    AuditResult result = auditPage(input, rules);
    // Findings come in page order, so each part between two offsets is encoded once.
    for (Finding& finding : result.findings) {
        const std::size_t byteOffset = offsets.pageOffset(finding.offset);
        finding.offset = page.bytes.empty() ? 0 : std::min(byteOffset, page.bytes.size() - 1);
    }
    return withCharsetFit(std::move(result), page.bytes, rules);
}

void placeFindings(std::string_view page, std::vector<Finding>& findings)
{
    sortFindings(findings);
    PagePlaces places(page);
    for (Finding& finding : findings) {
        finding.offset = page.empty() ? 0 : std::min(finding.offset, page.size() - 1);
        const PagePlace place = places.at(finding.offset);
        finding.line = place.line;
        finding.column = place.column;
    }
}

} // namespace keyloom::audit
