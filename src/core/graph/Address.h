#pragma once

// Addresses as RFC 3986 reads them (through uriparser): a reference resolved
// against a base, dot segments removed, and split into what names a resource
// and its fragment.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace keyloom::graph {

struct ResolvedAddress {
    std::string resource; // the absolute address without its fragment, normalised
    std::string fragment; // percent-decoded, without "#"; empty when none
    bool hasFragment = false;
};

// The reference resolved against an absolute base; none when either is no valid
// address or the result is not http or https (mailto:, data:, javascript: ...).
std::optional<ResolvedAddress> resolveAddress(std::string_view base, std::string_view reference);

// Resolves many references against one base, which is parsed once; a reference
// that is only a fragment (most of a long page's links) needs no parse at all.
class AddressResolver {
public:
    explicit AddressResolver(std::string base);
    ~AddressResolver();
    AddressResolver(const AddressResolver&) = delete;
    AddressResolver& operator=(const AddressResolver&) = delete;

    std::optional<ResolvedAddress> resolve(std::string_view reference) const;

private:
    struct Parsed;
    std::unique_ptr<Parsed> m_base;
    std::optional<ResolvedAddress> m_self; // the base itself, for a fragment alone
};

// The percent-decoded text of an address part.
std::string percentDecoded(std::string_view text);

// A relative file path with each segment percent-encoded as an address path needs.
std::string percentEncodedPath(std::string_view path);

} // namespace keyloom::graph
