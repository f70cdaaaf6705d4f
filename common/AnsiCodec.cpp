/*
 * Reads and writes the text of stored files. decodeWithEncoding tries three readings in turn:
 * UTF-16 after a byte-order mark, then UTF-8 with any UTF-8 mark removed, then the Windows code
 * page chosen from the language's script group. The encoders write UTF-8, or UTF-16 with its mark,
 * or the ANSI code page with a fallback for each character. The locale used without an explicit
 * one comes from the language chosen in the program, then from the override kept in g_locale, then
 * from the system locale.
 */
#include "common/AnsiCodec.h"

#include "common/Language.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <optional>

namespace {
// Set and cleared only by setLocaleOverride; userLocale reads it only while no language has been
// chosen in the program.
std::optional<QLocale> g_locale;

enum class Script { Central, Cyrillic, Western };

// ansiCodePage and oemCodePage both pick their code page through this grouping, so a language gets
// its ANSI and OEM code pages from the same group; any language not listed falls to Western.
Script scriptOf(QLocale::Language language) {
    switch (language) {
    case QLocale::Czech:
    case QLocale::Slovak:
    case QLocale::Polish:
    case QLocale::Hungarian:
    case QLocale::Slovenian:
    case QLocale::Croatian:
    case QLocale::Romanian:
    case QLocale::Bosnian:
    case QLocale::Albanian:
        return Script::Central;
    case QLocale::Russian:
    case QLocale::Ukrainian:
    case QLocale::Belarusian:
    case QLocale::Bulgarian:
    case QLocale::Serbian:
    case QLocale::Macedonian:
    case QLocale::Kazakh:
    case QLocale::Kyrgyz:
    case QLocale::Mongolian:
    case QLocale::Tatar:
        return Script::Cyrillic;
    default:
        return Script::Western;
    }
}

QString decodeWith(const QByteArray& codePage, const QByteArray& bytes) {
    // ANSI and OEM decoding both go through this function; only the name of the code page differs.
    QStringDecoder decoder(codePage.constData());
    if (!decoder.isValid())
        return QString::fromLatin1(bytes); // no ICU: keep the bytes visible
    return decoder.decode(bytes);
}

// Text behind a UTF-16 byte-order mark. An odd count of bytes is no UTF-16
// text and is left to the other rules: such a start is then two code-page
// characters.
std::optional<AnsiCodec::Decoded> decodeUtf16(const QByteArray& bytes) {
    using AnsiCodec::Encoding;
    Encoding encoding;
    if (bytes.startsWith("\xFF\xFE"))
        encoding = Encoding::Utf16LE;
    else if (bytes.startsWith("\xFE\xFF"))
        encoding = Encoding::Utf16BE;
    else
        return std::nullopt;
    // For example, the three bytes "\xFF\xFE\x41" give nullopt here and are tried as UTF-8 next.
    if (bytes.size() % 2 != 0)
        return std::nullopt;
    // The mark is taken off here; a second one would be text.
    QStringDecoder decoder(encoding == Encoding::Utf16LE ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    const QString text = decoder.decode(QByteArrayView(bytes).sliced(2));
    // A broken surrogate sets the error; the bytes then go on to the UTF-8 and code-page rules
    // instead of giving damaged text.
    if (decoder.hasError())
        return std::nullopt;
    return AnsiCodec::Decoded{text, encoding};
}

QLocale userLocale() {
    // A chosen language wins over both the override and the system locale.
    if (languageChosen())
        return QLocale(localeLanguage(currentLanguage()));
    return g_locale ? *g_locale : QLocale::system();
}

// One character in a code page, if the code page has it: its bytes read
// back as the same character (a converter may substitute silently).
std::optional<QByteArray> encodeExactly(const QByteArray& codePage, const QString& character) {
    QStringEncoder encoder(codePage.constData(), QStringEncoder::Flag::Stateless);
    const QByteArray bytes = encoder.encode(character);
    // A converter that drops the character gives no bytes, which counts as missing just like an
    // error.
    if (encoder.hasError() || bytes.isEmpty())
        return std::nullopt;
    QStringDecoder decoder(codePage.constData(), QStringDecoder::Flag::Stateless);
    // The round trip catches a converter that put in a replacement byte without reporting an
    // error.
    if (decoder.decode(bytes) != character)
        return std::nullopt;
    return bytes;
}
} // namespace

namespace AnsiCodec {

QByteArray encode(const QString& text) {
    return text.toUtf8();
}

QByteArray encode(const QString& text, Encoding encoding) {
    if (encoding == Encoding::Utf8)
        return encode(text);
    QStringEncoder encoder(encoding == Encoding::Utf16LE ? QStringEncoder::Utf16LE : QStringEncoder::Utf16BE,
                           QStringEncoder::Flag::WriteBom);
    return encoder.encode(text);
}

QByteArray encodeAnsi(const QString& text) {
    return encodeAnsi(text, userLocale());
}

QByteArray encodeAnsi(const QString& text, const QLocale& locale) {
    const QByteArray codePage = ansiCodePage(locale.language());
    // Without the converter, the whole text goes through toLatin1 and the best fit below is
    // skipped.
    if (!QStringEncoder(codePage.constData()).isValid())
        return text.toLatin1();
    QByteArray bytes;
    for (int i = 0; i < text.size();) {
        // A surrogate pair is taken as one character so that a character beyond the BMP is encoded
        // whole; a high surrogate at the very end is taken alone.
        const int length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, length);
        i += length;
        if (const auto exact = encodeExactly(codePage, character)) {
            bytes += *exact;
            continue;
        }
        // Best fit: the letter without its accents, when that is one the
        // code page has (a lone base letter, as Windows maps ř to r).
        const QString decomposed = character.normalized(QString::NormalizationForm_D);
        // For example, ř decomposes into r and a combining caron; r is ASCII and exists in
        // windows-1252, so it is written as "r". A character with no decomposition gives "?".
        const auto base = decomposed.size() > 1 && decomposed.at(0).unicode() < 0x80
                              ? encodeExactly(codePage, decomposed.left(1))
                              : std::nullopt;
        bytes += base ? *base : QByteArray("?");
    }
    return bytes;
}

bool isValidUtf8(const QByteArray& bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = decoder.decode(bytes); // decoding is lazy: convert to run it
    Q_UNUSED(decoded);
    return !decoder.hasError();
}

QString decode(const QByteArray& bytes) {
    return decode(bytes, userLocale());
}

QString decode(const QByteArray& bytes, const QLocale& locale) {
    return decodeWithEncoding(bytes, locale).text;
}

Decoded decodeWithEncoding(const QByteArray& bytes) {
    return decodeWithEncoding(bytes, userLocale());
}

Decoded decodeWithEncoding(const QByteArray& bytes, const QLocale& locale) {
    if (const auto utf16 = decodeUtf16(bytes))
        return *utf16;
    QByteArray body = bytes;
    // The UTF-8 mark is not recorded: the result reports Utf8, and encode writes UTF-8 without a
    // mark.
    if (body.startsWith("\xEF\xBB\xBF"))
        body.remove(0, 3);
    if (isValidUtf8(body))
        return {QString::fromUtf8(body), Encoding::Utf8};
    return {decodeWith(ansiCodePage(locale.language()), body), Encoding::Utf8};
}

QByteArray ansiCodePage(QLocale::Language language) {
    switch (scriptOf(language)) {
    case Script::Central:
        return "windows-1250";
    case Script::Cyrillic:
        return "windows-1251";
    default:
        return "windows-1252";
    }
}

QByteArray oemCodePage(QLocale::Language language) {
    switch (scriptOf(language)) {
    case Script::Central:
        return "IBM852";
    case Script::Cyrillic:
        return "IBM866";
    default:
        return "IBM850";
    }
}

QString decodeOem(const QByteArray& bytes) {
    return decodeOem(bytes, userLocale());
}

QString decodeOem(const QByteArray& bytes, const QLocale& locale) {
    return decodeWith(oemCodePage(locale.language()), bytes);
}

void setLocaleOverride(const QLocale* locale) {
    // A null pointer clears the override, so userLocale falls back to the system locale.
    if (locale)
        g_locale = *locale;
    else
        g_locale.reset();
}

} // namespace AnsiCodec
