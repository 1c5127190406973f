#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace keyloom::site {

// How the server answered for a page of a crawl (none for a page read from a file).
struct HttpFacts {
    std::string url;         // the address asked for
    int status = 0;          // the last response's; 0 when none came
    std::string redirectTo;  // where the redirects ended; "" without redirects
    double ttfbMs = 0;       // time to the first byte of the last response
    std::uint64_t bytes = 0; // transferred

    bool operator==(const HttpFacts&) const = default;
};

// One row of a site's summary: what a spreadsheet or a CI job reads of a page.
// Every text is UTF-8.
struct PageSummary {
    std::uint64_t sequence = 0; // the page's place in the run's whole list of pages
    std::string file;
    std::int64_t size = 0;
    std::string encoding;
    std::string title;
    std::int64_t titleChars = 0;
    std::optional<std::int64_t> titlePixels; // when a width table measured it
    std::string description;
    std::int64_t descriptionChars = 0;
    std::optional<std::int64_t> descriptionPixels; // when a width table measured it
    std::int64_t wordCount = 0;
    std::int64_t uniqueWordCount = 0;
    std::string keywords;
    // The page's own findings, by severity.
    std::int64_t errors = 0;
    std::int64_t warnings = 0;
    std::int64_t notices = 0;
    // The page's own finding codes, most severe first, separated by spaces.
    std::string codes;
    // The head as the audit reads it (see audit::AuditResult).
    std::string canonical;
    std::string lang;
    std::string h1;
    std::string ogTitle;
    // The page in the site's graph, when the run had one (a folder): links from
    // other pages, its links to pages, its broken links, clicks from a start page.
    std::optional<std::int64_t> inlinks;
    std::optional<std::int64_t> outlinks;
    std::optional<std::int64_t> brokenLinks;
    std::optional<std::int64_t> depth;
    // The page's readability score and band, when readability was asked for and
    // the page's language has a formula that could score it.
    std::optional<double> readability;
    std::string readabilityBand;
    // The server's answer, for a page of a crawl.
    std::optional<HttpFacts> http;

    bool operator==(const PageSummary&) const = default;
};

} // namespace keyloom::site
