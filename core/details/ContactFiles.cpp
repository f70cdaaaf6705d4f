/*
 * Reads and saves the four contact fields, one file per field in the data folder, indexed 0 to 3
 * in the order of names(); save() stages every change inside one DetailFile::commit.
 */
#include "core/details/ContactFiles.h"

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
    // at() throws std::out_of_range for a field outside 0 to 3.
    return Folders::dataFolder() + QLatin1String(names().at(size_t(field)));
}

Stored read(int field) {
    return DetailFile::read(path(field));
}

Status save(const std::array<std::optional<QString>, 4>& fields) {
    return DetailFile::commit([&](StagedFiles& staged) -> Status {
        // The writes first, then the deletions.
        for (const bool writing : {true, false})
            for (int field = 0; field < 4; ++field) {
                // A nullopt leaves its field alone; the writing pass skips empty texts and the
                // deleting pass skips non-empty ones, so each given field is handled in exactly
                // one pass.
                const std::optional<QString>& text = fields.at(size_t(field));
                if (!text || text->isEmpty() == writing)
                    continue;
                if (const Status replaceable = DetailFile::requireReplaceable(path(field)); !replaceable)
                    return replaceable.failure();
                if (writing) {
                    if (const Status written = staged.writeText(path(field), *text); !written)
                        return written.failure();
                } else if (TextFile::exists(path(field))) {
                    // A deletion staged after writes still fails the whole OK if a later field is
                    // unreadable, since nothing is in place before the commit.
                    staged.remove(path(field));
                }
            }
        return {};
    });
}

} // namespace ContactFiles
