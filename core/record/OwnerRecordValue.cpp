#include "core/record/OwnerRecordValue.h"

namespace {

const OwnerField& byControl(const QString& control) {
    const OwnerField* field = OwnerFields::byControl(control);
    if (!field) {
        // A name outside the table is a fault of the caller's code.
        qFatal("No record field held by %s", qPrintable(control));
    }
    return *field;
}

} // namespace

FieldValue& OwnerRecordValue::field(const QString& control) {
    return (*this)[byControl(control)];
}

const FieldValue& OwnerRecordValue::field(const QString& control) const {
    return (*this)[byControl(control)];
}
