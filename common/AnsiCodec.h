#pragma once

#include <QByteArray>
#include <QLocale>
#include <QString>

// Text of the stored files. Written as UTF-8 without a byte-order mark;
// read as UTF-16 when the bytes begin with a UTF-16 byte-order mark (little
// or big endian, as Windows editors save "Unicode"), as UTF-8 when they are
// valid UTF-8, otherwise in the Windows code page of the user's language
// (the files came from Windows): the language chosen in the program, or the
// system locale's before any choice.
namespace AnsiCodec {

// The form a file's bytes had, so that a rewrite keeps the whole file in
// one form. Code-page text is rewritten as UTF-8.
enum class Encoding { Utf8, Utf16LE, Utf16BE };

struct Decoded {
    QString text;
    Encoding encoding = Encoding::Utf8;
};

QByteArray encode(const QString& text);
// UTF-16 with its byte-order mark, or UTF-8.
QByteArray encode(const QString& text, Encoding encoding);
// For a file that Windows reads (oeminfo.ini): the ANSI code page of the
// user's language. A character the code page lacks becomes its letter
// without accents where that is plain ASCII (ř to r in code page 1252), as
// Windows' best fit does, otherwise "?".
QByteArray encodeAnsi(const QString& text);
QByteArray encodeAnsi(const QString& text, const QLocale& locale);
QString decode(const QByteArray& bytes);
QString decode(const QByteArray& bytes, const QLocale& locale);
Decoded decodeWithEncoding(const QByteArray& bytes);
Decoded decodeWithEncoding(const QByteArray& bytes, const QLocale& locale);

// "windows-1250", "windows-1251" or "windows-1252" for a language.
QByteArray ansiCodePage(QLocale::Language language);
// "IBM852", "IBM866" or "IBM850": the OEM code page used by ZIP entry names.
QByteArray oemCodePage(QLocale::Language language);
// Without a locale: the user's language, as decode() uses it.
QString decodeOem(const QByteArray& bytes);
QString decodeOem(const QByteArray& bytes, const QLocale& locale);

bool isValidUtf8(const QByteArray& bytes);

// Stands for the system locale, which decides until a language is chosen
// in the program; tests set it.
void setLocaleOverride(const QLocale* locale);

} // namespace AnsiCodec
