#pragma once

#include <QString>
#include <optional>

// The rules that turn detected raw values into the texts shown and written.
namespace detect::ValueRules {

// A whole decimal number (optional sign); nothing else.
std::optional<qint64> parseInteger(const QString& text);

// Size and caption of a disk: the size in bytes below 10 GB, else its class.
QString diskSizeText(qint64 bytes, const QString& caption);
// A memory module's class: "32MB" ... "2GB", "4GB", ...; empty below 32 MB.
QString memorySizeClass(qint64 bytes);
// A memory size that is no module's, as it is: whole GB (of 1024 MB) where
// it is one ("24GB"), else MB ("1536MB", to the nearest); empty for none.
QString memorySizeText(qint64 bytes);
// MHz as GHz text: 2400 gives "2.400", 2000 "2.0", 3066 "3.066".
// Empty when the text is no number.
QString cpuFrequencyText(const QString& megahertz);
// "AMD", "Intel" or the first three letters in capitals.
QString cpuMakerText(const QString& processorName);
// The text between the first and second run of four or more "_".
QString driveFirmware(const QString& deviceId);
// A CIM date-time as DD.MM.YYYY, taken character by character.
QString installDateText(const QString& cimDateTime);
// Leading blanks and control characters removed.
QString trimLeadingBlanks(const QString& text);
// The owner text made fit for a file name: path separators and control
// characters become "_".
QString fileNamePart(const QString& owner);

} // namespace detect::ValueRules
