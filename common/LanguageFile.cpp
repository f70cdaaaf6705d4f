#include "common/LanguageFile.h"

#include "common/BoundedFile.h"
#include "common/Folders.h"

QString LanguageFile::path(Language language) {
    return Folders::programFolder() + languageFileName(language);
}

LanguageFile::LanguageFile(Language language) : m_language(language) {
    const QString file = path(language);
    const Result<QByteArray> read = BoundedFile::read(file);
    if (read) {
        m_exists = true;
        m_ini = IniFile::fromBytes(*read);
    } else if (BoundedFile::isTooLarge(read.failure())) {
        // Present but refused: every text keeps its built-in default.
        m_exists = true;
        BoundedFile::reportTooLarge(file, BoundedFile::stamp(file));
    }
    // Missing or unreadable: no message, as for a missing file; the
    // built-in texts apply.
}

LanguageFile LanguageFile::current() {
    return LanguageFile(currentLanguage());
}

QString LanguageFile::text(const QString& section, const QString& key, const QString& czechDefault) const {
    return m_ini.readString(section, key, czechDefault);
}
