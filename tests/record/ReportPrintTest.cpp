/*
 * Drives the print command end to end. OwnerListPrint::run takes the record as the window shows
 * it, asks the fake dialogs for a printer and writes a PDF, which ReportPdf reads back. The tests
 * cover a cancelled dialog, a system with no printer, an unusable owner name refused before any
 * dialog, and how OwnerListSources::gather merges the shown record with the owner's files and with
 * the data folder's personal files. They also cover the notes setting and check that printing one
 * owner after another carries nothing over. Dialog answers are queued before run is called, in the
 * order of the printouts.
 */
#include "ReportPdf.h"
#include "common/LanguageFile.h"
#include "common/Settings.h"
#include "common/TextFile.h"
#include "core/record/OwnerRecord.h"
#include "core/report/ExportTexts.h"
#include "record/report/OwnerListPrint.h"
#include "record/report/OwnerListSources.h"
#include "support/TestEnvironment.h"
#include "support/report/ReportGolden.h"
#include "widgets/TextTableApply.h"

#include <QFile>

namespace {

class ReportPrintTest : public TessaroTest {
protected:
    // Builds the report texts for a language from ExportTexts::table; no widget is passed to
    // applyTextTable.
    QHash<QString, QString> texts(Language language = Language::Czech) {
        return applyTextTable(nullptr, ExportTexts::table(), LanguageFile(language));
    }
    // The PDFs go under the test home, so a cancelled print can be checked by there being no *.pdf
    // file there.
    QString pdf(const QString& name) {
        return TestEnv::home() + QLatin1Char('/') + name + QStringLiteral(".pdf");
    }
    static QString text(const QString& pdf) {
        // NFKC folds ligature glyphs from pdftotext back into their letters, so contains() matches
        // plain text.
        return ReportPdf::layoutText(pdf).normalized(QString::NormalizationForm_KC);
    }
    // An owner file in DataFolder, CR LF between lines.
    static void ownerFile(const QString& owner, const char* suffix, const QByteArray& bytes) {
        // The bytes are written unchanged, so each caller writes its own line ends.
        writeFileBytes(OwnerRecord::dataPath(owner, QString::fromLatin1(suffix)).value(), bytes);
    }
};

// A record holding only the name still prints both pages, and the owner's name becomes the PDF
// title.
TEST_F(ReportPrintTest, PrintsTheShownOwnerTitledWithTheName) {
    const OwnerRecordValue shown = ReportGolden::record(ReportGolden::nameOnly(QStringLiteral("Jan Novák")));
    const QString out = pdf(QStringLiteral("printed"));
    dialogs().answerPrint(out);
    EXPECT_TRUE(OwnerListPrint::run(nullptr, shown, texts(), Language::Czech));
    EXPECT_EQ(dialogs().printRequests(), 1);
    EXPECT_EQ(ReportPdf::pageCount(out), 2);
    EXPECT_EQ(ReportPdf::title(out), QStringLiteral("Jan Novák"));
    EXPECT_TRUE(text(out).contains(QStringLiteral("Jan Novák")));
}

// An empty answer stands for a cancelled dialog. run then returns false, shows no message and
// writes no file.
TEST_F(ReportPrintTest, CancelledDialogPrintsNothing) {
    const OwnerRecordValue shown = ReportGolden::record(ReportGolden::nameOnly(QStringLiteral("Jan")));
    dialogs().answerPrint(QString());
    EXPECT_FALSE(OwnerListPrint::run(nullptr, shown, texts(), Language::Czech));
    EXPECT_TRUE(messages().shown().isEmpty());
    EXPECT_TRUE(QDir(TestEnv::home()).entryList({QStringLiteral("*.pdf")}).isEmpty());
}

// The warning text depends on the language, so the shown messages are cleared before each language
// is checked.
TEST_F(ReportPrintTest, WarnsWhenNoPrinterIsInstalled) {
    for (Language language : {Language::Czech, Language::English}) {
        messages().clearShown();
        const OwnerRecordValue shown = ReportGolden::record(ReportGolden::nameOnly(QStringLiteral("Jan")));
        dialogs().setHasPrinters(false);
        messages().answer(QMessageBox::Ok);
        EXPECT_FALSE(OwnerListPrint::run(nullptr, shown, texts(language), language));
        // The printer check comes before the dialog, so no print request is made.
        EXPECT_EQ(dialogs().printRequests(), 0);
        ASSERT_EQ(messages().shown().size(), 1);
        EXPECT_EQ(messages().shown()[0].icon, QMessageBox::Warning);
        EXPECT_EQ(messages().shown()[0].text,
                  language == Language::Czech
                      ? QStringLiteral("Není nainstalována žádná tiskárna. Seznam nelze vytisknout.")
                      : QStringLiteral("No printer is installed. The list cannot be printed."));
    }
}

// A path-like owner name is refused with a critical message before any print request.
TEST_F(ReportPrintTest, UnsafeOwnerNameIsRefusedBeforeTheDialog) {
    const OwnerRecordValue shown = ReportGolden::record(ReportGolden::nameOnly(QStringLiteral("../etc")));
    messages().answer(QMessageBox::Ok);
    EXPECT_FALSE(OwnerListPrint::run(nullptr, shown, texts(), Language::Czech));
    EXPECT_EQ(dialogs().printRequests(), 0);
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_EQ(messages().shown()[0].icon, QMessageBox::Critical);
}

// The print command reads the record as the window shows it and the owner's files.
TEST_F(ReportPrintTest, GathersRecordAndFiles) {
    const QString owner = QStringLiteral("Jan Novák");
    OwnerListInput golden = ReportGolden::fullRecord();
    golden.dhcpChecked = true;
    const OwnerRecordValue shown = ReportGolden::record(golden);

    // Six owner files are written, but existingFiles must name only these three; the notes,
    // accounts and password files are read into their own members.
    ownerFile(owner, "_Sestaveno.ext", "15.3.2007");
    ownerFile(owner, "_CPU.ext", "Intel\r\n");
    ownerFile(owner, "_CPUDualCore.ini", "[DualCore]\r\nChecked=1\r\n");
    ownerFile(owner, "_Poznamky.ext", "Line one\r\nLine two");
    ownerFile(owner, "_Profily.ext", "Uživatel: jan\r\n");
    ownerFile(owner, "_HlavniAdmin.ext", "heslo");
    // The personal name and web files lie directly in the data folder, not under an owner. No
    // phone file is written, so adminPhone stays empty.
    writeFileBytes(TestEnv::dataFolder() + QStringLiteral("OsobniJmeno.ext"), "Petr Svoboda\r\n");
    writeFileBytes(TestEnv::dataFolder() + QStringLiteral("OsobniWeb.ext"), "www.example.cz\r\n");
    EXPECT_TRUE(Settings::write(SettingsOption::IncludeNotes, true));

    const OwnerListInput in = OwnerListSources::gather(shown).value();
    EXPECT_EQ(in.controls.value(QStringLiteral("MemoAdresaFirmy")),
              QStringLiteral("Novák a syn s.r.o.\nDlouhá 12\nPraha 1"));
    EXPECT_EQ(in.controls.value(QStringLiteral("CBOS")), QStringLiteral("Windows XP Professional"));
    EXPECT_TRUE(in.dhcpChecked);
    EXPECT_EQ(in.existingFiles, (QSet<QString>{"_Sestaveno.ext", "_CPU.ext", "_CPUDualCore.ini"}));
    EXPECT_EQ(in.adminName, QStringLiteral("Petr Svoboda"));
    EXPECT_FALSE(in.adminPhone.has_value());
    EXPECT_EQ(in.adminWeb, QStringLiteral("www.example.cz"));
    // CR LF inside the notes reads back as \n, and the one trailing CR LF of the name and accounts
    // files is dropped.
    EXPECT_EQ(in.notes, QStringLiteral("Line one\nLine two"));
    EXPECT_TRUE(in.includeNotes);
    EXPECT_EQ(in.accounts, QStringLiteral("Uživatel: jan"));
    EXPECT_EQ(in.mainAdminPassword, QStringLiteral("heslo"));

    const QString out = pdf(QStringLiteral("gathered"));
    dialogs().answerPrint(out);
    ASSERT_TRUE(OwnerListPrint::run(nullptr, shown, texts(), Language::Czech));
    const QString printed = text(out);
    // The CPU file's text and the checked dual-core ini print as one value, and the DHCP sentence
    // prints because dhcpChecked was set.
    EXPECT_TRUE(printed.contains(QStringLiteral("Intel Dual Core")));
    EXPECT_TRUE(printed.contains(QStringLiteral("Line one")));
    EXPECT_TRUE(printed.contains(QStringLiteral("Síťové informace přidělovány DHCP serverem.")));
}

// includeNotes needs both the setting and a notes file. The first read has the file but no
// setting, and the second has the setting but no file.
TEST_F(ReportPrintTest, NotesFollowTheSetting) {
    const QString owner = QStringLiteral("Eva");
    ownerFile(owner, "_Poznamky.ext", "Poznámka");
    OwnerListInput in;
    ASSERT_TRUE(OwnerListSources::readFiles(owner, in));
    EXPECT_FALSE(in.includeNotes); // no Settings.ini: off

    EXPECT_TRUE(Settings::write(SettingsOption::IncludeNotes, true));
    QFile::remove(OwnerRecord::dataPath(owner, QStringLiteral("_Poznamky.ext")).value());
    OwnerListInput none;
    ASSERT_TRUE(OwnerListSources::readFiles(owner, none));
    EXPECT_FALSE(none.notes.has_value());
    EXPECT_FALSE(none.includeNotes);
}

// Printing owner A and then owner B leaves nothing of A on B's printout.
TEST_F(ReportPrintTest, NothingOfTheOwnerBeforeRemains) {
    OwnerListInput a = ReportGolden::nameOnly(QStringLiteral("Anna"));
    a.controls.insert(QStringLiteral("CBOS"), QStringLiteral("Windows Vista Business"));
    a.controls.insert(QStringLiteral("Memo1"), QStringLiteral("1.2.2008"));
    ownerFile(QStringLiteral("Anna"), "_Sestaveno.ext", "1.2.2008");
    ownerFile(QStringLiteral("Anna"), "_Poznamky.ext", "Anna's notes");
    EXPECT_TRUE(Settings::write(SettingsOption::IncludeNotes, true));
    const OwnerRecordValue shownA = ReportGolden::record(a);
    const OwnerRecordValue shownB = ReportGolden::record(ReportGolden::nameOnly(QStringLiteral("Bohdan")));

    const QString outA = pdf(QStringLiteral("a")), outB = pdf(QStringLiteral("b"));
    dialogs().answerPrint(outA);
    dialogs().answerPrint(outB);
    // Both prints run in one process, so anything the print command kept between runs would show
    // A's values on B's printout.
    ASSERT_TRUE(OwnerListPrint::run(nullptr, shownA, texts(), Language::Czech));
    ASSERT_TRUE(OwnerListPrint::run(nullptr, shownB, texts(), Language::Czech));
    const QString printedA = text(outA), printedB = text(outB);
    for (const char* value : {"Windows Vista Business", "1.2.2008", "Anna's notes"}) {
        EXPECT_TRUE(printedA.contains(QString::fromUtf8(value))) << value;
        EXPECT_FALSE(printedB.contains(QString::fromUtf8(value))) << value;
    }
    // Counting N/A also proves that no row of B was filled from A's controls or files.
    EXPECT_EQ(printedB.count(QStringLiteral("N/A")), ReportGolden::valueRows() - 1); // all but the name
}

} // namespace
