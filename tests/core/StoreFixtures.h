#pragma once

// What the tests of the record's writers share: a record with every field
// written, and what can stand in a file's place.
#include "core/record/OwnerFields.h"
#include "core/record/OwnerRecordValue.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>
#include <sys/stat.h>

// Every field written with text (its file holds text alone or with a line
// break), the build date 5.3.2007, the domain radio off.
inline OwnerRecordValue everyFieldWritten(const QString& owner, const QString& text) {
    OwnerRecordValue record;
    record.owner = owner;
    for (const OwnerField& field : OwnerFields::fields()) {
        FieldValue& value = record[field];
        value.text = text;
        value.partner = field.kind != FieldKind::AddressFlag;
        if (field.kind == FieldKind::BuildDate)
            value.date = QDate(2007, 3, 5);
    }
    record.field(QStringLiteral("MemoDomena")).partner = false;
    return record;
}

// What stands in a file's place instead of a regular file.
struct Intruder {
    const char* name;
    void (*make)(const QString& path);
};

inline const Intruder kIntruders[] = {
    {"namedPipe",
     [](const QString& path) { ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0644), 0); }},
    {"folder", [](const QString& path) { ASSERT_TRUE(QDir().mkpath(path)); }},
    // Reads without end.
    {"linkToDevice",
     [](const QString& path) { ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path)); }},
};

// Puts the intruder where path's file is.
inline void putInPlace(const Intruder& intruder, const QString& path) {
    QFile::remove(path);
    intruder.make(path);
}
