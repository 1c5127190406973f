/*
 * Checks that the separate readers of a page's charset agree with one another. Each content string
 * is tried alone and then inside a small page, which goes to the declaration lookup, the encoding
 * declaration search, the audit and the head-tag reader. A string that names no charset must count
 * as no declaration for all of them.
 */
#include "audit/PageAudit.h"
#include "headtags/HeadTagNames.h"
#include "headtags/HeadTagReader.h"
#include "html/EncodingDeclaration.h"
#include "text/CharsetDeclaration.h"
#include "text/Detection.h"

#include <gtest/gtest.h>

#include <string>

namespace keyloom {
namespace {

bool auditFindsNoDeclaration(const std::string& page)
{
    const audit::AuditResult result = audit::auditPage({page, "page.html", "", 0, {}}, audit::AuditRules());
    // The audit reports a page without a usable declaration as a finding, so the answer is whether
    // that code is among the findings.
    for (const audit::Finding& finding : result.findings)
        if (finding.code == "charset-missing")
            return true;
    return false;
}

// The encoding, the head-tag fields, the rebuild and the audit all ask the one
// reader of a Content-Type charset, so they agree on every spelling.
TEST(CharsetReaders, EveryReaderFindsTheSameCharsetInAContentType)
{
    struct Case {
        std::string content;
        std::string charset; // "" when the content names none
    };
    const Case cases[] = {
        {"text/html; charset=koi8-r", "koi8-r"},
        {"text/html;charset=UTF-8", "UTF-8"},
        {"text/html; CharSet = iso-8859-2 ; x", "iso-8859-2"},
        {"text/html; charset='windows-1251'", "windows-1251"},
        {"text/html; charset='windows-1251", ""}, // its quote is never closed
        {"text/html; charset=''", ""},
        {"text/html; charset=;", ""},
        {"text/html; charset", ""},
        {"text/html; charsetx charset=utf-8", "utf-8"}, // the first "charset" has no "="
        {"text/html", ""},
    };
    const std::size_t charsetField = static_cast<std::size_t>(headtags::headFieldIndex("charset"));
    for (const Case& c : cases) {
        const std::optional<text::CharsetSpan> span = text::charsetInContentType(c.content);
        // The span is a half-open range of offsets into the content: in text/html;charset=UTF-8 it
        // runs from 18 to 23. Quotes and surrounding spaces lie outside it.
        EXPECT_EQ(span ? c.content.substr(span->begin, span->end - span->begin) : "", c.charset) << c.content;

        // The leading space and odd capitals make each case also depend on the http-equiv name
        // being trimmed and compared without case. The content is in double quotes, so the cases
        // themselves can use only single ones.
        const std::string attributes = " http-equiv=\" Content-TYPE\" content=\"" + c.content + "\"";
        const std::string page = "<html><head><meta" + attributes + "><title>t</title></head><body></body></html>";
        EXPECT_EQ(text::declaredCharset(page), c.charset) << c.content;
        // The search gives a negative number when it finds no declaration, so zero or more has to
        // go with a named charset.
        EXPECT_EQ(html::encodingDeclarationEnd(page, 0) >= 0, !c.charset.empty()) << c.content;
        EXPECT_EQ(auditFindsNoDeclaration(page), c.charset.empty()) << c.content;

        const headtags::HeadTagScan scan = headtags::readHeadTags(page, text::Encoding::windows1252());
        const headtags::FoundHeadTag* found = scan.first(charsetField);
        EXPECT_EQ(found ? found->value : "", c.charset) << c.content;
        if (found != nullptr) { // the span the writer replaces is the name alone
            EXPECT_EQ(page.substr(found->valueBegin, found->valueEnd - found->valueBegin), c.charset) << c.content;
        }
    }
}

TEST(CharsetReaders, OnlyAContentTypeEquivDeclaresTheCharset)
{
    for (const char* equiv : {"content-type", "Content-Type", " CONTENT-TYPE\t"})
        EXPECT_TRUE(text::isContentTypeEquiv(equiv)) << equiv;
    // The whole name has to match: a longer name or a space in place of the hyphen does not count.
    for (const char* equiv : {"", "refresh", "content-type-x", "content type"})
        EXPECT_FALSE(text::isContentTypeEquiv(equiv)) << equiv;
    // The content does hold a charset, so only the http-equiv name can make the readers pass it
    // over.
    const std::string refresh = "<meta http-equiv=\"refresh\" content=\"5; charset=koi8-r\">";
    EXPECT_EQ(text::declaredCharset(refresh), "");
    EXPECT_EQ(html::encodingDeclarationEnd(refresh, 0), -1);
    EXPECT_EQ(text::charsetAttributeName(" \tutf-8\n"), "utf-8");
}

} // namespace
} // namespace keyloom
