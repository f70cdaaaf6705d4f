#pragma once

#include "common/FileDigest.h"
#include "common/Result.h"
#include "core/record/OwnerRecordValue.h"
#include "core/record/RecordWriter.h"

#include <QString>

// Reading an owner's field files by the reading rules, without a window:
// one existence test and one read per file, in the loading order. Opening
// an owner puts the value into the main window's controls.
namespace RecordReader {

// Each field's stored flag says whether its file exists. Text:
// MemoText, SoftwareFlag, DomainOrGroup, Address: the memo text ("\n"
// between lines); ChoiceLine: the first line; BuildDate: the text without
// trailing blanks and line breaks, with the date when it parses; "" for a
// missing file. Partner, as the window then shows it: a software box is
// checked with its file; CBDHCP is checked when neither address file
// exists; of the two network kinds the workgroup's file wins and the
// workgroup is the one without either file; CBDualCore is checked by the
// INI file, read only when _CPU.ext exists; a dependent choice's name is
// non-empty. Fails for a file that exists but cannot be read, and for an
// unsafe owner name.
Result<OwnerRecordValue> read(const QString& owner);
// The same, taking each file found among `files` (as FileDigest::read left
// it) instead of reading it again.
Result<OwnerRecordValue> read(const QString& owner, const QList<FileDigest::FileRead>& files);
// The same from files read already, where a file that cannot be read (or
// is too large for a field file) counts as no file: for the record about
// to be written over, which must not stop the write. Fails for an unsafe
// owner name alone.
Result<OwnerRecordValue> readReadable(const QString& owner, QList<FileDigest::FileRead> files);
// What reading gives for an owner without any field file; reads nothing.
OwnerRecordValue withoutFiles(const QString& owner);
// What reading gives after the write pass: the record read before it (the
// files as they were), each field by its outcome: a written one as its
// written file reads, a removed one as no file, a kept one as before.
// Reads nothing; `written` is the record as stored (RecordWriter::asStored).
OwnerRecordValue afterWrite(const OwnerRecordValue& before, const OwnerRecordValue& written,
                            const RecordWriter::Outcome& outcome);

// The owner-list file's content: the owner's name. Fails when the file is
// missing or cannot be read.
Result<QString> ownerName(const QString& ownerListPath);

} // namespace RecordReader
