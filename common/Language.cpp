#include "common/Language.h"

namespace {
Language g_current = Language::Czech;
}

QString languageName(Language language) {
    switch (language) {
    case Language::Czech:
        return QStringLiteral("Czech");
    case Language::Dutch:
        return QStringLiteral("Dutch");
    case Language::English:
        return QStringLiteral("English");
    case Language::French:
        return QStringLiteral("French");
    }
    return QString();
}

QString languageFileName(Language language) {
    return languageName(language) + QStringLiteral(".ini");
}

QString languageCode(Language language) {
    switch (language) {
    case Language::Czech:
        return QStringLiteral("cs");
    case Language::Dutch:
        return QStringLiteral("nl");
    case Language::English:
        return QStringLiteral("en");
    case Language::French:
        return QStringLiteral("fr");
    }
    return QString();
}

Language currentLanguage() {
    return g_current;
}
void setCurrentLanguage(Language language) {
    g_current = language;
}
