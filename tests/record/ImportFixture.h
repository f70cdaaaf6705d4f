#pragma once

#include "record/import/ImportTarget.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

// Hardware list files written as the detection utility writes them, and a
// target that records what an import does.
namespace ImportFixture {

using Values = QList<std::pair<QString, QString>>; // key -> value, in writing order

// "[section]", "key=value", a lone-CR line per value (bytes 0D 0D 0A); a
// disk's interface key under its own copy of the disk's section; "Temp" last.
QByteArray detFile(const Values& values, const QString& tag = QStringLiteral("35429929"));
// Every value the utility writes, for a computer in a workgroup without DHCP.
Values complete();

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
