#pragma once

#include "common/Language.h"
#include "record/report/ReportLayout.h"

// The two layouts of the printed owner list: frReportCZ serves Czech,
// frReportDUENFR Dutch, English and French.
namespace OwnerListLayouts {

const ReportLayout& czech();
const ReportLayout& other();
const ReportLayout& forLanguage(Language language);

} // namespace OwnerListLayouts
