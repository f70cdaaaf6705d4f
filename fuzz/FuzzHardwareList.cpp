// The hardware list import's reading on arbitrary bytes: no crash, a file
// is accepted only with the exact format tag, and what it sets stays within
// what the window can take.
#include "common/AnsiCodec.h"
#include "common/IniFile.h"
#include "core/record/HardwareList.h"

#include <cstddef>
#include <cstdint>

namespace {

bool oneOf(const QString& text, std::initializer_list<const char*> items) {
    for (const char* item : items)
        if (text == QLatin1String(item))
            return true;
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const HardwareList::Import imported = HardwareList::readBytes(bytes);
    const IniFile ini = IniFile::fromText(AnsiCodec::decode(bytes));
    const bool tagged = ini.readString(QStringLiteral("Temp"), QStringLiteral("Temp"), QString()) ==
                        QLatin1String(HardwareList::formatTag);
    if (imported.accepted != tagged || (!imported.accepted && !(imported == HardwareList::Import{})))
        __builtin_trap();
    // At most the fields the mapping names.
    if (imported.fields().size() > HardwareList::mapping().size())
        __builtin_trap();
    for (const OwnerField* field : imported.fields()) {
        const FieldValue& value = imported.record[*field];
        if (field->kind == FieldKind::BuildDate && !(value.partner && value.date.isValid()))
            __builtin_trap();
        if (QLatin1String(field->control) == QLatin1String("CBCPU") && !oneOf(value.text, {"AMD", "Intel"}))
            __builtin_trap();
        if (field->kind == FieldKind::DependentChoice && !oneOf(value.text, {"IDE", "SCSI", "USB"}))
            __builtin_trap();
    }
    return 0;
}
