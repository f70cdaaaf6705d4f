/*
 * Maps each of the four contact fields, by its index 0 to 3, to a file in the data folder and
 * reads, writes or removes that file through TextFile. Reading reports whether text was found, or
 * whether something is there that could not be read.
 */
#include "core/ContactFiles.h"

#include "common/Folders.h"
#include "common/TextFile.h"

#include <QFileInfo>

namespace ContactFiles {

const std::array<const char*, 4>& names() {
    static const std::array<const char*, 4> files{"OsobniJmeno.ext", "OsobniTelefon.ext", "OsobniEmail.ext",
                                                  "OsobniWeb.ext"};
    return files;
}

QString path(int field) {
    // names().at() throws std::out_of_range for a field outside 0 to 3.
    return Folders::dataFolder() + QLatin1String(names().at(size_t(field)));
}

Stored read(int field) {
    Stored stored;
    const QString file = path(field);
    if (const std::optional<QString> text = TextFile::readText(file)) {
        stored.text = *text;
        stored.present = true;
    } else {
        // A dangling link holds nothing to lose; anything else that is
        // there does.
        stored.unreadable = QFileInfo::exists(file);
    }
    return stored;
}

void write(int field, const QString& text) {
    TextFile::writeText(path(field), text);
}

void remove(int field) {
    TextFile::remove(path(field));
}

} // namespace ContactFiles
