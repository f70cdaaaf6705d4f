#pragma once

#include "core/record/RecordWriter.h"

#include <QString>
#include <QStringList>

class TFormHlavni;

// The main window's side of the record: gathers the record value from its
// controls in one place, and runs the write pass on it: the value staged
// by RecordWriter in the field table's order, put in place all together,
// and only then followed on the controls (the upper-cased memo, the list
// narrowed to the stored item, a memo cleared with its file, the build
// date shown). A write that fails fails before anything is in place; the
// controls then keep what was typed.
namespace RecordSave {

// The record as the controls hold it now, under the name in MemoMajitel:
// memo texts as typed, the chosen items ("" for none or the placeholder,
// which is flagged), the boxes and buttons, the build date while one is set.
OwnerRecordValue gather(const TFormHlavni& window);

// Rows firstStep..lastStep (1 is the owner-list file) from the window, to
// be written for owner; show() follows them on the controls once written.
struct Pass {
    OwnerRecordValue record; // as stored: the upper-cased fields upper-cased
    RecordWriter::Outcome done;
    int firstStep;
    int lastStep;
};
// The record as it is to be stored (RecordWriter::asStored decides the
// texts), nothing staged yet (done all Kept).
Pass prepare(const TFormHlavni& window, const QString& owner, int firstStep = 1,
             int lastStep = OwnerFields::FieldCount);
void show(TFormHlavni& window, const Pass& pass);

// The whole record written through the owner store (under the writer
// lock), then show(); the owner's data-folder files of alsoRemoved
// (suffixes) go in the same step. Returns the pass as written.
Result<Pass> writePass(TFormHlavni& window, const QString& owner, const QStringList& alsoRemoved = {});

} // namespace RecordSave
