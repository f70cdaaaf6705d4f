#include "BackupFiles.h"

#include "support/TestEnvironment.h"

#include "app/TFormExportImport.h"

#include <QFile>
#include <QRandomGenerator>
#include <QtEndian>
#include <gtest/gtest.h>
#include <zip.h>

namespace {
quint16 u16(const QByteArray& b, qsizetype at) {
    return qFromLittleEndian<quint16>(b.constData() + at);
}
quint32 u32(const QByteArray& b, qsizetype at) {
    return qFromLittleEndian<quint32>(b.constData() + at);
}
} // namespace

QList<CentralEntry> centralDirectory(const QString& archive) {
    const QByteArray bytes = readFileBytes(archive);
    const qsizetype end = bytes.lastIndexOf(QByteArray("PK\x05\x06", 4));
    if (end < 0 || end + 22 > bytes.size()) {
        ADD_FAILURE() << "no end of central directory in " << archive.toStdString();
        return {};
    }
    const int count = u16(bytes, end + 10);
    qsizetype at = u32(bytes, end + 16);
    QList<CentralEntry> entries;
    for (int i = 0; i < count && at + 46 <= bytes.size(); ++i) {
        const quint16 nameLength = u16(bytes, at + 28);
        entries.append({bytes.mid(at + 46, nameLength), u16(bytes, at + 8), u16(bytes, at + 10),
                        quint8(u16(bytes, at + 4) >> 8), u32(bytes, at + 38)});
        at += 46 + nameLength + u16(bytes, at + 30) + u16(bytes, at + 32);
    }
    return entries;
}

EntryRead readEntry(const QString& archive, const QByteArray& name, const char* password) {
    int error = 0;
    zip_t* zip = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &error);
    if (!zip)
        return {error, {}};
    EntryRead result;
    const zip_int64_t index = zip_name_locate(zip, name.constData(), ZIP_FL_ENC_RAW);
    zip_file_t* file = index < 0 ? nullptr : zip_fopen_index_encrypted(zip, zip_uint64_t(index), 0, password);
    if (!file) {
        result.error = zip_error_code_zip(zip_get_error(zip));
    } else {
        char buffer[4096];
        zip_int64_t read;
        while ((read = zip_fread(file, buffer, sizeof buffer)) > 0)
            result.content.append(buffer, read);
        if (read < 0)
            result.error = zip_error_code_zip(zip_file_get_error(file));
        zip_fclose(file);
    }
    zip_discard(zip);
    return result;
}

void craftArchive(const QString& path, const QList<CraftedEntry>& entries, const QString& password) {
    int error = 0;
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_TRUE(zip);
    const QByteArray secret = password.toUtf8();
    for (const CraftedEntry& entry : entries) {
        zip_source_t* source = zip_source_buffer(zip, entry.content.constData(), entry.content.size(), 0);
        const zip_int64_t index = zip_file_add(zip, entry.name.constData(), source, ZIP_FL_ENC_CP437);
        ASSERT_GE(index, 0) << entry.name.constData();
        zip_file_set_encryption(zip, zip_uint64_t(index), ZIP_EM_TRAD_PKWARE, secret.constData());
        zip_file_set_external_attributes(zip, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, entry.unixMode << 16);
    }
    ASSERT_EQ(zip_close(zip), 0) << zip_strerror(zip);
}

void fillFolder(const QString& folder) {
    QByteArray large(300 * 1024, Qt::Uninitialized);
    QRandomGenerator random(42);
    for (char& c : large)
        c = char(random.bounded(256));
    const QList<QPair<QString, QByteArray>> files{
        {QStringLiteral("Jan Novák_Telefon.ext"), "777 123 456"},
        {QStringLiteral("Příliš žluťoučký kůň_Poznamky.ext"), "první řádek\r\ndruhý řádek"},
        {QStringLiteral("Settings.ini"), "[Czech]\r\nChecked=1\r\n"},
        {QStringLiteral(".skryty.ext"), "hidden"},
        {QStringLiteral("prazdny.ext"), ""},
        {QStringLiteral("Podsložka/hluboko/data.bin"), large},
    };
    for (const auto& [name, bytes] : files)
        writeFileBytes(folder + name, bytes);
}

std::optional<QString> ScriptedPasswordPrompt::ask(QWidget*, const Request& request) {
    asked.append(request);
    if (answers.isEmpty()) {
        ADD_FAILURE() << "unscripted password question: " << request.text.toStdString();
        return std::nullopt;
    }
    return answers.dequeue();
}

PasswordPromptScript::PasswordPromptScript() {
    auto prompt = std::make_unique<ScriptedPasswordPrompt>();
    m_prompt = prompt.get();
    BackupPasswordPrompt::install(std::move(prompt));
}

PasswordPromptScript::~PasswordPromptScript() {
    EXPECT_TRUE(m_prompt->answers.isEmpty()) << "password answers left unused";
    BackupPasswordPrompt::install(nullptr);
}

QString backupText(const char* key) {
    for (const TextEntry& entry : TFormExportImport::texts()) {
        if (qstrcmp(entry.key, key) == 0)
            return QString::fromUtf8(entry.czech);
    }
    ADD_FAILURE() << "no text " << key;
    return {};
}
