#pragma once

#include "core/record/OwnerRecordValue.h"
#include "core/report/OwnerListInput.h"
#include "core/report/ReportVariables.h"

#include <QHash>
#include <QStringList>

// The rules that turn one owner's values into the variables of the printed
// owner list: a value or "N/A" per row, composed values, the labels of the
// current language. The rows that show a field of the record are the field
// table's (OwnerField::print); the list's own are its headings, the
// contacts, notes and accounts read for the print, and the DHCP line.
namespace OwnerListValues {

inline constexpr const char* notAvailable = "N/A";

// labels: the texts of ExportTexts (key -> text); a missing key takes its
// Czech default.
ReportVariables variables(const OwnerListInput& input, const QHash<QString, QString>& labels);

// The texts of the controls controlNames() lists as the window shows the
// record (a choice list's shown text, its placeholder too; the build date's
// stored text), and the DHCP box.
void readRecord(const OwnerRecordValue& record, OwnerListInput& input);

// A row of the list that shows a field: its value and label variables.
struct PrintedRow {
    QString value;
    QString label;
};
// Those rows, in the field table's order.
QList<PrintedRow> fieldRows();

// The main window's controls whose texts the rows read.
QStringList controlNames();
// The owner's file suffixes whose existence the rows test.
QStringList fileSuffixes();

} // namespace OwnerListValues
