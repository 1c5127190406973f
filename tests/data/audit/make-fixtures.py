#!/usr/bin/env python3
"""Writes the audit's fixtures: clean.html passes every check; each other page
changes it in one place so that exactly the finding its file name says appears.
A first line "<!-- focus: PHRASE; file: NAME -->" gives the keyphrase and the file
name the test audits the page with. Run it again after changing the clean page."""
import os

here = os.path.dirname(os.path.abspath(__file__))

HEAD = """<!DOCTYPE html>
<html lang="en-GB">
<head>
<meta charset="utf-8">
<title>Oak chairs made by hand in our small workshop</title>
<meta name="description" content="Oak chairs made by hand from local timber: see the models, the woods, the finishes and the prices, and order yours online.">
<meta name="viewport" content="width=device-width, initial-scale=1">
<link rel="canonical" href="https://example.org/oak-chairs">
<link rel="alternate" hreflang="en-GB" href="https://example.org/oak-chairs">
<link rel="alternate" hreflang="de" href="https://example.org/de/eichenstuehle">
<link rel="alternate" hreflang="x-default" href="https://example.org/">
<meta property="og:title" content="Oak chairs made by hand">
<meta property="og:description" content="Chairs of local oak, made to order.">
<meta property="og:image" content="https://example.org/images/chair.jpg">
<meta property="og:url" content="https://example.org/oak-chairs">
<meta property="og:type" content="website">
<meta property="og:image:alt" content="Two oak chairs by a window">
<meta property="og:locale" content="en_GB">
<meta name="twitter:card" content="summary_large_image">
<meta name="twitter:title" content="Oak chairs made by hand">
<meta name="twitter:description" content="Chairs of local oak, made to order.">
<meta name="twitter:image" content="https://example.org/images/chair-card.jpg">
<meta name="robots" content="index, follow">
<script type="application/ld+json">{"@context": "https://schema.org", "@type": "Product", "offers": {"@type": "Offer", "price": "450", "priceCurrency": "GBP"}, "name": "Oak chair"}</script>
</head>
"""

SENTENCE = ("Every piece starts as a rough board that we plane, cut and join by hand, "
            "so each seat keeps the grain and colour of its own tree. ")
BODY = """<body>
<h1>Oak chairs from the workshop</h1>
<p>Our oak chairs are built to last for generations. """ + SENTENCE + """</p>
<h2>The models</h2>
<p>""" + SENTENCE * 6 + """</p>
<img src="images/chair.jpg" width="800" height="600" alt="Two oak chairs by a window">
<h3>Finishes</h3>
<p>""" + SENTENCE * 6 + """ We also repair oak chairs.</p>
<h2>Ordering</h2>
<p>""" + SENTENCE * 4 + """ Ask about oak chairs for a whole table.</p>
<p><a href="/prices">Our price list</a>, <a href="https://other.example.com/reviews">reviews of our work</a>
and <a href="#top">back to the top</a>.</p>
</body>
</html>
"""

CLEAN = HEAD + BODY
FOCUS = "<!-- focus: oak chairs; file: oak-chairs.html -->\n"


def variant(old, new, count=1):
    assert old in CLEAN, old
    return CLEAN.replace(old, new, count)


TITLE = "<title>Oak chairs made by hand in our small workshop</title>"
DESCRIPTION = CLEAN[CLEAN.index('<meta name="description"'):].split("\n")[0]
CANONICAL = '<link rel="canonical" href="https://example.org/oak-chairs">'
SELF = '<link rel="alternate" hreflang="en-GB" href="https://example.org/oak-chairs">\n'

