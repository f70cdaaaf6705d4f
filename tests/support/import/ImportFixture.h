#pragma once

#include "core/record/HardwareList.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <span>
#include <utility>

// Hardware list files written as the detection utility writes them, and
// what an import reads from them, as text.
namespace ImportFixture {

using Values = QList<std::pair<QString, QString>>; // key -> value, in writing order

// A record per value: "[key]", "key=value", a lone-CR line (bytes 0D 0D 0A);
// a disk's interface key is a second key line of the disk's record; "Temp"
// last.
QByteArray detFile(const Values& values, const QString& tag = QStringLiteral("35429929"));
// Every value the utility writes, for a computer in a workgroup without DHCP.
Values complete();

// The detection utility's own output for a reference machine,
// tests/fixtures/hwlist/"HWList_Jan Novak.det": the text each control shows
// after an import in the add-new-owner mode.
struct GoldenRow {
    const char* section;
    const char* control;
    const char* text;
};
std::span<const GoldenRow> golden();

// The fields an import sets, in its order, one entry per value:
// "MemoSP=SP2", "CBCPU=Intel", "CBDualCore=checked"; a radio or address
// field adds its button's state after its text ("RBSkupina=checked",
// "CBDHCP=unchecked"), the build date whether it is set after the date
// ("DatePickerSestaveno=2007-03-15", "BtnNastaveniSestaveni=set").
QStringList describe(const HardwareList::Import& imported);

} // namespace ImportFixture
