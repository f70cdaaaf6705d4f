// The printed owner list's values, from the record as the main window gives
// it and what the owner's and the user's files add.
#include "common/LanguageFile.h"
#include "common/TextTable.h"
#include "core/record/OwnerFields.h"
#include "core/report/ExportTexts.h"
#include "core/report/OwnerListValues.h"
#include "support/core/CoreEnvironment.h"
#include "support/report/ReportGolden.h"

#include <QFile>
#include <QSet>
#include <functional>

namespace {

// Looks up each Export label of the table in the given language's file. The result is keyed by the
// label variable names, such as OSE.
QHash<QString, QString> labels(Language language) {
    return tableTexts(ExportTexts::table(), LanguageFile(language));
}

// What the print command gathers: the record gathered from the window, and
// the files' part of the input (which files exist, contacts, notes).
struct Printed {
    OwnerRecordValue record;
    OwnerListInput files;

    // The files part is copied from the golden input, but its controls and DHCP state are cleared.
    // They can then reach the output only through readRecord, so a fault in reading the record
    // cannot be hidden by golden values.
    explicit Printed(const OwnerListInput& golden) : record(ReportGolden::record(golden)), files(golden) {
        files.controls.clear();
        files.dhcpChecked = false;
    }
    // It works on a copy of files, so each call starts from the same input. readRecord fills in
    // the record's values, then variables builds the printed values with the given labels, Czech
    // by default.
    ReportVariables variables(const QHash<QString, QString>& texts = labels(Language::Czech)) const {
        OwnerListInput input = files;
        OwnerListValues::readRecord(record, input);
        return OwnerListValues::variables(input, texts);
    }
};

// Drops the file from the list of existing files, so its row is printed as if the file were
// absent.
void without(Printed& p, const char* file) {
    p.files.existingFiles.remove(QString::fromLatin1(file));
}
// Sets the text the window shows for the control.
void text(Printed& p, const char* control, const QString& value) {
    ReportGolden::setShown(p.record, QString::fromLatin1(control), value);
}

struct ValueCase {
    const char* name;
    std::function<void(Printed&)> change; // applied to the full golden record
    const char* variable;
    QString expected;
};

class ReportValueRuleTest : public CoreTest, public ::testing::WithParamInterface<ValueCase> {};

// Each case starts from the full golden record, applies its one change, and checks one variable.
TEST_P(ReportValueRuleTest, FollowsTheRowRule) {
    Printed printed(ReportGolden::fullRecord());
    GetParam().change(printed);
    const ReportVariables vars = printed.variables();
    EXPECT_EQ(vars.value(QString::fromLatin1(GetParam().variable)), GetParam().expected);
}

// A row is N/A when its text is empty or its file is missing, but it is an empty string when its
// file exists and the text is empty. CPU gets Dual Core only while _CPUDualCore.ini exists. Disk
// and memory parts are joined with two spaces, and a shown placeholder is printed as it is. A
// label variable is its value's name plus E, except for L2 CACHE, whose value is L2 CACHETEXT.
const ValueCase kValueCases[] = {
    {"textValue", [](auto&) {}, "PHONEOWNER", "+420 777 123 456"},
    {"emptyTextIsNA", [](auto& p) { text(p, "MemoTelefon", ""); }, "PHONEOWNER", "N/A"},
    {"emptyChoiceIsNA", [](auto& p) { text(p, "CBOS", ""); }, "OS", "N/A"},
    {"severalLinesKept", [](auto&) {}, "ADDRESSOWNER", "Novák a syn s.r.o.\nDlouhá 12\nPraha 1"},
    {"buildDateFromMemo1", [](auto&) {}, "BUILDOWNER", "15.3.2007"},
    {"buildDateRemovedIsNA", [](auto& p) { without(p, "_Sestaveno.ext"); }, "BUILDOWNER", "N/A"},
    {"fileRowWithEmptyTextIsEmpty", [](auto& p) { text(p, "MemoSitovaKarta", ""); }, "NETWORKCARD", ""},
    {"fileRowWithoutFileIsNA", [](auto& p) { without(p, "_SitovaKarta.ext"); }, "NETWORKCARD", "N/A"},
    {"checkedSoftwareWithEmptyTextIsEmpty", [](auto&) {}, "CODECS", ""},
    {"uncheckedSoftwareIsNA", [](auto&) {}, "FIREWALL", "N/A"},
    {"notesIncluded", [](auto&) {}, "NOTESOWNER", "Záruka na zdroj u prodejce.\nZálohovat každý pátek."},
    {"notesNotIncluded", [](auto& p) { p.files.includeNotes = false; }, "NOTESOWNER", "N/A"},
    {"includeNotesWithoutNotes", [](auto& p) { p.files.notes.reset(); }, "NOTESOWNER", "N/A"},
    {"dualCore", [](auto&) {}, "CPU", "Intel Dual Core"},
    {"singleCore", [](auto& p) { without(p, "_CPUDualCore.ini"); }, "CPU", "Intel"},
    {"cpuWithoutFileIsNA", [](auto& p) { without(p, "_CPU.ext"); }, "CPU", "N/A"},
    {"frequencyInGHz", [](auto&) {}, "CPUFREQUENCY", "2.4 GHz"},
    {"graphicsMemoryInMB", [](auto&) {}, "GRAPHICCARDMEMORY", "256MB"},
    {"graphicsMemoryEmptyIsNA", [](auto& p) { text(p, "MemoGrafikaPamet", ""); }, "GRAPHICCARDMEMORY", "N/A"},
    {"diskJoined", [](auto&) {}, "HDD1", "250GB, WDC WD2500KS  7200  16MB  S-ATA II  RAID 1"},
    {"diskShowsPlaceholder", [](auto&) {}, "HDD2", "250GB, WDC WD2500KS  --------  16MB  S-ATA II  RAID 1"},
    {"memoryJoined", [](auto&) {}, "MEMORY1", "1GB Kingston  DDR II  800 MHz"},
    {"memoryWithoutTypeFileAlone", [](auto&) {}, "MEMORY2", "1GB Kingston"},
    {"l2Cache", [](auto&) {}, "L2 CACHETEXT", "4MB"},
    {"adminContact", [](auto&) {}, "EMAILADMIN", "petr@svoboda.example"},
    {"adminContactMissing", [](auto& p) { p.files.adminWeb.reset(); }, "WEBADMIN", "N/A"},
    {"accounts", [](auto&) {}, "ACCOUNTS",
     "Uživatel: jan Heslo: tajne1 Admin: Ano\nUživatel: host Heslo: bez hesla Admin: Ne"},
    {"accountsMissing", [](auto& p) { p.files.accounts.reset(); }, "ACCOUNTS", "N/A"},
    {"mainAdminPassword", [](auto&) {}, "PASSWORDMAINADMIN", "Spravce#2007"},
    {"mainAdminPasswordMissing", [](auto& p) { p.files.mainAdminPassword.reset(); }, "PASSWORDMAINADMIN",
     "N/A"},
    {"dhcpUnchecked", [](auto&) {}, "DHCPYES", ""},
    {"dhcpChecked", [](auto& p) { ReportGolden::setDhcp(p.record, true); }, "DHCPYES",
     "Síťové informace přidělovány DHCP serverem."},
    {"labelOfRow", [](auto&) {}, "PCOWNERE", "Majitel PC:"},
    {"fileManagerLabel", [](auto&) {}, "FILEMANAGERE", "Souborový manažer:"},
    {"l2CacheLabel", [](auto&) {}, "L2 CACHE", "L2 Cache:"},
    {"headingUnderMixedCaseName", [](auto&) {}, "OSHWHEAD", "INFORMACE O OPERAČNÍM SYSTÉMU A HARDWARU"},
    {"bracketsKept", [](auto& p) { text(p, "MemoMajitel", "[DATE]"); }, "PCOWNER", "[DATE]"},
};

// Each test is named after its case, so a failure points to the rule it broke.
INSTANTIATE_TEST_SUITE_P(Cases, ReportValueRuleTest, ::testing::ValuesIn(kValueCases),
                         [](const auto& info) { return std::string(info.param.name); });

class ReportValuesTest : public CoreTest {};

TEST_F(ReportValuesTest, NameOnlyRecordIsNotAvailableEverywhereElse) {
    // With only the owner name set, nothing but the owner row has a value.
    const ReportVariables vars = Printed(ReportGolden::nameOnly("Jan")).variables();
    // A label per value, the four headings and the DHCP line.
    EXPECT_EQ(vars.size(), 2 * ReportGolden::valueRows() + 5);
    // A value variable is one whose name plus E is also a variable, or the special L2 CACHETEXT.
    // With N value rows there are N labels, four headings and one DHCP line, for 2N+5 in all.
    int values = 0;
    for (const QString& variable : vars.names()) {
        if (vars.contains(variable + QLatin1Char('E')) || variable == QLatin1String("L2 CACHETEXT")) {
            ++values;
            // Only PCOWNER holds the name, and every other value is N/A.
            const QString expected = variable == QLatin1String("PCOWNER") ? QStringLiteral("Jan") : "N/A";
            EXPECT_EQ(vars.value(variable), expected) << variable.toStdString();
        }
    }
    EXPECT_EQ(values, ReportGolden::valueRows());
    // DHCPYES is empty rather than N/A when DHCP is off.
    EXPECT_EQ(vars.value(QStringLiteral("DHCPYES")), QString());
}

// Each field the table prints has a row of its own, with its label in the
// language files, or goes into the value of a row that is printed.
TEST_F(ReportValuesTest, EveryPrintedFieldHasItsRowAndLabel) {
    // These are the label keys the language files provide for the printed list.
    QSet<QString> exportKeys;
    for (const TextEntry& entry : ExportTexts::table())
        if (QLatin1String(entry.section) == QLatin1String("Export"))
            exportKeys.insert(QString::fromLatin1(entry.key));
    const ReportVariables vars = Printed(ReportGolden::fullRecord()).variables();
    QSet<QString> rows;
    // A field with rule None is not printed. A field with IfStored or IfNotEmpty needs a row of
    // its own, used by no other field and present in the output. Its label comes from an Export
    // key, or else from a fixed label with text.
    for (const OwnerField& field : OwnerFields::fields()) {
        const PrintedAs& print = field.print;
        switch (print.rule) {
        case PrintRule::None:
            break;
        case PrintRule::IfStored:
        case PrintRule::IfNotEmpty: {
            const QString value = QString::fromLatin1(print.value);
            EXPECT_FALSE(rows.contains(value)) << field.control << " " << print.value;
            rows.insert(value);
            EXPECT_TRUE(vars.contains(value)) << print.value;
            if (*print.labelKey) {
                EXPECT_TRUE(exportKeys.contains(QLatin1String(print.labelKey))) << print.labelKey;
            } else {
                EXPECT_TRUE(*print.fixedLabel && *print.fixedLabelText) << field.control;
            }
            break;
        }
        // Any other rule folds the field into another one, named by into or else by partner, and
        // that field must have a row of its own.
        default: {
            const OwnerField* into =
                OwnerFields::byControl(QLatin1String(*print.into ? print.into : field.partner));
            ASSERT_NE(into, nullptr) << field.control;
            EXPECT_TRUE(into->print.rule == PrintRule::IfStored || into->print.rule == PrintRule::IfNotEmpty)
                << field.control << " goes into " << into->control << ", which has no row";
            break;
        }
        }
    }
    // The field rows found here are exactly those OwnerListValues prints.
    EXPECT_EQ(rows.size(), OwnerListValues::fieldRows().size());
}

// A choice list prints what it shows, its placeholder too, though the
// record holds "" for it; the build date prints the stored text.
TEST_F(ReportValuesTest, ChoicesPrintTheirShownText) {
    // The record holds empty text for the disk speed, but the placeholder is shown, so readRecord
    // passes on the dashes the window shows. The date picker's text is passed on under Memo1.
    OwnerRecordValue shown = ReportGolden::record(ReportGolden::fullRecord());
    const QString dashes = QStringLiteral("--------");
    shown.field(QStringLiteral("CBRPM1Harddisk")).text.clear();
    shown.field(QStringLiteral("CBRPM1Harddisk")).placeholderShown = true;
    shown.field(QStringLiteral("DatePickerSestaveno")).text = QStringLiteral("15.3.2007");
    OwnerListInput in;
    OwnerListValues::readRecord(shown, in);
    EXPECT_EQ(in.controls.value(QStringLiteral("CBRPM1Harddisk")), dashes);
    EXPECT_EQ(in.controls.value(QStringLiteral("Memo1")), QStringLiteral("15.3.2007"));
    EXPECT_EQ(in.controls.value(QStringLiteral("MemoMajitel")), QStringLiteral("Jan Novák"));
    // Exactly the listed control names are filled in.
    EXPECT_EQ(in.controls.size(), OwnerListValues::controlNames().size());
}

// A label missing from the English texts falls back to its Czech default. A label present but
// empty stays empty. L2 CACHE has the same text in both languages.
TEST_F(ReportValuesTest, LabelsComeFromTheLanguageOrTheirCzechDefault) {
    QHash<QString, QString> texts = labels(Language::English);
    texts.remove(QStringLiteral("OSE"));
    texts.insert(QStringLiteral("SPE"), QString());
    const ReportVariables vars = Printed(ReportGolden::nameOnly("Jan")).variables(texts);
    EXPECT_EQ(vars.value(QStringLiteral("PCOWNERE")), QStringLiteral("PC owner:"));
    EXPECT_EQ(vars.value(QStringLiteral("OSE")), QStringLiteral("Operační systém:"));
    EXPECT_EQ(vars.value(QStringLiteral("SPE")), QString());
    EXPECT_EQ(vars.value(QStringLiteral("L2 CACHE")), QStringLiteral("L2 Cache:"));
}

// The printed list reads its labels from one section, which holds no
// others in any language.
TEST_F(ReportValuesTest, ExportSectionHoldsTheListsTextsOnly) {
    // Counts the Export entries in the table. Each language file's Export section must hold
    // exactly that many keys.
    int labels = 0;
    for (const TextEntry& entry : ExportTexts::table())
        labels += QLatin1String(entry.section) == QLatin1String("Export");
    for (Language language : allLanguages) {
        const LanguageFile file(language);
        ASSERT_TRUE(file.fileExists()) << languageFileName(language).toStdString();
        EXPECT_EQ(file.ini().sectionKeys(QStringLiteral("Export")).size(), labels);
    }
}

TEST_F(ReportValuesTest, MissingLanguageFileGivesCzechDefaults) {
    // With the English file deleted, every label, headings included, comes from the Czech
    // defaults.
    QFile::remove(LanguageFile::path(Language::English));
    const ReportVariables vars = Printed(ReportGolden::nameOnly("Jan")).variables(labels(Language::English));
    EXPECT_EQ(vars.value(QStringLiteral("CONTACTADMINHEAD")),
              QStringLiteral("KONTAKTNÍ ÚDAJE ADMINISTRÁTORA"));
    EXPECT_EQ(vars.value(QStringLiteral("ASPIE")), QStringLiteral("Verze ASPI:"));
}

} // namespace
