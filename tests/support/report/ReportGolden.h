#pragma once

#include "core/record/OwnerRecordValue.h"
#include "core/report/OwnerListInput.h"

// A complete owner record as the print command gathers it, and one that
// holds nothing but the owner's name.
namespace ReportGolden {
OwnerListInput fullRecord();
OwnerListInput nameOnly(const QString& owner);
// The rows of the list with a value: the field table's rows and the seven
// of the files read for the print (four contacts, notes, accounts and the
// main administrator's password).
int valueRows();
// The record as a window showing the input's texts would give it: each
// control's text (a choice list's as its shown text), the DHCP box as
// dhcpChecked.
OwnerRecordValue record(const OwnerListInput& input);
// One of OwnerListValues::controlNames() showing the text in the window the
// record is gathered from: the field's text, a choice list's shown text too;
// Memo1 is the build date's stored text.
void setShown(OwnerRecordValue& record, const QString& control, const QString& text);
// The DHCP box checked or not.
void setDhcp(OwnerRecordValue& record, bool checked);
} // namespace ReportGolden
