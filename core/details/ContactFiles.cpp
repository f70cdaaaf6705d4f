#include "core/details/ContactFiles.h"
#include "common/AppError.h"

#include "common/Folders.h"
#include "common/TextFile.h"
#include "core/store/StagedFiles.h"

namespace ContactFiles {

const std::array<const char*, 4>& names() {
    static const std::array<const char*, 4> files{"OsobniJmeno.ext", "OsobniTelefon.ext", "OsobniEmail.ext",
                                                  "OsobniWeb.ext"};
    return files;
}

QString path(int field) {
    return Folders::dataFolder() + QLatin1String(names().at(size_t(field)));
}

Stored read(int field) {
    return DetailFile::read(path(field));
}

void save(const std::array<std::optional<QString>, 4>& fields) {
    DetailFile::commit([&](StagedFiles& staged) {
        for (int field = 0; field < 4; ++field)
            if (const std::optional<QString>& text = fields.at(size_t(field)); text && !text->isEmpty()) {
                DetailFile::requireReplaceable(path(field));
                orThrow(staged.writeText(path(field), *text));
            }
        for (int field = 0; field < 4; ++field)
            if (const std::optional<QString>& text = fields.at(size_t(field)); text && text->isEmpty()) {
                DetailFile::requireReplaceable(path(field));
                if (TextFile::exists(path(field)))
                    staged.remove(path(field));
            }
    });
}

} // namespace ContactFiles
