#pragma once

#include "core/ImportTarget.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <span>
#include <utility>

// Hardware list files written as the detection utility writes them, and a
// target that records what an import does.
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

class RecordingTarget : public ImportTarget {
public:
    void setText(const QString& control, const QString& text) override;
    void setChecked(const QString& control, bool checked) override;
    void selectItem(const QString& control, int index) override;
    void setDate(const QString& control, const QDate& date) override;
    void setVisible(const QString& control, bool visible) override;

    QStringList calls; // "setText MemoSP=SP2", "setChecked CBDHCP=0" ...
};

} // namespace ImportFixture
