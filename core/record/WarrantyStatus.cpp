/*
 * Classifies a warranty by comparing today and its end date as sortable texts: later means
 * Expired, earlier Valid, equal LastDay.
 */
#include "core/record/WarrantyStatus.h"

#include "common/DateForm.h"

WarrantyStatus warrantyStatus(const QDate& today, const QDate& endDate) {
    const int order =
        QString::compare(DateForm::sortable(today), DateForm::sortable(endDate), Qt::CaseSensitive);
    if (order > 0)
        return WarrantyStatus::Expired;
    if (order < 0)
        return WarrantyStatus::Valid;
    return WarrantyStatus::LastDay;
}
