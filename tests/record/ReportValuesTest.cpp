/*
 * Checks the values OwnerListValues::variables builds for the printed owner list from an
 * OwnerListInput and a label table. A parameterized suite starts each case from
 * ReportGolden::fullRecord, applies one change and compares a single variable with its expected
 * text, so each case pins one rule: an emptied control or removed file gives "N/A", a checked
 * entry with empty text stays empty, and notes depend on includeNotes. The remaining tests check
 * that every bracketed name in both layouts gets a value, that a name-only record gives "N/A" in
 * each value row, and how labels fall back to their Czech defaults.
 */
#include "ReportGolden.h"
#include "common/LanguageFile.h"
#include "core/ExportTexts.h"
#include "core/OwnerListValues.h"
#include "record/report/OwnerListLayouts.h"
#include "support/TestEnvironment.h"
#include "widgets/TextTableApply.h"

#include <QRegularExpression>
#include <functional>

namespace {

// Builds the label table from the Czech language file through ExportTexts::table(), so every
// expected label in these cases is the Czech text.
QHash<QString, QString> czechLabels() {
    return applyTextTable(nullptr, ExportTexts::table(), LanguageFile(Language::Czech));
}

// Drops a file name from existingFiles, so the values builder treats that file as absent; cases
// use it to reach the "N/A" and single-core branches.
void without(OwnerListInput& in, const char* file) {
    in.existingFiles.remove(QString::fromLatin1(file));
}
// Sets or replaces a control's text; an empty string is how the cases model an emptied control.
void text(OwnerListInput& in, const char* control, const QString& value) {
    in.controls.insert(QString::fromLatin1(control), value);
}

// One row rule: name becomes the test's name, change edits the golden record before the values are
// built, and only the variable named by variable is compared with expected.
struct ValueCase {
    const char* name;
    std::function<void(OwnerListInput&)> change; // applied to the full golden record
    const char* variable;
    QString expected;
};

class ReportValueRuleTest : public TessaroTest, public ::testing::WithParamInterface<ValueCase> {};

// Each run starts from a fresh golden record, so one case's change never carries into another.
TEST_P(ReportValueRuleTest, FollowsTheRowRule) {
    OwnerListInput in = ReportGolden::fullRecord();
    GetParam().change(in);
    const ReportVariables vars = OwnerListValues::variables(in, czechLabels());
    EXPECT_EQ(vars.value(QString::fromLatin1(GetParam().variable)), GetParam().expected);
}

// Cases with an empty change check the golden record's own value; dualCore and singleCore differ
// only in _CPUDualCore.ini, giving "Intel Dual Core" against "Intel". Keys such as "L2 CACHE"
// contain a space and are looked up exactly as written.
const ValueCase kValueCases[] = {
    {"textValue", [](auto&) {}, "PHONEOWNER", "+420 777 123 456"},
    {"emptyTextIsNA", [](auto& in) { text(in, "MemoTelefon", ""); }, "PHONEOWNER", "N/A"},
    {"emptyChoiceIsNA", [](auto& in) { text(in, "CBOS", ""); }, "OS", "N/A"},
    {"severalLinesKept", [](auto&) {}, "ADDRESSOWNER", "Novák a syn s.r.o.\nDlouhá 12\nPraha 1"},
    {"buildDateFromMemo1", [](auto&) {}, "BUILDOWNER", "15.3.2007"},
    {"buildDateRemovedIsNA", [](auto& in) { without(in, "_Sestaveno.ext"); }, "BUILDOWNER", "N/A"},
    {"fileRowWithEmptyTextIsEmpty", [](auto& in) { text(in, "MemoSitovaKarta", ""); }, "NETWORKCARD", ""},
    {"fileRowWithoutFileIsNA", [](auto& in) { without(in, "_SitovaKarta.ext"); }, "NETWORKCARD", "N/A"},
    {"checkedSoftwareWithEmptyTextIsEmpty", [](auto&) {}, "CODECS", ""},
    {"uncheckedSoftwareIsNA", [](auto&) {}, "FIREWALL", "N/A"},
    {"notesIncluded", [](auto&) {}, "NOTESOWNER", "Záruka na zdroj u prodejce.\nZálohovat každý pátek."},
    {"notesNotIncluded", [](auto& in) { in.includeNotes = false; }, "NOTESOWNER", "N/A"},
    {"includeNotesWithoutNotes", [](auto& in) { in.notes.reset(); }, "NOTESOWNER", "N/A"},
    {"dualCore", [](auto&) {}, "CPU", "Intel Dual Core"},
    {"singleCore", [](auto& in) { without(in, "_CPUDualCore.ini"); }, "CPU", "Intel"},
    {"cpuWithoutFileIsNA", [](auto& in) { without(in, "_CPU.ext"); }, "CPU", "N/A"},
    {"frequencyInGHz", [](auto&) {}, "CPUFREQUENCY", "2.4 GHz"},
    {"graphicsMemoryInMB", [](auto&) {}, "GRAPHICCARDMEMORY", "256MB"},
    {"graphicsMemoryEmptyIsNA", [](auto& in) { text(in, "MemoGrafikaPamet", ""); }, "GRAPHICCARDMEMORY",
     "N/A"},
    {"diskJoined", [](auto&) {}, "HDD1", "250GB, WDC WD2500KS  7200  16MB  S-ATA II  RAID 1"},
    {"diskShowsPlaceholder", [](auto&) {}, "HDD2", "250GB, WDC WD2500KS  --------  16MB  S-ATA II  RAID 1"},
    {"memoryJoined", [](auto&) {}, "MEMORY1", "1GB Kingston  DDR II  800 MHz"},
    {"memoryWithoutTypeFileAlone", [](auto&) {}, "MEMORY2", "1GB Kingston"},
    {"l2Cache", [](auto&) {}, "L2 CACHETEXT", "4MB"},
    {"adminContact", [](auto&) {}, "EMAILADMIN", "petr@svoboda.example"},
    {"adminContactMissing", [](auto& in) { in.adminWeb.reset(); }, "WEBADMIN", "N/A"},
    {"accounts", [](auto&) {}, "ACCOUNTS",
     "Uživatel: jan Heslo: tajne1 Admin: Ano\nUživatel: host Heslo: bez hesla Admin: Ne"},
    {"accountsMissing", [](auto& in) { in.accounts.reset(); }, "ACCOUNTS", "N/A"},
    {"mainAdminPassword", [](auto&) {}, "PASSWORDMAINADMIN", "Spravce#2007"},
    {"mainAdminPasswordMissing", [](auto& in) { in.mainAdminPassword.reset(); }, "PASSWORDMAINADMIN", "N/A"},
    {"dhcpUnchecked", [](auto&) {}, "DHCPYES", ""},
    {"dhcpChecked", [](auto& in) { in.dhcpChecked = true; }, "DHCPYES",
     "Síťové informace přidělovány DHCP serverem."},
    {"labelOfRow", [](auto&) {}, "PCOWNERE", "Majitel PC:"},
    {"fileManagerLabel", [](auto&) {}, "FILEMANAGERE", "Souborový manažer:"},
    {"l2CacheLabel", [](auto&) {}, "L2 CACHE", "L2 Cache:"},
    {"headingUnderMixedCaseName", [](auto&) {}, "OSHWHEAD", "INFORMACE O OPERAČNÍM SYSTÉMU A HARDWARU"},
    {"bracketsKept", [](auto& in) { text(in, "MemoMajitel", "[DATE]"); }, "PCOWNER", "[DATE]"},
};

// The case name becomes the test name, so each name in kValueCases must be unique and usable as a
// gtest name.
INSTANTIATE_TEST_SUITE_P(Cases, ReportValueRuleTest, ::testing::ValuesIn(kValueCases),
                         [](const auto& info) { return std::string(info.param.name); });

class ReportValuesTest : public TessaroTest {};

TEST_F(ReportValuesTest, SetsEveryVariableOfBothLayouts) {
    const ReportVariables vars = OwnerListValues::variables(ReportGolden::nameOnly("A"), czechLabels());
    // 143 is the number of variables the builder sets; adding a variable means raising it.
    EXPECT_EQ(vars.size(), 143);
    // Captures the text between square brackets, so "[PCOWNER]" yields PCOWNER; every name found
    // in either layout's objects must have a value, and the check leaves out DATE.
    const QRegularExpression name(QStringLiteral("\\[([^\\]]+)\\]"));
    for (const ReportLayout* layout : {&OwnerListLayouts::czech(), &OwnerListLayouts::other()})
        for (const ReportObject& object : layout->objects)
            for (auto it = name.globalMatch(object.text); it.hasNext();) {
                const QString variable = it.next().captured(1);
                if (variable != QLatin1String("DATE")) {
                    EXPECT_TRUE(vars.contains(variable)) << variable.toStdString();
                }
            }
}

TEST_F(ReportValuesTest, NameOnlyRecordIsNotAvailableEverywhereElse) {
    const ReportVariables vars = OwnerListValues::variables(ReportGolden::nameOnly("Jan"), czechLabels());
    int values = 0;
    for (const QString& variable : vars.names()) {
        // A value row is one whose label exists under the same name plus "E" (PCOWNER beside
        // PCOWNERE), plus L2 CACHETEXT, whose label is "L2 CACHE". Each must read "N/A", except
        // PCOWNER, which holds the owner name.
        if (vars.contains(variable + QLatin1Char('E')) || variable == QLatin1String("L2 CACHETEXT")) {
            ++values;
            const QString expected = variable == QLatin1String("PCOWNER") ? QStringLiteral("Jan") : "N/A";
            EXPECT_EQ(vars.value(variable), expected) << variable.toStdString();
        }
    }
    // 69 value rows; DHCPYES is not among them and is empty rather than "N/A" when DHCP is
    // unchecked.
    EXPECT_EQ(values, 69);
    EXPECT_EQ(vars.value(QStringLiteral("DHCPYES")), QString());
}

TEST_F(ReportValuesTest, LabelsComeFromTheLanguageOrTheirCzechDefault) {
    QHash<QString, QString> labels =
        applyTextTable(nullptr, ExportTexts::table(), LanguageFile(Language::English));
    // Removing OSE shows that a missing key falls back to its Czech default; inserting an empty
    // SPE shows that a key present but empty stays empty.
    labels.remove(QStringLiteral("OSE"));
    labels.insert(QStringLiteral("SPE"), QString());
    const ReportVariables vars = OwnerListValues::variables(ReportGolden::nameOnly("Jan"), labels);
    EXPECT_EQ(vars.value(QStringLiteral("PCOWNERE")), QStringLiteral("PC owner:"));
    EXPECT_EQ(vars.value(QStringLiteral("OSE")), QStringLiteral("Operační systém:"));
    EXPECT_EQ(vars.value(QStringLiteral("SPE")), QString());
    EXPECT_EQ(vars.value(QStringLiteral("L2 CACHE")), QStringLiteral("L2 Cache:"));
}

// The printed list reads its labels from one section, which holds no
// others in any language.
TEST_F(ReportValuesTest, ExportSectionHoldsTheListsTextsOnly) {
    // Every language file must exist and its Export section must hold exactly 73 keys.
    for (Language language : allLanguages) {
        const LanguageFile file(language);
        ASSERT_TRUE(file.fileExists()) << languageFileName(language).toStdString();
        EXPECT_EQ(file.ini().sectionKeys(QStringLiteral("Export")).size(), 73);
    }
}

TEST_F(ReportValuesTest, MissingLanguageFileGivesCzechDefaults) {
    // With the English file deleted, applyTextTable has nothing to read, so each label comes out
    // as its Czech default.
    QFile::remove(LanguageFile::path(Language::English));
    const auto labels = applyTextTable(nullptr, ExportTexts::table(), LanguageFile(Language::English));
    const ReportVariables vars = OwnerListValues::variables(ReportGolden::nameOnly("Jan"), labels);
    EXPECT_EQ(vars.value(QStringLiteral("CONTACTADMINHEAD")),
              QStringLiteral("KONTAKTNÍ ÚDAJE ADMINISTRÁTORA"));
    EXPECT_EQ(vars.value(QStringLiteral("ASPIE")), QStringLiteral("Verze ASPI:"));
}

} // namespace
