/*
 * Measures texts against length bands and shapes them as a search result or a shared card. The
 * gauge and the cut take their numbers from the same band measure. The search result passes title
 * and description through the cut, each with its own band, while the card's texts are only chosen
 * by preference and stay uncut.
 */
#include "headtags/HeadPreviews.h"

#include "text/Conversion.h"

#include <cmath>

namespace keyloom::headtags {

namespace {

constexpr std::string_view kEllipsis = "...";

std::string_view firstNonEmpty(std::initializer_list<std::string_view> texts)
{
    for (const std::string_view text : texts)
        if (!text.empty())
            return text;
    return {};
}

} // namespace

LengthGauge measureGauge(const audit::LengthBand& band, std::string_view utf8)
{
    LengthGauge gauge;
    gauge.width = audit::measureForBand(band, utf8);
    switch (audit::fitInBand(band, gauge.width)) {
    case audit::BandFit::Fits:
        gauge.verdict = LengthGauge::Verdict::Good;
        break;
    case audit::BandFit::TooShort:
        gauge.verdict = LengthGauge::Verdict::Short;
        break;
    // Too many characters and too many pixels share one verdict; the gauge's text gives both
    // numbers.
    case audit::BandFit::TooLong:
    case audit::BandFit::TooWide:
        gauge.verdict = LengthGauge::Verdict::Long;
        break;
    }
    gauge.text = std::to_string(gauge.width.characters) + " characters, " +
                 std::to_string(std::llround(gauge.width.pixels)) + " px";
    return gauge;
}

std::string cutForResult(const audit::LengthBand& band, std::string_view utf8)
{
    const audit::TextWidth whole = audit::measureForBand(band, utf8);
    // Tested before room is set aside for the ellipsis, or a text that just fits would lose its
    // end.
    if (whole.pixels <= band.maxPixels && whole.characters <= band.maxCharacters)
        return std::string(utf8);
    const audit::TextWidth ellipsis = audit::measureForBand(band, kEllipsis);
    double pixels = ellipsis.pixels;
    std::size_t characters = ellipsis.characters;
    std::size_t kept = 0;
    // The call to nextCodePoint moves pos on. With pixels to spare and a limit of 9 characters,
    // "Hello wonderful" has 6 left after the ellipsis: "Hello " is kept, its space is dropped and
    // "Hello..." comes out.
    for (std::size_t pos = 0; pos < utf8.size();) {
        const char32_t codePoint = text::nextCodePoint(utf8, pos);
        pixels += audit::characterPixels(codePoint, band.pixelSize);
        if (pixels > band.maxPixels || ++characters > band.maxCharacters)
            break;
        // Set only after a character has fitted, so the cut never splits a UTF-8 sequence.
        kept = pos;
    }
    std::string cut(utf8.substr(0, kept));
    while (!cut.empty() && cut.back() == ' ')
        cut.pop_back();
    return cut.append(kEllipsis);
}

SearchResultPreview searchResultPreview(std::string_view title, std::string_view description,
                                        std::string_view canonical, std::string_view fileName,
                                        const audit::LengthBand& titleBand, const audit::LengthBand& descriptionBand)
{
    return {cutForResult(titleBand, title), std::string(canonical.empty() ? fileName : canonical),
            cutForResult(descriptionBand, description)};
}

SocialCardPreview socialCardPreview(const SocialCardTexts& texts)
{
    const std::string_view image = firstNonEmpty({texts.ogImage, texts.twitterImage});
    return {image.empty() ? std::string("No image") : std::string(image),
            std::string(firstNonEmpty({texts.ogTitle, texts.twitterTitle, texts.title})),
            std::string(firstNonEmpty({texts.ogDescription, texts.twitterDescription, texts.description})),
            std::string(texts.ogSiteName)};
}

} // namespace keyloom::headtags
