#include "common/LanguageFile.h"

#include "common/Folders.h"

QString LanguageFile::path(Language language) {
    return Folders::programFolder() + languageFileName(language);
}

LanguageFile::LanguageFile(Language language) : m_language(language), m_ini(path(language)) {}

LanguageFile LanguageFile::current() {
    return LanguageFile(currentLanguage());
}

QString LanguageFile::text(const QString& section, const QString& key, const QString& czechDefault) const {
    return m_ini.readString(section, key, czechDefault);
}
