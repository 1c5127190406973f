/*
 * Judges a page's outline from the html, head and body positions held in the cache, and words the
 * result for the user. checkStructure compares the positions in a fixed order and returns the text
 * of the first failure, or an empty string. structureQuestion turns such a text into a question
 * and does not test for an empty one, so that is up to its caller. The page text itself is not
 * read here.
 */
#include "html/StructureCheck.h"

#include <cstdint>

namespace keyloom::html {

namespace {

// Both limits are excluded, so a position equal to either one is not between them.
bool between(std::int64_t low, std::int64_t value, std::int64_t high) { return low < value && value < high; }

// One outcome with its text. The view is only valid as long as the text behind it, which holds for
// the string literals used below.
struct Check {
    bool failed;
    std::string_view message;
};

} // namespace

std::string checkStructure(const DocumentCache& cache)
{
    // A negative position means a missing tag. Those checks come before the ones that compare
    // different sections, because a body position of -1 is also less than html.openPos and would
    // otherwise be reported as a tag before <HTML>.
    const Section& html = cache.htmlSection;
    const Section& head = cache.headSection;
    const Section& body = cache.bodySection;

    // In order; the first failed check decides.
    const Check checks[] = {
        {html.openPos < 0, "Page Is Missing Opening <HTML> TAG"},
        {html.closePos < 0, "Page Is Missing Closing </HTML> TAG"},
        {html.openPos > html.closePos, "Closing </HTML> TAG is BEFORE the opening <HTML> tag"},
        {head.openPos < 0, "Page Is Missing Opening <HEAD> TAG"},
        {head.closePos < 0, "Page Is Missing Closing </HEAD> TAG"},
        {head.openPos > head.closePos, "Closing </HEAD> TAG is BEFORE the opening <HEAD> tag"},
        {body.openPos < 0, "Page Is Missing Opening <BODY> TAG"},
        {body.closePos < 0, "Page Is Missing Closing </BODY> TAG"},
        {body.openPos > body.closePos, "Closing </BODY> TAG is BEFORE the opening <BODY> tag"},
        {head.openPos < html.openPos || head.closePos < html.openPos,
         "Header Tags <HEAD> & </HEAD> are NOT allowed BEFORE the opening <HTML> tag"},
        {head.openPos > html.closePos || head.closePos > html.closePos,
         "Header Tags <HEAD> & </HEAD> are NOT allowed AFTER the closing </HTML> Tag"},
        {body.openPos < html.openPos || body.closePos < html.openPos,
         "BODY Tags <BODY> & </BODY> are NOT allowed BEFORE the opening <HTML> tag"},
        {body.openPos > html.closePos || body.closePos > html.closePos,
         "BODY Tags <BODY> & </BODY> are NOT allowed AFTER the closing </HTML> Tag"},
        {between(head.openPos, body.openPos, head.closePos),
         "BODY Tag <BODY> NOT allowed Between <HEAD> & </HEAD> tags"},
        {between(head.openPos, body.closePos, head.closePos),
         "BODY Tag </BODY> NOT allowed Between <HEAD> & </HEAD> tags"},
        {between(body.openPos, head.openPos, body.closePos),
         "HEAD Tag <HEAD> NOT allowed Between <BODY> & </BODY> tags"},
        {between(body.openPos, head.closePos, body.closePos),
         "HEAD Tag </HEAD> NOT allowed Between <BODY> & </BODY> tags"},
    };
    // All conditions are already worked out here, so a check's place in the list alone sets its
    // priority. With html at 0 and 100, head at 10 and 40, and body at 30 and 90, the first to
    // fail is <BODY> between the head tags, as 10 < 30 < 40.
    for (const Check& check : checks) {
        if (check.failed)
            return std::string(check.message);
    }
    return {};
}

std::string structureQuestion(std::string_view message, bool saving)
{
    std::string question = "WARNING - ";
    question.append(message);
    question.append(saving ? " - IGNORE this ERROR and SAVE ANYWAY ? " : " - IGNORE this ERROR and REBUILD ANYWAY ? ");
    return question;
}

} // namespace keyloom::html
