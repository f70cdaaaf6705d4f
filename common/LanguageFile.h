#pragma once

#include "common/IniFile.h"
#include "common/Language.h"

// One language file in ProgramFolder, read without testing that it exists:
// a missing file, section or key yields the built-in Czech default, a key
// present with an empty value yields "". A file larger than
// BoundedFile::kMaxIniSize is not read: the user is told once and the
// defaults apply.
class LanguageFile {
public:
    explicit LanguageFile(Language language);
    // The file of the current language.
    static LanguageFile current();

    Language language() const { return m_language; }
    bool fileExists() const { return m_exists; }
    QString text(const QString& section, const QString& key, const QString& czechDefault) const;
    const IniFile& ini() const { return m_ini; }

    static QString path(Language language);

private:
    Language m_language;
    bool m_exists = false;
    IniFile m_ini;
};
