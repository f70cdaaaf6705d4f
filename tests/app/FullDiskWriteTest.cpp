#include "AppTest.h"

#include "common/FileMessages.h"
#include "common/IniFile.h"
#include "common/Settings.h"
#include "common/TextFile.h"
#include "core/start/StartPassword.h"
#include "support/core/FileSizeLimit.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <functional>

namespace {

// Every writer of stored files, on a disk that takes only a few bytes: the
// write fails, says so with the system's error (EFBIG, as the size limit
// that stands for the full disk gives it), and the file keeps every byte it
// held. (Qt's save file reported success here and put an empty or cut file
// in its place.)
struct FullDiskCase {
    const char* name;
    QString (*path)();
    QByteArray old;
    std::function<Status(const QString& path)> write;
};

void PrintTo(const FullDiskCase& c, std::ostream* out) {
    *out << c.name;
}

QString ownerFile() {
    return TestEnv::dataFolder() + QStringLiteral("Jan_Telefon.ext");
}

QString ownerIni() {
    return TestEnv::dataFolder() + QStringLiteral("Jan_ZakladniDeskaDetaily.ini");
}

const FullDiskCase kCases[] = {
    {"textFile", ownerFile, "777 123 456",
     [](const QString& path) {
         return TextFile::writeText(path, QStringLiteral("777 999 000, po 17. hodině"));
     }},
    {"iniSave", ownerIni, "[AGP]\r\nChecked=1\r\n",
     [](const QString& path) {
         IniFile ini(path);
         ini.setInteger(QStringLiteral("USB"), QStringLiteral("Number"), 8);
         return ini.save();
     }},
    {"iniWriteString", Settings::path, "[Hints]\r\nShowHints=1\r\n",
     [](const QString& path) {
         return IniFile::writeString(path, QStringLiteral("Hints"), QStringLiteral("ShowHints"),
                                     QStringLiteral("0"));
     }},
    {"startPassword", StartPassword::path, "pbkdf2_sha256$1$c2FsdA==$MDEyMzQ1Njc4OWFiY2RlZg==",
     [](const QString&) -> Status {
         const Result<bool> saved = StartPassword::save(QStringLiteral("nové heslo"));
         if (!saved)
             return saved.failure();
         return {};
     }},
};

class FullDiskWriteTest : public AppTest, public ::testing::WithParamInterface<FullDiskCase> {};

TEST_P(FullDiskWriteTest, FailsAndKeepsTheOldBytes) {
    const FullDiskCase& c = GetParam();
    const QString path = c.path();
    writeFileBytes(path, c.old);
    QString message;
    {
        // Fewer bytes than any of the new contents.
        FileSizeLimit fullDisk(8);
        const Status written = c.write(path);
        ASSERT_FALSE(written);
        message = written.failure().message();
    }
    EXPECT_EQ(message, FileMessages::notWritten(path, EFBIG).message());
    EXPECT_EQ(readFileBytes(path), c.old);
    EXPECT_EQ(QDir(TestEnv::dataFolder()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QFileInfo(path).fileName()})
        << "no temporary file is left behind";
    // With room again, the same write goes through.
    EXPECT_TRUE(c.write(path));
    EXPECT_NE(readFileBytes(path), c.old);
}

INSTANTIATE_TEST_SUITE_P(Writers, FullDiskWriteTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
