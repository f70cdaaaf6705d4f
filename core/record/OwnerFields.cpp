#include "core/record/OwnerFields.h"

#include "common/DateForm.h"
#include "common/IniFile.h"
#include "common/TextFile.h"
#include "core/record/ComponentSlot.h"

#include <algorithm>
#include <utility>

namespace {

// clang-format off
// write step, read step, edit step, suffix, control, write rule, read rule, partner,
// partner's edit step, slot
const std::array<OwnerField, OwnerFields::FieldCount> kFields{{
    {1, 0, 0, "_Majitel.maj", "MemoMajitel", FieldKind::OwnerList, ReadRule::OwnerName, "", 0, ""},
    {2, 1, 0, "_Telefon.ext", "MemoTelefon", FieldKind::Memo, ReadRule::MemoText, "", 0, ""},
    {3, 2, 0, "_Firma.ext", "MemoAdresaFirmy", FieldKind::Memo, ReadRule::MemoText, "", 0, ""},
    {4, 3, 0, "_Oddeleni.ext", "MemoOddeleni", FieldKind::Memo, ReadRule::MemoText, "", 0, ""},
    {5, 4, 0, "_Sestaveno.ext", "DatePickerSestaveno", FieldKind::BuildDate, ReadRule::BuildDate, "BtnNastaveniSestaveni", 0, ""},
    {6, 5, 1, "_OS.ext", "CBOS", FieldKind::Choice, ReadRule::ChoiceLine, "", 0, ""},
    {7, 6, 2, "_SP.ext", "MemoSP", FieldKind::Memo, ReadRule::MemoText, "", 0, ""},
    {8, 7, 3, "_WU.ext", "MemoWU", FieldKind::Memo, ReadRule::MemoText, "", 0, ""},
    {9, 8, 4, "_SerioveCisloOS.ext", "MemoOSSerial", FieldKind::UpperMemo, ReadRule::MemoText, "", 0, ""},
    {10, 9, 5, "_TypPC.ext", "CBTypPocitace", FieldKind::Choice, ReadRule::ChoiceLine, "", 0, ""},
    {11, 10, 6, "_ZDJmeno.ext", "MemoZakladniDeskaJmeno", FieldKind::Memo, ReadRule::MemoText, "", 0, "ZakladniDeska"},
    {12, 11, 7, "_ZDBIOS.ext", "MemoZakladniDeskaBIOS", FieldKind::Memo, ReadRule::MemoText, "", 0, ""},
    {13, 12, 8, "_CipsetJmeno.ext", "MemoCipsetJmeno", FieldKind::Memo, ReadRule::MemoText, "", 0, ""},
    {14, 13, 9, "_CipsetVerze.ext", "MemoCipsetVerze", FieldKind::Memo, ReadRule::MemoText, "", 0, ""},
    {15, 14, 10, "_GrafikaJmeno.ext", "MemoGrafikaJmeno", FieldKind::Memo, ReadRule::MemoText, "", 0, "GrafickaKarta"},
    {16, 16, 13, "_GrafikaKonektor.ext", "CBGrafickaKartaKonektor", FieldKind::DependentChoice, ReadRule::ChoiceLine, "MemoGrafikaJmeno", 0, ""},
    {17, 15, 11, "_GrafikaVerze.ext", "MemoGrafikaVerze", FieldKind::Memo, ReadRule::MemoText, "", 0, ""},
    {18, 17, 12, "_GrafikaPamet.ext", "MemoGrafikaPamet", FieldKind::Memo, ReadRule::MemoText, "", 0, ""},
    {19, 18, 14, "_CDDVD1Jmeno.ext", "MemoCDDVD1Jmeno", FieldKind::Memo, ReadRule::MemoText, "", 0, "1CDDVD"},
    {20, 19, 15, "_CDDVD2Jmeno.ext", "MemoCDDVD2Jmeno", FieldKind::Memo, ReadRule::MemoText, "", 0, "2CDDVD"},
    {21, 20, 16, "_CDDVD1FW.ext", "MemoCDDVD1FW", FieldKind::Memo, ReadRule::MemoText, "", 0, ""},
    {22, 21, 17, "_CDDVD2FW.ext", "MemoCDDVD2FW", FieldKind::Memo, ReadRule::MemoText, "", 0, ""},
    {23, 22, 18, "_SitovaKarta.ext", "MemoSitovaKarta", FieldKind::Memo, ReadRule::MemoText, "", 0, ""},
    {24, 23, 19, "_MAC.ext", "MemoMAC", FieldKind::UpperMemo, ReadRule::MemoText, "", 0, "SitovaKarta"},
    {25, 24, 21, "_SouborovyManazer.ext", "MemoSouborovyManazer", FieldKind::CheckBoxFlag, ReadRule::SoftwareFlag, "CBSouborovyManazer", 20, ""},
    {26, 25, 23, "_ProhlizecObrazku.ext", "MemoProhlizecObrazku", FieldKind::CheckBoxFlag, ReadRule::SoftwareFlag, "CBProhlizecObrazku", 22, ""},
    {27, 26, 25, "_Archivator.ext", "MemoArchivator", FieldKind::CheckBoxFlag, ReadRule::SoftwareFlag, "CBArchivator", 24, ""},
    {28, 27, 27, "_Firewall.ext", "MemoFirewall", FieldKind::CheckBoxFlag, ReadRule::SoftwareFlag, "CBFirewall", 26, ""},
    {29, 28, 29, "_Antivirus.ext", "MemoAntivirus", FieldKind::CheckBoxFlag, ReadRule::SoftwareFlag, "CBAntivirus", 28, ""},
    {30, 29, 31, "_KancelarskyBalik.ext", "MemoKancelarskyBalik", FieldKind::CheckBoxFlag, ReadRule::SoftwareFlag, "CBKancelarskyBalik", 30, ""},
    {31, 30, 33, "_Prohlizec.ext", "MemoProhlizec", FieldKind::CheckBoxFlag, ReadRule::SoftwareFlag, "CBProhlizec", 32, ""},
    {32, 31, 35, "_EmailovyKlient.ext", "MemoEmailovyKlient", FieldKind::CheckBoxFlag, ReadRule::SoftwareFlag, "CBEmailovyKlient", 34, ""},
    {33, 32, 37, "_Kodeky.ext", "MemoKodeky", FieldKind::CheckBoxFlag, ReadRule::SoftwareFlag, "CBKodeky", 36, ""},
    {34, 33, 39, "_ASPI.ext", "MemoASPI", FieldKind::CheckBoxFlag, ReadRule::SoftwareFlag, "CBASPI", 38, ""},
    {35, 37, 41, "_IP.ext", "MemoIPAdresa", FieldKind::AddressFlag, ReadRule::Address, "CBDHCP", 40, ""},
    {36, 38, 42, "_Maska.ext", "MemoMaska", FieldKind::AddressFlag, ReadRule::Address, "CBDHCP", 0, ""},
    {37, 34, 43, "_NazevPocitace.ext", "MemoNazevPocitace", FieldKind::Memo, ReadRule::MemoText, "", 0, ""},
    {38, 35, 46, "_Domena.ext", "MemoDomena", FieldKind::Radio, ReadRule::DomainOrGroup, "RBDomena", 44, ""},
    {39, 36, 47, "_Skupina.ext", "MemoSkupina", FieldKind::Radio, ReadRule::DomainOrGroup, "RBSkupina", 45, ""},
    {40, 39, 48, "_CPU.ext", "CBCPU", FieldKind::Choice, ReadRule::ChoiceLine, "", 0, "CPU"},
    {41, 40, 49, "_CPUDualCore.ini", "CBDualCore", FieldKind::IniFlag, ReadRule::DualCore, "", 0, ""},
    {42, 41, 50, "_CPUFrekvence.ext", "MemoCPUFrekvence", FieldKind::Memo, ReadRule::MemoText, "", 0, ""},
    {43, 42, 51, "_CPUTyp.ext", "MemoCPUTyp", FieldKind::Memo, ReadRule::MemoText, "", 0, ""},
    {44, 43, 52, "_CPUL2Cache.ext", "CBCPUL2Cache", FieldKind::Choice, ReadRule::ChoiceLine, "", 0, ""},
    {45, 44, 53, "_CPUPatice.ext", "CBCPUPatice", FieldKind::Choice, ReadRule::ChoiceLine, "", 0, ""},
    {46, 45, 54, "_1Harddisk.ext", "Memo1Harddisk", FieldKind::Memo, ReadRule::MemoText, "", 0, "1Harddisk"},
    {47, 46, 55, "_1HarddiskRPM.ext", "CBRPM1Harddisk", FieldKind::DependentChoice, ReadRule::ChoiceLine, "Memo1Harddisk", 0, ""},
    {48, 47, 56, "_1HarddiskCache.ext", "CBCache1Harddisk", FieldKind::DependentChoice, ReadRule::ChoiceLine, "Memo1Harddisk", 0, ""},
    {49, 48, 57, "_1HarddiskKonektor.ext", "CBKonektor1Harddisk", FieldKind::DependentChoice, ReadRule::ChoiceLine, "Memo1Harddisk", 0, ""},
    {50, 49, 58, "_RAID1.ext", "CBRAID1", FieldKind::DependentChoice, ReadRule::ChoiceLine, "Memo1Harddisk", 0, ""},
    {51, 50, 59, "_2Harddisk.ext", "Memo2Harddisk", FieldKind::Memo, ReadRule::MemoText, "", 0, "2Harddisk"},
    {52, 51, 60, "_2HarddiskRPM.ext", "CBRPM2Harddisk", FieldKind::DependentChoice, ReadRule::ChoiceLine, "Memo2Harddisk", 0, ""},
    {53, 52, 61, "_2HarddiskCache.ext", "CBCache2Harddisk", FieldKind::DependentChoice, ReadRule::ChoiceLine, "Memo2Harddisk", 0, ""},
    {54, 53, 62, "_2HarddiskKonektor.ext", "CBKonektor2Harddisk", FieldKind::DependentChoice, ReadRule::ChoiceLine, "Memo2Harddisk", 0, ""},
    {55, 54, 63, "_RAID2.ext", "CBRAID2", FieldKind::DependentChoice, ReadRule::ChoiceLine, "Memo2Harddisk", 0, ""},
    {56, 55, 64, "_3Harddisk.ext", "Memo3Harddisk", FieldKind::Memo, ReadRule::MemoText, "", 0, "3Harddisk"},
    {57, 56, 65, "_3HarddiskRPM.ext", "CBRPM3Harddisk", FieldKind::DependentChoice, ReadRule::ChoiceLine, "Memo3Harddisk", 0, ""},
    {58, 57, 66, "_3HarddiskCache.ext", "CBCache3Harddisk", FieldKind::DependentChoice, ReadRule::ChoiceLine, "Memo3Harddisk", 0, ""},
    {59, 58, 67, "_3HarddiskKonektor.ext", "CBKonektor3Harddisk", FieldKind::DependentChoice, ReadRule::ChoiceLine, "Memo3Harddisk", 0, ""},
    {60, 59, 68, "_RAID3.ext", "CBRAID3", FieldKind::DependentChoice, ReadRule::ChoiceLine, "Memo3Harddisk", 0, ""},
    {61, 60, 69, "_4Harddisk.ext", "Memo4Harddisk", FieldKind::Memo, ReadRule::MemoText, "", 0, "4Harddisk"},
    {62, 61, 70, "_4HarddiskRPM.ext", "CBRPM4Harddisk", FieldKind::DependentChoice, ReadRule::ChoiceLine, "Memo4Harddisk", 0, ""},
    {63, 62, 71, "_4HarddiskCache.ext", "CBCache4Harddisk", FieldKind::DependentChoice, ReadRule::ChoiceLine, "Memo4Harddisk", 0, ""},
    {64, 63, 72, "_4HarddiskKonektor.ext", "CBKonektor4Harddisk", FieldKind::DependentChoice, ReadRule::ChoiceLine, "Memo4Harddisk", 0, ""},
    {65, 64, 73, "_RAID4.ext", "CBRAID4", FieldKind::DependentChoice, ReadRule::ChoiceLine, "Memo4Harddisk", 0, ""},
    {66, 65, 74, "_1Pamet.ext", "Memo1Pamet", FieldKind::Memo, ReadRule::MemoText, "", 0, "1Pamet"},
    {67, 66, 75, "_1PametTyp.ext", "CBTyp1Pamet", FieldKind::DependentChoice, ReadRule::ChoiceLine, "Memo1Pamet", 0, ""},
    {68, 67, 76, "_1PametRychlost.ext", "CBRychlost1Pamet", FieldKind::DependentChoice, ReadRule::ChoiceLine, "Memo1Pamet", 0, ""},
    {69, 68, 77, "_2Pamet.ext", "Memo2Pamet", FieldKind::Memo, ReadRule::MemoText, "", 0, "2Pamet"},
    {70, 69, 78, "_2PametTyp.ext", "CBTyp2Pamet", FieldKind::DependentChoice, ReadRule::ChoiceLine, "Memo2Pamet", 0, ""},
    {71, 70, 79, "_2PametRychlost.ext", "CBRychlost2Pamet", FieldKind::DependentChoice, ReadRule::ChoiceLine, "Memo2Pamet", 0, ""},
    {72, 71, 80, "_3Pamet.ext", "Memo3Pamet", FieldKind::Memo, ReadRule::MemoText, "", 0, "3Pamet"},
    {73, 72, 81, "_3PametTyp.ext", "CBTyp3Pamet", FieldKind::DependentChoice, ReadRule::ChoiceLine, "Memo3Pamet", 0, ""},
    {74, 73, 82, "_3PametRychlost.ext", "CBRychlost3Pamet", FieldKind::DependentChoice, ReadRule::ChoiceLine, "Memo3Pamet", 0, ""},
    {75, 74, 83, "_4Pamet.ext", "Memo4Pamet", FieldKind::Memo, ReadRule::MemoText, "", 0, "4Pamet"},
    {76, 75, 84, "_4PametTyp.ext", "CBTyp4Pamet", FieldKind::DependentChoice, ReadRule::ChoiceLine, "Memo4Pamet", 0, ""},
    {77, 76, 85, "_4PametRychlost.ext", "CBRychlost4Pamet", FieldKind::DependentChoice, ReadRule::ChoiceLine, "Memo4Pamet", 0, ""},
    {78, 77, 86, "_1AVKarta.ext", "Memo1AVKarta", FieldKind::Memo, ReadRule::MemoText, "", 0, "1AVKarta"},
    {79, 78, 87, "_2AVKarta.ext", "Memo2AVKarta", FieldKind::Memo, ReadRule::MemoText, "", 0, "2AVKarta"},
    {80, 79, 88, "_HerniZarizeni.ext", "MemoHerniZarizeni", FieldKind::Memo, ReadRule::MemoText, "", 0, "HerniZarizeni"},
    {81, 80, 89, "_Monitor.ext", "MemoMonitor", FieldKind::Memo, ReadRule::MemoText, "", 0, "Monitor"},
    {82, 81, 90, "_MonitorKonektor.ext", "CBMonitorKonektor", FieldKind::DependentChoice, ReadRule::ChoiceLine, "MemoMonitor", 0, ""},
    {83, 82, 91, "_Tiskarna.ext", "MemoTiskarna", FieldKind::Memo, ReadRule::MemoText, "", 0, "Tiskarna"},
    {84, 83, 92, "_TiskarnaKonektor.ext", "CBTiskarnaKonektor", FieldKind::DependentChoice, ReadRule::ChoiceLine, "MemoTiskarna", 0, ""},
    {85, 84, 93, "_Case.ext", "MemoCase", FieldKind::Memo, ReadRule::MemoText, "", 0, "Case"},
    {86, 85, 94, "_Zdroj.ext", "MemoZdroj", FieldKind::Memo, ReadRule::MemoText, "", 0, "Zdroj"},
    {87, 86, 95, "_ZdrojKabelaz.ext", "CBZdrojKabelaz", FieldKind::DependentChoice, ReadRule::ChoiceLine, "MemoZdroj", 0, ""},
}};
// clang-format on

} // namespace

