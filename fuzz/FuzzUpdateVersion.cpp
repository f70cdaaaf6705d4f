// The published version text on arbitrary bytes: no crash, and the verdict
// agrees with itself (a text is never newer than itself, and a newer one is
// readable both ways round).
#include "core/tools/UpdateVersion.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using UpdateVersion::Verdict;
    const QByteArray published(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const Verdict verdict = UpdateVersion::compare(QStringLiteral("3.6"), published);
    const Verdict self = UpdateVersion::compare(QString::fromLatin1(published), published);
    if (self == Verdict::Newer)
        __builtin_trap();
    // (A byte-order mark is skipped only in the published text.)
    if (verdict == Verdict::Newer && !published.startsWith("\xEF\xBB\xBF") &&
        UpdateVersion::compare(QString::fromLatin1(published), "3.6") != Verdict::NotNewer)
        __builtin_trap();
    return 0;
}
