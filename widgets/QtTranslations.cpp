/*
 * Switches Qt's own texts and formats to a language: one Qt translator, kept in a function-local
 * static and replaced on each call, and the default locale, which is passed on to windows already
 * open.
 */
#include "widgets/QtTranslations.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <QWidget>

bool installQtTranslations(Language language) {
    static QTranslator* translator = nullptr;
    if (translator) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
        translator = nullptr;
    }
    auto* next = new QTranslator;
    // The old translator is already removed before this load, so a failed load leaves Qt's texts
    // untranslated rather than in the previous language.
    if (!next->load(QStringLiteral("qtbase_") + languageCode(language),
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete next;
        return false;
    }
    QCoreApplication::installTranslator(next);
    translator = next;
    return true;
}

void useLanguageLocale(Language language) {
    QLocale::setDefault(languageLocale(language));
    // Windows made before take the new default too, unless one was given
    // a locale of its own.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->testAttribute(Qt::WA_SetLocale))
            window->unsetLocale();
    }
}
