/*
 * Maps the board details window's controls to _ZakladniDeskaDetaily.ini through one table of rows,
 * each naming an INI section, its control, its kind and its default. read() and defaults() both go
 * through valuesOf(), which walks the table in order and reads one key per row, named by
 * key(kind), with the row's default as fallback. write() walks the same table by index against the
 * given values and sets each key in place in the file's existing content. It then stages the
 * file's bytes in one DetailFile::commit, so the table's order is what ties reading, the window
 * and writing together.
 */
#include "core/details/BoardDetailsFile.h"

#include "common/IniFile.h"
#include "core/details/DetailFile.h"
#include "core/record/OwnerRecord.h"
#include "core/store/StagedFiles.h"

namespace BoardDetailsFile {

namespace {

using K = Kind;

// "PCIG" holds the PCI port choice, "PCI" the PCI slot count; the FireWire
// count is spelled "IEE1394".
const Row kRows[] = {
    {"AGP", "RBAGP", K::Check, 1, "", 0, ""},
    {"PCIG", "RBPCI", K::Check, 1, "", 0, ""},
    {"INT", "RBINT", K::Check, 1, "", 0, ""},
    {"Micro ATX", "RBMicroATX", K::Check, 1, "", 0, ""},
    {"Mini ATX", "RBMiniATX", K::Check, 0, "", 0, ""},
    {"Full ATX", "RBFullATX", K::Check, 0, "", 0, ""},
    {"BTX", "RBBTX", K::Check, 0, "", 0, ""},
    {"DTX", "RBDTX", K::Check, 0, "", 0, ""},
    {"SLI", "CBSLI", K::Check, 1, "", 0, ""},
    {"Crossfire", "CBCrossfire", K::Check, 1, "", 0, ""},
    {"SPDIF", "CBSPDIF", K::Check, 1, "", 0, ""},
    {"DualBIOS", "CBDualBIOS", K::Check, 1, "", 0, ""},
    {"Audio", "CBAudio", K::Check, 1, "", 0, ""},
    {"LAN", "CBLAN", K::Check, 1, "", 0, ""},
    {"Dual LAN", "CBDualLAN", K::Check, 0, "", 0, ""},
    {"Wi-Fi", "CBWIFI", K::Check, 0, "", 0, ""},
    {"eSATA", "CBeSATA", K::Check, 0, "", 0, ""},
    {"AGPText", "CBAGP", K::Text, 0, "AGP8x", 0, ""},
    {"PCIText", "CBPCI", K::Text, 0, "", 0, ""},
    {"PCI", "SpinEditPCI", K::Number, 0, "", 9, "PCI:"},
    {"PCI1", "SpinEditPCI1", K::Number, 0, "", 9, "PCI-E x1:"},
    {"PCI4", "SpinEditPCI4", K::Number, 0, "", 9, "PCI-E x4:"},
    {"PCI16", "SpinEditPCI16", K::Number, 0, "", 9, "PCI-E x16:"},
    {"IDE", "SpinEditIDE", K::Number, 2, "", 4, "IDE:"},
    {"FDD", "SpinEditFDD", K::Number, 1, "", 1, "FDD:"},
    {"SATA", "SpinEditSATA", K::Number, 4, "", 8, "S-ATA/S-ATA II:"},
    {"USB", "SpinEditUSB", K::Number, 6, "", 9, "USB1.1/USB2.0:"},
    {"COM", "SpinEditCOM", K::Number, 1, "", 4, "COM:"},
    {"LPT", "SpinEditLPT", K::Number, 1, "", 2, "LPT:"},
    {"IEE1394", "SpinEditIEE1394", K::Number, 1, "", 4, "IEE1394:"},
};

} // namespace

// Values::rows is indexed by this order in both valuesOf() and write(), so a row added or moved
// changes which value index belongs to which section.
std::span<const Row> rows() {
    return kRows;
}

// Every row of one kind uses the same key name inside its own section, e.g. the SATA row is the
// key Number in section SATA; the final return only serves values outside the three enumerators.
const char* key(Kind kind) {
    switch (kind) {
    case Kind::Check:
        return "Checked";
    case Kind::Text:
        return "Text";
    case Kind::Number:
        return "Number";
    }
    return "";
}

QString suffix() {
    return QStringLiteral("_ZakladniDeskaDetaily.ini");
}

namespace {

// Each Value fills only the member matching its row's kind and leaves the others at their
// defaults; e.g. the SATA row, default 4, gives number 4 when its section is missing. A Check
// default is any nonzero defaultValue, so Micro ATX (1) starts checked and Mini ATX (0) does not.
Values valuesOf(const IniFile& file) {
    Values values;
    for (const Row& row : rows()) {
        const QString section = QLatin1String(row.section);
        const QString name = QLatin1String(key(row.kind));
        Value value;
        switch (row.kind) {
        case Kind::Check:
            value.checked = file.readBool(section, name, row.defaultValue != 0);
            break;
        case Kind::Text:
            value.text = file.readString(section, name, QString::fromUtf8(row.defaultText));
            break;
        case Kind::Number:
            value.number = file.readInteger(section, name, row.defaultValue);
            break;
        }
        values.rows.push_back(value);
    }
    values.stored = file.fileExists();
    values.unreadable = file.unreadable();
    return values;
}

} // namespace

// Goes through valuesOf() like read(), with an IniFile built without a path, so the defaults come
// from the same table and not from a second list.
Values defaults() {
    return valuesOf(IniFile());
}

Values read(const QString& owner) {
    return valuesOf(IniFile(OwnerRecord::storedPath(owner, suffix())));
}

// The path is resolved before commit(), so an owner name that dataPath refuses fails without
// taking the lock or creating the folder.
Status write(const QString& owner, const Values& values) {
    const Result<QString> pathNamed = OwnerRecord::dataPath(owner, suffix());
    if (!pathNamed)
        return pathNamed.failure();
    const QString& path = *pathNamed;
    return DetailFile::commit([&](StagedFiles& staged) -> Status {
        IniFile file(path);
        // Checked inside the commit, after the lock is held, so a file that cannot be read fails
        // the OK before any key is set and nothing is staged.
        if (const Status readable = file.requireReadable(); !readable)
            return readable.failure();
        const std::span<const Row> table = rows();
        // Stops at the shorter of the table and values.rows: extra values are ignored, and rows
        // without a value keep whatever their key already holds; e.g. 20 values set only the first
        // 20 rows' keys.
        for (size_t i = 0; i < table.size() && i < values.rows.size(); ++i) {
            const Row& row = table[i];
            const Value& value = values.rows[i];
            const QString section = QLatin1String(row.section);
            const QString name = QLatin1String(key(row.kind));
            switch (row.kind) {
            case Kind::Check:
                file.setBool(section, name, value.checked);
                break;
            case Kind::Text:
                file.setString(section, name, value.text);
                break;
            case Kind::Number:
                file.setInteger(section, name, value.number);
                break;
            }
        }
        // The whole file's bytes are staged, other sections and keys included, and reach disk only
        // when the commit puts every staged file in place.
        if (const Status written = staged.write(path, file.bytes()); !written)
            return written.failure();
        return {};
    });
}

} // namespace BoardDetailsFile
