#include "ByteCodec.h"

#include "shell/Application.h"
#include "text/Conversion.h"
#include "text/Detection.h"
#include "text/TypedText.h"
#include "text/Windows1252.h"

#include <QFile>

#include <array>
#include <optional>
#include <utility>

namespace keyloom::gui {

namespace {

struct Tables {
    std::array<char16_t, 256> toCharacter{};

    Tables()
    {
        for (int byte = 0; byte < 256; ++byte)
            toCharacter[byte] =
                static_cast<char16_t>(text::windows1252::codePointOfByte(static_cast<unsigned char>(byte)));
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
    return text::analysisEncoding(page, g_followedApplication->flags().unicodeWords == 1);
}

QString decoded(std::string_view bytes, const text::Encoding& encoding)
{
    const std::string utf8 = text::toUtf8(bytes, encoding);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::u16string_view unitsOf(QStringView text)
{
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

std::string typed(QStringView text, const text::Encoding& encoding,
                  std::optional<std::string_view> lineBreak = std::nullopt)
{
    text::TypedTextWriter writer(encoding);
    std::string bytes = writer.fromUtf16(unitsOf(text), lineBreak);
    g_unencodable = g_unencodable || writer.metUnencodable();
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
    return typed(text, encoding, lineBreak);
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

std::string ByteCodec::toBytes(QStringView text) { return typed(text, encodingOf(Side::Analysis)); }

std::string ByteCodec::toBytes(QStringView text, std::string_view lineBreak)
{
    return typed(text, encodingOf(Side::Analysis), lineBreak);
}

QString ByteCodec::fileNameToText(std::string_view fileName)
{
    return QFile::decodeName(QByteArray(fileName.data(), static_cast<qsizetype>(fileName.size())));
}

std::string ByteCodec::fileNameToBytes(const QString& fileName) { return QFile::encodeName(fileName).toStdString(); }

} // namespace keyloom::gui
