/*
 * Builds the oeminfo.ini text from the manufacturer, the model and the support lines, encodes it
 * for Windows, and names where the file goes in the documents folder.
 */
#include "core/tools/OemInfoFile.h"

#include "common/AnsiCodec.h"
#include "common/Folders.h"
#include "common/TextFile.h"

namespace {

QString oneLine(QString value) {
    // CR and LF are each replaced one for one, so a CR LF pair becomes two blanks and the value
    // keeps its length.
    for (QChar& c : value)
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QLatin1Char(' ');
    return value;
}

} // namespace

namespace OemInfoFile {

QString path() {
    return Folders::documentsFolder() + QStringLiteral("oeminfo.ini");
}

QString text(const QString& manufacturer, const QString& model, const QString& supportLines) {
    return QStringLiteral("[General]\r\n") + QStringLiteral("Manufacturer=") + oneLine(manufacturer) +
           QStringLiteral("\r\n") + QStringLiteral("Model=") + oneLine(model) + QStringLiteral("\r\n") +
           QStringLiteral("\r\r\n") + QStringLiteral("[Support Information]\r\n") +
           TextFile::linesWithCrLf(TextFile::splitLines(supportLines));
}

QByteArray bytes(const QString& manufacturer, const QString& model, const QString& supportLines) {
    // The whole text, CR LF line ends included, is built first and only then encoded, so no part
    // of it is left in another encoding.
    return AnsiCodec::encodeAnsi(text(manufacturer, model, supportLines));
}

} // namespace OemInfoFile
