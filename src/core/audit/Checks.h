#pragma once

// The groups of checks the audit runs over the facts of a page.

#include "audit/FindingSink.h"
#include "audit/PageAudit.h"
#include "audit/PageFacts.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace keyloom::audit {

void checkTitle(const PageFacts& facts, FindingSink& sink);
void checkDescription(const PageFacts& facts, FindingSink& sink);
void checkCanonical(const PageFacts& facts, FindingSink& sink);
// byteOffset maps an offset of the parsed text to the page's bytes (the encoding
// declaration must end within the first 1024 bytes of the page as stored).
void checkDeclarations(const PageFacts& facts, bool startsWithByteOrderMark,
                       const std::function<std::size_t(std::size_t)>& byteOffset, FindingSink& sink);
void checkRobotsAndMeta(const PageFacts& facts, std::int64_t nowSeconds, FindingSink& sink);
void checkSocial(const PageFacts& facts, FindingSink& sink);

void checkHeadings(const PageFacts& facts, FindingSink& sink);
// With the page's folder, each image file a relative src names is read for its size.
void checkImages(const PageFacts& facts, const std::optional<std::filesystem::path>& pageFolder, FindingSink& sink);
void checkLinks(const PageFacts& facts, FindingSink& sink, AuditSummary& summary);
void checkMarkup(const PageFacts& facts, FindingSink& sink); // doctype, ids, frames
void checkJsonLd(const PageFacts& facts, std::string_view page, FindingSink& sink);
// A valid JSON-LD block's context, schema.org types and required properties.
void checkSchemaOrgBlock(const ScriptFact& script, std::string_view content, FindingSink& sink);
void checkMarkupTypes(const PageFacts& facts, FindingSink& sink); // Microdata and RDFa

// The body's words, folded, for the word count and the focus keyphrase's density.
struct BodyWords {
    std::size_t count = 0;
    std::size_t focusMatches = 0; // non-overlapping occurrences of the focus keyphrase
};

void checkFocus(const PageFacts& facts, const std::vector<std::string>& focusWords, std::string_view fileName,
                const BodyWords& body, FindingSink& sink, AuditSummary& summary);

// Small helpers the groups share.
bool isAbsoluteAddress(std::string_view address);
std::string collapseWhiteSpace(std::string_view text);
std::string quoteText(std::string_view text, std::size_t maxCharacters = 80);
const MetaFact* findMeta(const PageFacts& facts, std::string_view key); // by name or property

} // namespace keyloom::audit
