#include "ByteCodec.h"

#include "shell/Application.h"
#include "text/Conversion.h"
#include "text/Detection.h"
#include "text/Windows1252.h"

#include <QFile>

#include <array>
#include <cstdint>
#include <utility>

namespace keyloom::gui {

namespace {

constexpr char16_t kParagraphSeparator = 0x2029;
constexpr char16_t kLineSeparator = 0x2028;

struct Tables {
    std::array<char16_t, 256> toCharacter{};
    // Every UTF-16 unit to its byte, or -1; a 64K table keeps the reverse
    // lookup a single load for the multi-megabyte page text.
    std::array<std::int16_t, 65536> toByte{};

    Tables()
    {
        toByte.fill(-1);
        for (int byte = 0; byte < 256; ++byte) {
            const auto character =
                static_cast<char16_t>(text::windows1252::codePointOfByte(static_cast<unsigned char>(byte)));
            toCharacter[byte] = character;
            toByte[character] = static_cast<std::int16_t>(byte);
        }
    }
};

const Tables& tables()
{
    static const Tables instance;
    return instance;
}

const shell::Application* g_followedApplication = nullptr;
bool g_unencodable = false;

enum class Side { Analysis, Page };

text::Encoding encodingOf(Side side)
{
    if (!g_followedApplication)
        return text::Encoding::windows1252();
    const text::Encoding page = g_followedApplication->pageStatus().encoding.encoding;
    if (side == Side::Page)
        return page;
    return text::analysisEncoding(page, g_followedApplication->flags().unicodeWords);
}

QString decoded(std::string_view bytes, const text::Encoding& encoding)
{
    const std::string utf8 = text::toUtf8(bytes, encoding);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string encoded(QStringView text, const text::Encoding& encoding)
{
    const QByteArray utf8 = text.toUtf8();
    return text::fromUtf8(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())), encoding,
                          g_unencodable);
}

std::string withLineBreaks(QStringView text, std::string_view lineBreak, const text::Encoding& encoding)
{
    QString unified = text.toString();
    unified.replace(QChar(kParagraphSeparator), QChar(u'\n'));
    unified.replace(QChar(kLineSeparator), QChar(u'\n'));
    bool unencodable = false;
    const std::string lineBreakBytes = text::fromUtf8(lineBreak, encoding, unencodable);
    const std::string newLine = text::fromUtf8("\n", encoding, unencodable);
    const std::string bytes = encoded(unified, encoding);
    if (lineBreakBytes == newLine)
        return bytes;
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 16);
    // Unicode forms only: the code unit of a line feed never occurs inside another character.
    for (std::size_t at = 0; at < bytes.size();) {
        if (bytes.compare(at, newLine.size(), newLine) == 0 && (at % newLine.size()) == 0) {
            out += lineBreakBytes;
            at += newLine.size();
        } else {
            out += bytes[at++];
        }
    }
    return out;
}

bool isLineBreak(char16_t unit) { return unit == u'\n' || unit == kParagraphSeparator || unit == kLineSeparator; }

template <typename OnLineBreak> std::string convert(QStringView text, OnLineBreak onLineBreak)
{
    const Tables& table = tables();
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t unit = text[i].unicode();
        if (onLineBreak(unit, bytes))
            continue;
        const std::int16_t byte = table.toByte[unit];
        if (byte >= 0) {
            bytes += static_cast<char>(byte);
            continue;
        }
        // A character outside the basic plane is two units but one character.
        if (QChar::isHighSurrogate(unit) && i + 1 < size && QChar::isLowSurrogate(text[i + 1].unicode()))
            ++i;
        bytes += '?';
    }
    return bytes;
}

} // namespace

void ByteCodec::followPageOf(const shell::Application* application) { g_followedApplication = application; }

bool ByteCodec::takeUnencodable() { return std::exchange(g_unencodable, false); }

bool ByteCodec::pageIsUtf8() { return encodingOf(Side::Page).kind() == text::Encoding::Kind::Utf8; }

QString ByteCodec::pageToText(std::string_view bytes)
{
    const text::Encoding encoding = encodingOf(Side::Page);
    if (encoding.kind() != text::Encoding::Kind::Windows1252)
        return decoded(bytes, encoding);
    return toText(bytes);
}

std::string ByteCodec::pageToBytes(QStringView text, std::string_view lineBreak)
{
    const text::Encoding encoding = encodingOf(Side::Page);
    if (encoding.kind() != text::Encoding::Kind::Windows1252)
        return withLineBreaks(text, lineBreak, encoding);
    return toBytes(text, lineBreak);
}

QString ByteCodec::toText(std::string_view bytes)
{
    if (const text::Encoding encoding = encodingOf(Side::Analysis);
        encoding.kind() != text::Encoding::Kind::Windows1252)
        return decoded(bytes, encoding);
    const Tables& table = tables();
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char byte : bytes)
        *out++ = QChar(table.toCharacter[static_cast<unsigned char>(byte)]);
    return text;
}

std::string ByteCodec::toBytes(QStringView text)
{
    if (const text::Encoding encoding = encodingOf(Side::Analysis);
        encoding.kind() != text::Encoding::Kind::Windows1252)
        return encoded(text, encoding);
    return convert(text, [](char16_t, std::string&) { return false; });
}

std::string ByteCodec::toBytes(QStringView text, std::string_view lineBreak)
{
    if (const text::Encoding encoding = encodingOf(Side::Analysis);
        encoding.kind() != text::Encoding::Kind::Windows1252)
        return withLineBreaks(text, lineBreak, encoding);
    return convert(text, [lineBreak](char16_t unit, std::string& bytes) {
        if (!isLineBreak(unit))
            return false;
        bytes += lineBreak;
        return true;
    });
}

QString ByteCodec::fileNameToText(std::string_view fileName)
{
    return QFile::decodeName(QByteArray(fileName.data(), static_cast<qsizetype>(fileName.size())));
}

std::string ByteCodec::fileNameToBytes(const QString& fileName) { return QFile::encodeName(fileName).toStdString(); }

} // namespace keyloom::gui
