// The hardware list import's reading on arbitrary bytes: no crash, and a
// file is accepted only with the exact format tag.
#include "common/AnsiCodec.h"
#include "common/IniFile.h"
#include "core/HardwareList.h"

#include <cstddef>
#include <cstdint>

namespace {

class NullTarget : public ImportTarget {
public:
    void setText(const QString&, const QString&) override {}
    void setChecked(const QString&, bool) override {}
    void selectItem(const QString& control, int index) override {
        if (control.isEmpty() || index < 0 || index > 4)
            __builtin_trap();
    }
    void setDate(const QString&, const QDate& date) override {
        if (!date.isValid())
            __builtin_trap();
    }
    void setVisible(const QString&, bool) override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const HardwareList::Plan plan = HardwareList::planBytes(bytes);
    const IniFile ini = IniFile::fromText(AnsiCodec::decode(bytes));
    const bool tagged = ini.readString(QStringLiteral("Temp"), QStringLiteral("Temp"), QString()) ==
                        QLatin1String(HardwareList::formatTag);
    if (plan.accepted != tagged || (!plan.accepted && !plan.steps.isEmpty()))
        __builtin_trap();
    // Every row sets at most two controls.
    if (plan.steps.size() > 2 * qsizetype(HardwareList::mapping().size()))
        __builtin_trap();
    NullTarget target;
    for (const ImportStep& step : plan.steps)
        step.applyTo(target);
    return 0;
}
