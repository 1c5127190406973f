#include "crawl/FetchedPageAnalysis.h"

#include "text/CharsetDeclaration.h"
#include "text/Encoding.h"

#include <cctype>

namespace keyloom::crawl {

namespace {

std::string lowerMediaType(std::string_view contentType)
{
    std::string type(contentType.substr(0, contentType.find(';')));
    while (!type.empty() && (type.back() == ' ' || type.back() == '\t'))
        type.pop_back();
    for (char& c : type)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return type;
}

bool startsAsHtml(std::string_view body)
{
    std::size_t at = 0;
    if (body.substr(0, 3) == "\xEF\xBB\xBF")
        at = 3;
    while (at < body.size() && std::isspace(static_cast<unsigned char>(body[at])))
        ++at;
    std::string start;
    for (std::size_t i = at; i < body.size() && start.size() < 14; ++i)
        start += static_cast<char>(std::tolower(static_cast<unsigned char>(body[i])));
    return start.rfind("<!doctype html", 0) == 0 || start.rfind("<html", 0) == 0 || start.rfind("<head", 0) == 0;
}

} // namespace

bool isHtmlPage(const FetchedPage& page)
{
    if (!page.error.empty() || page.status < 200 || page.status >= 300)
        return false;
    const std::string type = lowerMediaType(page.contentType);
    return type == "text/html" || type == "application/xhtml+xml" || startsAsHtml(page.body);
}

PageReferences referencesOf(const graph::PageLinks& links)
{
    PageReferences references;
    for (const graph::PageLink& link : links.links) {
        if (link.resolved.empty())
            continue;
        if (link.kind == graph::LinkKind::Asset)
            references.assets.push_back(link.resolved);
        else
            references.pages.push_back(link.resolved);
    }
    return references;
}

FetchedPageAnalyser::FetchedPageAnalyser(site::ScanSetup setup, std::string chosenEncoding, site::PageRenderer render)
    : m_setup(std::move(setup)), m_chosenEncoding(std::move(chosenEncoding)), m_render(std::move(render))
{
    if (!m_setup.audit)
        m_setup.audit.emplace();
    audit::TreeVisitor earlier = std::move(m_setup.audit->visitTree);
    m_setup.audit->visitTree = [this, earlier](const audit::PageTree& tree, const audit::AuditInput& input) {
        if (m_links)
            *m_links = graph::collectPageLinks(tree, input, m_address);
        if (earlier)
            earlier(tree, input);
    };
}

AnalysedPage FetchedPageAnalyser::analyse(const FetchedPage& page, const std::string& name, std::uint64_t sequence)
{
    AnalysedPage analysed;
    if (!isHtmlPage(page))
        return analysed;
    std::string encoding = m_chosenEncoding;
    if (encoding.empty())
        if (const auto span = text::charsetInContentType(page.contentType)) {
            const std::string named = page.contentType.substr(span->begin, span->end - span->begin);
            if (text::Encoding::byName(named))
                encoding = named;
            else
                analysed.notice = "the character set \"" + named +
                                  "\" the server names is unknown; the page is read by its own declaration";
        }
    m_setup.flags.pageEncoding = encoding;
    m_address = page.address;
    m_links = &analysed.links;
    analysed.result =
        site::scanPageBytes({name, page.address}, base::LoadedBytes(page.body), sequence, m_setup, m_render);
    m_links = nullptr;
    analysed.links.indexKinds();
    analysed.analysed = true;
    return analysed;
}

} // namespace keyloom::crawl
