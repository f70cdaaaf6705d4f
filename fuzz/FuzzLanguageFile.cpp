// The language file loader on arbitrary bytes as the file beside the
// program: read within the size bound, every text found or defaulted.
#include "common/Folders.h"
#include "common/LanguageFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir folder;
    static const bool once = [] {
        Folders::setProgramFolderOverride(folder.path());
        return true;
    }();
    (void)once;
    {
        QFile file(LanguageFile::path(Language::French));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    const LanguageFile language(Language::French);
    if (!language.fileExists())
        __builtin_trap();
    const QString fallback = QStringLiteral("<none>");
    const QString other = QStringLiteral("<other>");
    for (const QString& section : language.ini().sectionNames()) {
        for (const QString& key : language.ini().sectionKeys(section)) {
            // A key that is listed is found: its value never depends on
            // the default asked for.
            if (language.text(section, key, fallback) != language.text(section, key, other))
                __builtin_trap();
        }
    }
    (void)language.text(QStringLiteral("FormStart"), QStringLiteral("TextToDo"), fallback);
    return 0;
}
