#pragma once

#include "core/OwnerListInput.h"
#include "core/OwnerRecordValue.h"

// A complete owner record as the print command gathers it, and one that
// holds nothing but the owner's name.
namespace ReportGolden {
OwnerListInput fullRecord();
OwnerListInput nameOnly(const QString& owner);
// The record as a window showing the input's texts would give it: each
// control's text (a choice list's as its shown text), the DHCP box as
// dhcpChecked.
OwnerRecordValue record(const OwnerListInput& input);
} // namespace ReportGolden