fixtures = {
    "title-missing": variant(TITLE + "\n", ""),
    "title-empty": variant(TITLE, "<title>  </title>"),
    "title-several": variant(TITLE, TITLE + "\n" + TITLE),
    "title-too-short": variant(TITLE, "<title>Oak chairs by hand</title>"),
    "title-too-long": variant(TITLE, "<title>Oak chairs made by hand in our small workshop in the green hills</title>"),
    "title-too-wide": variant(TITLE, "<title>OAK CHAIRS MADE BY HAND IN OUR SMALL WORKSHOP BY THE RIVER</title>"),
    "description-missing": variant(DESCRIPTION + "\n", ""),
    "description-empty": variant(DESCRIPTION, '<meta name="description" content=" ">'),
    "description-several": variant(DESCRIPTION, DESCRIPTION + "\n" + DESCRIPTION),
    "description-too-short": variant(DESCRIPTION, '<meta name="description" content="Oak chairs made by hand from local timber.">'),
    "description-too-long": variant(DESCRIPTION, DESCRIPTION.replace("order yours online.", "order yours online, with delivery to your door in about six weeks.")),
    "description-too-wide": variant(DESCRIPTION, '<meta name="description" content="OAK CHAIRS MADE BY HAND FROM LOCAL TIMBER: SEE THE MODELS, THE WOODS, THE FINISHES AND THE PRICES, AND ORDER YOURS ONLINE TODAY.">'),
    "canonical-missing": variant(CANONICAL + "\n", "").replace(SELF, "").replace('<link rel="alternate" hreflang="de" href="https://example.org/de/eichenstuehle">\n', "").replace('<link rel="alternate" hreflang="x-default" href="https://example.org/">\n', ""),
    "canonical-several": variant(CANONICAL, CANONICAL + "\n" + CANONICAL),
    "canonical-empty": variant(CANONICAL, '<link rel="canonical" href="">').replace(SELF, '<link rel="alternate" hreflang="en-GB" href="">\n'),
    "canonical-relative": variant(CANONICAL, '<link rel="canonical" href="/oak-chairs">'),
    "hreflang-no-self": variant(SELF, ""),
    "hreflang-invalid": variant('hreflang="de"', 'hreflang="de_DE"'),
    "hreflang-x-default-missing": variant('<link rel="alternate" hreflang="x-default" href="https://example.org/">\n', ""),
    "hreflang-relative": variant(SELF, '<link rel="alternate" hreflang="en-GB" href="/oak-chairs">\n'),
    "viewport-missing": variant('<meta name="viewport" content="width=device-width, initial-scale=1">\n', ""),
    "charset-missing": variant('<meta charset="utf-8">\n', ""),
    "charset-late": variant('<meta charset="utf-8">\n', "").replace("</head>", '<meta charset="utf-8">\n</head>'),
    "lang-missing": variant('<html lang="en-GB">', "<html>"),
    "lang-invalid": variant('<html lang="en-GB">', '<html lang="english_UK">'),
    "robots-noindex": variant('content="index, follow"', 'content="noindex, follow"'),
    "robots-nofollow": variant('<meta name="robots" content="index, follow">', '<meta http-equiv="X-Robots-Tag" content="nofollow">'),
    "expires-past": variant("</head>", '<meta http-equiv="expires" content="Thu, 01 Dec 1994 16:00:00 GMT">\n</head>'),
    "meta-keywords": variant("</head>", '<meta name="keywords" content="oak, chairs">\n</head>'),
    "meta-duplicate": variant("</head>", '<meta name="robots" content="index, follow">\n</head>'),
    "meta-in-body": variant("<h2>The models</h2>", '<h2>The models</h2>\n<meta name="author" content="The workshop">'),
    "og-title-missing": variant('<meta property="og:title" content="Oak chairs made by hand">\n', ""),
    "og-description-missing": variant('<meta property="og:description" content="Chairs of local oak, made to order.">\n', ""),
    "og-image-missing": variant('<meta property="og:image" content="https://example.org/images/chair.jpg">\n', ""),
    "og-url-missing": variant('<meta property="og:url" content="https://example.org/oak-chairs">\n', ""),
    "og-type-missing": variant('<meta property="og:type" content="website">\n', ""),
    "og-image-relative": variant('content="https://example.org/images/chair.jpg"', 'content="images/chair.jpg"'),
    "og-image-alt-missing": variant('<meta property="og:image:alt" content="Two oak chairs by a window">\n', ""),
    "og-locale-invalid": variant('content="en_GB"', 'content="en-GB"'),
    "twitter-title-missing": variant('<meta name="twitter:title" content="Oak chairs made by hand">\n', ""),
    "twitter-description-missing": variant('<meta name="twitter:description" content="Chairs of local oak, made to order.">\n', ""),
    "twitter-image-missing": variant('<meta name="twitter:image" content="https://example.org/images/chair-card.jpg">\n', ""),
    "twitter-card-missing": variant('<meta name="twitter:card" content="summary_large_image">\n', ""),
    "h1-missing": variant("<h1>Oak chairs from the workshop</h1>", "<h2>Oak chairs from the workshop</h2>"),
    "h1-several": variant("<h2>Ordering</h2>", "<h1>Ordering</h1>"),
    "heading-skipped": variant("<h3>Finishes</h3>", "<h4>Finishes</h4>"),
    "heading-empty": variant("<h2>Ordering</h2>", "<h2>Ordering</h2>\n<h3> </h3>"),
    "img-alt-missing": variant(' alt="Two oak chairs by a window"', "").replace("We also repair oak chairs.", 'We also repair oak chairs. <img src="x.jpg" width="80" height="60" alt="Oak chairs">'),
    "img-alt-too-long": variant('alt="Two oak chairs by a window"', 'alt="Two oak chairs by a window' + ", standing in the light of a summer morning" * 3 + '"'),
    "img-dimensions-missing": variant(' width="800" height="600"', ' width="800"'),
    "img-too-large": variant("We also repair oak chairs.", 'We also repair oak chairs. <img src="images/poster.png" width="400" height="300" alt="A poster">'),
    "img-dimensions-wrong": variant("We also repair oak chairs.", 'We also repair oak chairs. <img src="images/shelf%20small.png" width="400" height="400" alt="A shelf">'),
    "link-text-missing": variant('<a href="#top">back to the top</a>', '<a href="#top"> </a>'),
    "doctype-missing": variant("<!DOCTYPE html>\n", ""),
    "id-duplicate": variant("<h2>The models</h2>", '<h2 id="models">The models</h2>').replace("<h2>Ordering</h2>", '<h2 id="models">Ordering</h2>'),
    "iframe-title-missing": variant("<h2>Ordering</h2>", '<h2>Ordering</h2>\n<iframe src="https://example.org/map"></iframe>'),
    "html-misnested": variant("We also repair oak chairs.", "We also <b>repair <i>oak</b> chairs</i>."),
    "link-href-empty": variant('<a href="#top">back to the top</a>', '<a href="">back to the top</a>'),
    "link-javascript": variant('<a href="#top">back to the top</a>', '<a href="javascript:scrollTo(0,0)">back to the top</a>'),
    "link-text-generic": variant('<a href="/prices">Our price list</a>', '<a href="/prices">Click here</a>'),
    "text-too-short": variant(SENTENCE, "", -1),
    "jsonld-invalid": variant('"name": "Oak chair"}', '"name": "Oak chair",}'),
    "attributes-too-many": variant('alt="Two oak chairs by a window">', 'alt="Two oak chairs by a window"' + "".join(' data-n%d="%d"' % (i, i) for i in range(300)) + ">"),
    "jsonld-context-missing": variant('"@context": "https://schema.org", ', ""),
    "jsonld-type-unknown": variant('"@type": "Product"', '"@type": "Prodcut"'),
    "jsonld-required-missing": variant('"price": "450", ', ""),
    "nesting-too-deep": variant("</body>", "<div>" * 300 + "deep" + "</div>" * 300 + "\n</body>"),
    "focus-not-in-title": FOCUS + variant(TITLE, "<title>Chairs of oak made by hand in our small workshop</title>"),
    "focus-not-at-title-start": FOCUS + variant(TITLE, "<title>Handmade oak chairs from our small workshop</title>"),
    "focus-not-in-description": FOCUS + variant("Oak chairs made by hand from local timber:", "Chairs of oak made by hand from local timber:"),
    "focus-not-in-h1": FOCUS + variant("<h1>Oak chairs from the workshop</h1>", "<h1>Chairs from the workshop</h1>"),
    "focus-not-in-first-paragraph": FOCUS + variant("<p>Our oak chairs are built", "<p>Our chairs are built").replace("We also repair oak chairs.", "We also repair oak chairs and oak chairs."),
    "focus-not-in-alt": FOCUS + variant('alt="Two oak chairs by a window"', 'alt="Two chairs by a window"'),
    "focus-not-in-file-name": "<!-- focus: oak chairs; file: seats.html -->\n" + CLEAN,
    "focus-density-low": FOCUS + variant(" We also repair oak chairs.", "").replace(" Ask about oak chairs for a whole table.", "</p>\n<p>" + SENTENCE * 20),
    "focus-density-high": FOCUS + variant(" We also repair oak chairs.", " We also repair oak chairs." + " Oak chairs, oak chairs." * 4),
}

def png_header(width, height):
    """The signature and IHDR chunk of a PNG: all the audit reads of one."""
    import struct, zlib
    ihdr = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + struct.pack(">I", 13) + b"IHDR" + ihdr + struct.pack(">I", zlib.crc32(b"IHDR" + ihdr))


os.makedirs(os.path.join(here, "images"), exist_ok=True)
for name, size in {"poster.png": (4000, 3000), "shelf small.png": (800, 600)}.items():
    with open(os.path.join(here, "images", name), "wb") as out:
        out.write(png_header(*size))

with open(os.path.join(here, "clean.html"), "w") as out:
    out.write(FOCUS + CLEAN)
for code, page in fixtures.items():
    assert page != CLEAN, code
    with open(os.path.join(here, code + ".html"), "w") as out:
        out.write(page)
# A byte that is not UTF-8 in a page that declares UTF-8: written as bytes.
with open(os.path.join(here, "charset-invalid.html"), "wb") as out:
    out.write(CLEAN.encode("utf-8").replace(b"We also repair oak chairs.", b"We also repair oak chairs (caf\xe9 chairs too)."))
print(len(fixtures) + 1, "fixtures")
