#pragma once

#include "common/Language.h"
#include "core/report/OwnerListValues.h"
#include "record/report/ReportLayout.h"

// The two layouts of the printed owner list: frReportCZ serves Czech,
// frReportDUENFR Dutch, English and French.
namespace OwnerListLayouts {

const ReportLayout& czech();
const ReportLayout& other();
const ReportLayout& forLanguage(Language language);

// A layout with the given rows of fields (OwnerListValues::fieldRows()):
// a row the layout does not place stands after the nearest row before it
// that it places, its group a row higher and what follows on the page
// lower. With no rows given, the layout as drawn.
ReportLayout build(bool czech, const QList<OwnerListValues::PrintedRow>& fieldRows);

} // namespace OwnerListLayouts
