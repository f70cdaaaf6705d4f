#pragma once

#include <QFile>
#include <QStringList>
#include <benchmark/benchmark.h>

// The floor every record benchmark is measured against: open and read each
// file whole, nothing else.
inline void readFilesRaw(const QStringList& paths) {
    for (const QString& path : paths) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            QByteArray bytes = file.readAll();
            benchmark::DoNotOptimize(bytes);
        }
    }
}
