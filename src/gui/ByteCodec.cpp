#include "ByteCodec.h"

#include "words/CodePage.h"

#include <QFile>

#include <array>
#include <cstdint>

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
            const auto character = static_cast<char16_t>(words::codePointOfByte(static_cast<unsigned char>(byte)));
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

QString ByteCodec::toText(std::string_view bytes)
{
    const Tables& table = tables();
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char byte : bytes)
        *out++ = QChar(table.toCharacter[static_cast<unsigned char>(byte)]);
    return text;
}

std::string ByteCodec::toBytes(QStringView text)
{
    return convert(text, [](char16_t, std::string&) { return false; });
}

std::string ByteCodec::toBytes(QStringView text, std::string_view lineBreak)
{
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
