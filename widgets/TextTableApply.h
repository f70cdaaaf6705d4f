#pragma once

#include "common/TextTable.h"

#include <QHash>
#include <QString>

class QWidget;

// Reads every entry from the language file and applies it under root.
// Returns every text read, keyed by the entry's key (last entry wins when a
// key stands twice); handlers read message texts from it.
QHash<QString, QString> applyTextTable(QWidget* root, TextTable table, const LanguageFile& file);

// Sets one property of one object (QWidget or QAction) found under root.
void applyText(QWidget* root, const QString& control, TextProperty property, const QString& text);
// The same on the object itself; nothing for nullptr.
void applyTextTo(QObject* object, TextProperty property, const QString& text);
