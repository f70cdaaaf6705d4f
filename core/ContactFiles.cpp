#include "core/ContactFiles.h"

#include "common/Folders.h"
#include "common/TextFile.h"

namespace ContactFiles {

const std::array<const char*, 4>& names() {
    static const std::array<const char*, 4> files{"OsobniJmeno.ext", "OsobniTelefon.ext", "OsobniEmail.ext",
                                                  "OsobniWeb.ext"};
    return files;
}

QString path(int field) {
    return Folders::dataFolder() + QLatin1String(names().at(size_t(field)));
}

QString read(int field) {
    return TextFile::readText(path(field)).value_or(QString());
}

void write(int field, const QString& text) {
    TextFile::writeText(path(field), text);
}

void remove(int field) {
    TextFile::remove(path(field));
}

} // namespace ContactFiles
