#include "common/Language.h"

namespace {
Language g_current = Language::Czech;
bool g_chosen = false;
} // namespace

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
    g_chosen = true;
}

bool languageChosen() {
    return g_chosen;
}

void forgetChosenLanguage() {
    g_current = Language::Czech;
    g_chosen = false;
}

QLocale::Language localeLanguage(Language language) {
    switch (language) {
    case Language::Czech:
        return QLocale::Czech;
    case Language::Dutch:
        return QLocale::Dutch;
    case Language::English:
        return QLocale::English;
    case Language::French:
        return QLocale::French;
    }
    return QLocale::Czech;
}

QLocale languageLocale(Language language) {
    return QLocale(localeLanguage(language));
}
