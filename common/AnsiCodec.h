#pragma once

#include <QByteArray>
#include <QLocale>
#include <QString>

// Text of the stored files. Written as UTF-8 without a byte-order mark;
// read as UTF-8 when the bytes are valid UTF-8, otherwise in the Windows
// code page of the user's language (the files came from Windows).
namespace AnsiCodec {

QByteArray encode(const QString& text);
QString decode(const QByteArray& bytes);
QString decode(const QByteArray& bytes, const QLocale& locale);

// "windows-1250", "windows-1251" or "windows-1252" for a language.
QByteArray ansiCodePage(QLocale::Language language);
// "IBM852", "IBM866" or "IBM850": the OEM code page used by ZIP entry names.
QByteArray oemCodePage(QLocale::Language language);
// Without a locale: the user's language, as decode() uses it.
QString decodeOem(const QByteArray& bytes);
QString decodeOem(const QByteArray& bytes, const QLocale& locale);

bool isValidUtf8(const QByteArray& bytes);

// The language used for legacy code pages; tests set it.
void setLocaleOverride(const QLocale* locale);

} // namespace AnsiCodec