bool OwnerField::holdsMemoText() const {
    switch (kind) {
    case FieldKind::Memo:
    case FieldKind::UpperMemo:
    case FieldKind::CheckBoxFlag:
    case FieldKind::AddressFlag:
    case FieldKind::Radio:
        return true;
    default:
        return false;
    }
}

namespace OwnerFields {

const std::array<OwnerField, FieldCount>& fields() {
    return kFields;
}

const std::vector<const OwnerField*>& readOrder() {
    static const std::vector<const OwnerField*> order = [] {
        std::vector<const OwnerField*> list;
        for (const OwnerField& field : kFields)
            if (field.readStep > 0)
                list.push_back(&field);
        std::sort(list.begin(), list.end(),
                  [](const OwnerField* a, const OwnerField* b) { return a->readStep < b->readStep; });
        return list;
    }();
    return order;
}

const std::vector<EditInput>& editOrder() {
    static const std::vector<EditInput> order = [] {
        std::vector<std::pair<int, EditInput>> steps;
        for (const OwnerField& field : kFields) {
            if (field.editStep > 0)
                steps.push_back({field.editStep, EditInput{&field, false}});
            if (field.partnerEditStep > 0)
                steps.push_back({field.partnerEditStep, EditInput{&field, true}});
        }
        std::sort(steps.begin(), steps.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<EditInput> list;
        for (const auto& step : steps)
            list.push_back(step.second);
        return list;
    }();
    return order;
}

const OwnerField* byControl(const QString& control) {
    for (const OwnerField& field : kFields)
        if (control == QLatin1String(field.control))
            return &field;
    return nullptr;
}

const OwnerField* bySuffix(const QString& suffix) {
    for (const OwnerField& field : kFields)
        if (suffix == QLatin1String(field.suffix))
            return &field;
    return nullptr;
}

QStringList detailSuffixes() {
    QStringList suffixes{QStringLiteral("_Poznamky.ext"),
                         QStringLiteral("_Poznamky.ini"),
                         QStringLiteral("_Profily.ext"),
                         QStringLiteral("_HlavniAdmin.ext"),
                         QStringLiteral("_ZakladniDeskaDetaily.ini"),
                         QStringLiteral("_SeriovaCisla.ext")};
    for (const ComponentSlot& slot : componentSlots())
        suffixes.append(slot.warrantyFile());
    for (const ComponentSlot& slot : componentSlots())
        suffixes.append(slot.settingsFile());
    for (const ComponentSlot& slot : componentSlots())
        suffixes.append(slot.serialFile());
    for (const ComponentSlot& slot : componentSlots())
        suffixes.append(slot.noteFile());
    return suffixes;
}

QStringList dataSuffixes() {
    QStringList suffixes;
    for (const OwnerField& field : kFields)
        if (field.kind != FieldKind::OwnerList)
            suffixes.append(field.suffixText());
    suffixes.append(detailSuffixes());
    return suffixes;
}

QString memoFileText(const QString& widgetText) {
    return TextFile::toCrLf(widgetText);
}

QString choiceFileText(const QString& item) {
    return item + QLatin1String("\r\n");
}

QString buildDateFileText(const QDate& date) {
    return DateForm::format(date) + QLatin1String("\r\n");
}

QString dualCoreFileText() {
    return QStringLiteral("[DualCore]\r\nChecked=1\r\n");
}

QString memoFromFile(const QString& fileText) {
    return TextFile::fromCrLf(fileText);
}

QString choiceFromFile(const QString& fileText) {
    const QStringList lines = TextFile::splitLines(fileText);
    return lines.isEmpty() ? QString() : lines.first();
}

QString buildDateText(const QString& fileText) {
    QString text = fileText;
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return text;
}

std::optional<QDate> buildDateFromFile(const QString& fileText) {
    return DateForm::parse(buildDateText(fileText));
}

bool dualCoreFromFile(const QString& fileText) {
    return IniFile::fromText(fileText).readBool(QStringLiteral("DualCore"), QStringLiteral("Checked"), false);
}

} // namespace OwnerFields
