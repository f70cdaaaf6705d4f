#pragma once

#include "core/record/OwnerRecordValue.h"
#include "core/report/OwnerListInput.h"
#include "core/report/ReportVariables.h"

#include <QHash>
#include <QStringList>

// The rules that turn one owner's values into the 143 variables of the
// printed owner list: a value or "N/A" per row, composed values, the
// labels of the current language.
namespace OwnerListValues {

inline constexpr const char* notAvailable = "N/A";

// labels: the texts of ExportTexts (key -> text); a missing key takes its
// Czech default.
ReportVariables variables(const OwnerListInput& input, const QHash<QString, QString>& labels);

// The texts of the controls controlNames() lists as the window shows the
// record (a choice list's shown text, its placeholder too; the build date's
// stored text), and the DHCP box.
void readRecord(const OwnerRecordValue& record, OwnerListInput& input);

// The main window's controls whose texts the rows read.
QStringList controlNames();
// The owner's file suffixes whose existence the rows test.
QStringList fileSuffixes();

} // namespace OwnerListValues
