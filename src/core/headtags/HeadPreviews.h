#pragma once

#include "audit/LengthBands.h"

#include <string>
#include <string_view>

namespace keyloom::headtags {

// How a title or description measures against the audit's length band.
struct LengthGauge {
    enum class Verdict { Good, Short, Long };
    audit::TextWidth width;
    Verdict verdict = Verdict::Good;
    std::string text; // "42 characters, 388 px"
};

LengthGauge measureGauge(const audit::LengthBand& band, std::string_view utf8);

// The text as a search result shows it: whole when it fits the band's pixels
// and characters, else cut at a character so that with "..." it still fits.
std::string cutForResult(const audit::LengthBand& band, std::string_view utf8);

struct SearchResultPreview {
    std::string title;
    std::string address;
    std::string description;
};

// Texts in UTF-8; the address is the canonical one, else the file's name. The
// bands are the audit's (its defaults, or the user's thresholds).
SearchResultPreview searchResultPreview(std::string_view title, std::string_view description,
                                        std::string_view canonical, std::string_view fileName,
                                        const audit::LengthBand& titleBand = audit::titleBand,
                                        const audit::LengthBand& descriptionBand = audit::descriptionBand);

struct SocialCardPreview {
    std::string image; // the image's address, or "No image"
    std::string title;
    std::string description;
    std::string siteName;
};

struct SocialCardTexts {
    std::string_view ogTitle, ogDescription, ogImage, ogSiteName;
    std::string_view twitterTitle, twitterDescription, twitterImage;
    std::string_view title, description; // the classic fields
};

// As a social site shows a shared page: Open Graph first, then the Twitter
// tags, then the classic title and description.
SocialCardPreview socialCardPreview(const SocialCardTexts& texts);

} // namespace keyloom::headtags
