#pragma once

// Every reference one page makes, taken from the audit's own parse of it, and
// the fragment names it offers (each id, and each A element's name).
//
// Cost: a link is 144 bytes (four strings and 16 bytes of kind and position)
// plus its address as written and as resolved where they are longer than 15
// bytes; the page's parse is not kept.

#include "audit/PageAudit.h"
#include "audit/PageTree.h"

#include <cstddef>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace keyloom::graph {

enum class LinkKind : std::uint8_t {
    Anchor,    // a/area href, link rel=prev/next and other page links
    Frame,     // iframe src
    Asset,     // images, scripts, stylesheets, icons, media, object data, preloads
    Canonical, // link rel=canonical
    Alternate, // link rel=alternate with hreflang
    Refresh,   // meta http-equiv=refresh
};

std::string_view linkKindName(LinkKind kind);

struct PageLink {
    std::string address;      // as written in the page, attribute value
    std::string resolved;     // the absolute address without fragment; empty when not http(s)
    std::string fragment;     // percent-decoded; empty when none
    std::string hreflang;     // for an alternate
    std::uint32_t offset = 0; // byte offset of the attribute value in the page's own bytes
    std::uint32_t line = 1;
    std::uint32_t column = 1;
    LinkKind kind = LinkKind::Anchor;
    bool hasFragment = false;
};

struct PageLinks {
    std::string file;                 // as the run names it
    std::string address;              // the page's own address
    std::vector<PageLink> links;      // in page order
    std::vector<std::string> anchors; // sorted, unique
    bool noindex = false;

    bool hasAnchor(std::string_view name) const;
    // The first link of a kind: asked for each link to the page, so kept at hand.
    const PageLink* first(LinkKind kind) const;
    // Keeps the first link of each kind at hand; called once the links are in.
    void indexKinds();

private:
    static constexpr std::size_t kKinds = 6;
    std::int64_t m_firstOfKind[kKinds] = {-1, -1, -1, -1, -1, -1};
};

// The links of a parsed page whose own address is `pageAddress`; <base href> is honoured.
PageLinks collectPageLinks(const audit::PageTree& tree, const audit::AuditInput& input, std::string pageAddress);

// The address a meta refresh's content names ("5; url=next.html"), or empty.
std::string refreshTarget(std::string_view content);

} // namespace keyloom::graph
