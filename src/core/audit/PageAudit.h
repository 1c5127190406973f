#pragma once

// The audit of one page: what search engines and social sites check, as
// findings with positions and fix hints, plus the page's link and word counts.

#include "audit/AuditRules.h"
#include "audit/Finding.h"

#include "text/Encoding.h"

#include <cstdint>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace keyloom::audit {

class PageTree;
struct AuditInput;
// Sees the page's parse before the audit lets it go (the links across pages come from it).
using TreeVisitor = std::function<void(const PageTree&, const AuditInput&)>;

// Work a visitor leaves running on the page's parse while the audit gathers
// its own facts: the audit waits for all of it before the parse goes. The work
// may read the tree and the input's page, and nothing the audit itself writes.
class WorkBeside {
public:
    WorkBeside() = default;
    ~WorkBeside(); // waits for what still runs
    WorkBeside(const WorkBeside&) = delete;
    WorkBeside& operator=(const WorkBeside&) = delete;

    // On a thread of the process's pool for such work (kept between pages, with
    // what the work keeps a thread); here at once when no thread can be had or
    // when the audit itself runs among others side by side.
    void start(std::function<void()> work);
    // Waits for all the work started; throws the first exception one threw.
    void finish();

private:
    std::vector<std::future<void>> m_running;
};

struct AuditInput {
    std::string_view page;       // the page's text in UTF-8; offsets count its bytes
    std::string_view fileName;   // the page's file name or path, for the focus keyphrase
    std::string_view focus;      // the focus keyphrase, or empty
    std::int64_t nowSeconds = 0; // the time an expires date is compared with (seconds since 1970 UTC)
    // The byte offset in the page's own encoding of an offset in `page`; none when they are the same.
    std::function<std::size_t(std::size_t)> pageByteOffset;
    const TreeVisitor* visitTree = nullptr;
    // Set by the audit for its visitor, which may start work beside the audit's.
    WorkBeside* beside = nullptr;
};

struct AuditSummary {
    std::size_t words = 0;
    std::size_t internalLinks = 0;
    std::size_t externalLinks = 0;
    std::size_t nofollowLinks = 0;
    double focusDensityPercent = 0.0; // with a focus keyphrase
};

struct AuditResult {
    std::vector<Finding> findings; // in page order
    AuditSummary summary;
    // The page's title as a browser reads it (the first TITLE element of the
    // page, white space collapsed, references decoded), in UTF-8; none when the
    // page has no TITLE element. The checks across pages compare this one.
    std::optional<std::string> title;
    // What a page's row of a site summary shows, as the checks read it (UTF-8,
    // references decoded): the first description META (white space collapsed),
    // canonical link, <html lang>, first H1 and og:title; "" when the page has none.
    std::optional<std::string> description;
    std::string canonical;
    std::string lang;
    std::string firstH1;
    std::string ogTitle;
    // More of the head as the checks read it, to compare two copies of a page: the
    // first robots META's content and og:description (white space collapsed), and
    // the language alternates' hreflang and address as written, in page order.
    std::string robots;
    std::string ogDescription;
    struct Alternate {
        std::string hreflang;
        std::string address;
    };
    std::vector<Alternate> alternates;

    std::size_t count(Severity severity) const;
};

AuditResult auditPage(const AuditInput& input, const AuditRules& rules);

// The audit of a page's bytes in its encoding (found as the page loads when none is
// given): the page is read in UTF-8, and every offset is mapped back to the page's bytes.
struct PageBytes {
    std::string_view bytes;
    std::optional<text::Encoding> encoding;
    std::string_view fileName;
    std::string_view focus;
    std::int64_t nowSeconds = 0;
    const TreeVisitor* visitTree = nullptr;
};
AuditResult auditPageBytes(const PageBytes& page, const AuditRules& rules);

// Line and column (from 1; columns in characters) of each finding's offset,
// which is first brought inside the page. Sorts the findings by offset.
void placeFindings(std::string_view page, std::vector<Finding>& findings);

} // namespace keyloom::audit
