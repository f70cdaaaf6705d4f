#pragma once

#include "common/TextTable.h"

// The texts of the printed owner list: the labels of section "Export",
// then the print command's message texts (section "Dialogs"). The main
// window reads them each time it is shown; none goes on a control.
namespace ExportTexts {

TextTable table();
// A text read by applyTextTable(), or its Czech default when absent.
QString text(const QHash<QString, QString>& texts, const char* key);

} // namespace ExportTexts
