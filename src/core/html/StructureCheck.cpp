#include "html/StructureCheck.h"

#include <cstdint>

namespace keyloom::html {

namespace {

bool between(std::int64_t low, std::int64_t value, std::int64_t high) { return low < value && value < high; }

struct Check {
    bool failed;
    std::string_view message;
};

} // namespace

std::string HTML_VALIDATE_Document_Sections(const DocumentCache& cache)
{
    const Section& html = cache.Html_Html_Section;
    const Section& head = cache.Html_Head_Section;
    const Section& body = cache.Html_Body_Section;

    // In order; the first failed check decides.
    const Check checks[] = {
        {html.Open_Pos < 0, "Page Is Missing Opening <HTML> TAG"},
        {html.Close_Pos < 0, "Page Is Missing Closing </HTML> TAG"},
        {html.Open_Pos > html.Close_Pos, "Closing </HTML> TAG is BEFORE the opening <HTML> tag"},
        {head.Open_Pos < 0, "Page Is Missing Opening <HEAD> TAG"},
        {head.Close_Pos < 0, "Page Is Missing Closing </HEAD> TAG"},
        {head.Open_Pos > head.Close_Pos, "Closing </HEAD> TAG is BEFORE the opening <HEAD> tag"},
        {body.Open_Pos < 0, "Page Is Missing Opening <BODY> TAG"},
        {body.Close_Pos < 0, "Page Is Missing Closing </BODY> TAG"},
        {body.Open_Pos > body.Close_Pos, "Closing </BODY> TAG is BEFORE the opening <BODY> tag"},
        {head.Open_Pos < html.Open_Pos || head.Close_Pos < html.Open_Pos,
         "Header Tags <HEAD> & </HEAD> are NOT allowed BEFORE the opening <HTML> tag"},
        {head.Open_Pos > html.Close_Pos || head.Close_Pos > html.Close_Pos,
         "Header Tags <HEAD> & </HEAD> are NOT allowed AFTER the closing </HTML> Tag"},
        {body.Open_Pos < html.Open_Pos || body.Close_Pos < html.Open_Pos,
         "BODY Tags <BODY> & </BODY> are NOT allowed BEFORE the opening <HTML> tag"},
        {body.Open_Pos > html.Close_Pos || body.Close_Pos > html.Close_Pos,
         "BODY Tags <BODY> & </BODY> are NOT allowed AFTER the closing </HTML> Tag"},
        {between(head.Open_Pos, body.Open_Pos, head.Close_Pos),
         "BODY Tag <BODY> NOT allowed Between <HEAD> & </HEAD> tags"},
        {between(head.Open_Pos, body.Close_Pos, head.Close_Pos),
         "BODY Tag </BODY> NOT allowed Between <HEAD> & </HEAD> tags"},
        {between(body.Open_Pos, head.Open_Pos, body.Close_Pos),
         "HEAD Tag <HEAD> NOT allowed Between <BODY> & </BODY> tags"},
        {between(body.Open_Pos, head.Close_Pos, body.Close_Pos),
         "HEAD Tag </HEAD> NOT allowed Between <BODY> & </BODY> tags"},
    };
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
