// The three orders of the field table: the write pass, the loading and
// Edit's walk, taken from the table's order and the relations its rows
// name, each as the program has always kept it. A row added to the table
// since may stand anywhere among them.
#include "core/record/OwnerFields.h"

#include <gtest/gtest.h>

#include <QSet>
#include <span>

namespace {

// Every file of the write pass, in its order.
const char* const kWrittenFiles[] = {
    "_Majitel.maj",
    "_Telefon.ext",
    "_Firma.ext",
    "_Oddeleni.ext",
    "_Sestaveno.ext",
    "_OS.ext",
    "_SP.ext",
    "_WU.ext",
    "_SerioveCisloOS.ext",
    "_TypPC.ext",
    "_ZDJmeno.ext",
    "_ZDBIOS.ext",
    "_CipsetJmeno.ext",
    "_CipsetVerze.ext",
    "_GrafikaJmeno.ext",
    "_GrafikaKonektor.ext",
    "_GrafikaVerze.ext",
    "_GrafikaPamet.ext",
    "_CDDVD1Jmeno.ext",
    "_CDDVD2Jmeno.ext",
    "_CDDVD1FW.ext",
    "_CDDVD2FW.ext",
    "_SitovaKarta.ext",
    "_MAC.ext",
    "_SouborovyManazer.ext",
    "_ProhlizecObrazku.ext",
    "_Archivator.ext",
    "_Firewall.ext",
    "_Antivirus.ext",
    "_KancelarskyBalik.ext",
    "_Prohlizec.ext",
    "_EmailovyKlient.ext",
    "_Kodeky.ext",
    "_ASPI.ext",
    "_IP.ext",
    "_Maska.ext",
    "_NazevPocitace.ext",
    "_Domena.ext",
    "_Skupina.ext",
    "_CPU.ext",
    "_CPUDualCore.ini",
    "_CPUFrekvence.ext",
    "_CPUTyp.ext",
    "_CPUL2Cache.ext",
    "_CPUPatice.ext",
    "_1Harddisk.ext",
    "_1HarddiskRPM.ext",
    "_1HarddiskCache.ext",
    "_1HarddiskKonektor.ext",
    "_RAID1.ext",
    "_2Harddisk.ext",
    "_2HarddiskRPM.ext",
    "_2HarddiskCache.ext",
    "_2HarddiskKonektor.ext",
    "_RAID2.ext",
    "_3Harddisk.ext",
    "_3HarddiskRPM.ext",
    "_3HarddiskCache.ext",
    "_3HarddiskKonektor.ext",
    "_RAID3.ext",
    "_4Harddisk.ext",
    "_4HarddiskRPM.ext",
    "_4HarddiskCache.ext",
    "_4HarddiskKonektor.ext",
    "_RAID4.ext",
    "_1Pamet.ext",
    "_1PametTyp.ext",
    "_1PametRychlost.ext",
    "_2Pamet.ext",
    "_2PametTyp.ext",
    "_2PametRychlost.ext",
    "_3Pamet.ext",
    "_3PametTyp.ext",
    "_3PametRychlost.ext",
    "_4Pamet.ext",
    "_4PametTyp.ext",
    "_4PametRychlost.ext",
    "_1AVKarta.ext",
    "_2AVKarta.ext",
    "_HerniZarizeni.ext",
    "_Monitor.ext",
    "_MonitorKonektor.ext",
    "_Tiskarna.ext",
    "_TiskarnaKonektor.ext",
    "_Case.ext",
    "_Zdroj.ext",
    "_ZdrojKabelaz.ext",
};

// Every field file of the data folder, in the loading order.
const char* const kLoadedFiles[] = {
    "_Telefon.ext",
    "_Firma.ext",
    "_Oddeleni.ext",
    "_Sestaveno.ext",
    "_OS.ext",
    "_SP.ext",
    "_WU.ext",
    "_SerioveCisloOS.ext",
    "_TypPC.ext",
    "_ZDJmeno.ext",
    "_ZDBIOS.ext",
    "_CipsetJmeno.ext",
    "_CipsetVerze.ext",
    "_GrafikaJmeno.ext",
    "_GrafikaVerze.ext",
    "_GrafikaKonektor.ext",
    "_GrafikaPamet.ext",
    "_CDDVD1Jmeno.ext",
    "_CDDVD2Jmeno.ext",
    "_CDDVD1FW.ext",
    "_CDDVD2FW.ext",
    "_SitovaKarta.ext",
    "_MAC.ext",
    "_SouborovyManazer.ext",
    "_ProhlizecObrazku.ext",
    "_Archivator.ext",
    "_Firewall.ext",
    "_Antivirus.ext",
    "_KancelarskyBalik.ext",
    "_Prohlizec.ext",
    "_EmailovyKlient.ext",
    "_Kodeky.ext",
    "_ASPI.ext",
    "_NazevPocitace.ext",
    "_Domena.ext",
    "_Skupina.ext",
    "_IP.ext",
    "_Maska.ext",
    "_CPU.ext",
    "_CPUDualCore.ini",
    "_CPUFrekvence.ext",
    "_CPUTyp.ext",
    "_CPUL2Cache.ext",
    "_CPUPatice.ext",
    "_1Harddisk.ext",
    "_1HarddiskRPM.ext",
    "_1HarddiskCache.ext",
    "_1HarddiskKonektor.ext",
    "_RAID1.ext",
    "_2Harddisk.ext",
    "_2HarddiskRPM.ext",
    "_2HarddiskCache.ext",
    "_2HarddiskKonektor.ext",
    "_RAID2.ext",
    "_3Harddisk.ext",
    "_3HarddiskRPM.ext",
    "_3HarddiskCache.ext",
    "_3HarddiskKonektor.ext",
    "_RAID3.ext",
    "_4Harddisk.ext",
    "_4HarddiskRPM.ext",
    "_4HarddiskCache.ext",
    "_4HarddiskKonektor.ext",
    "_RAID4.ext",
    "_1Pamet.ext",
    "_1PametTyp.ext",
    "_1PametRychlost.ext",
    "_2Pamet.ext",
    "_2PametTyp.ext",
    "_2PametRychlost.ext",
    "_3Pamet.ext",
    "_3PametTyp.ext",
    "_3PametRychlost.ext",
    "_4Pamet.ext",
    "_4PametTyp.ext",
    "_4PametRychlost.ext",
    "_1AVKarta.ext",
    "_2AVKarta.ext",
    "_HerniZarizeni.ext",
    "_Monitor.ext",
    "_MonitorKonektor.ext",
    "_Tiskarna.ext",
    "_TiskarnaKonektor.ext",
    "_Case.ext",
    "_Zdroj.ext",
    "_ZdrojKabelaz.ext",
};

// Every input Edit enables in its walk, in its order.
const char* const kEditedInputs[] = {
    "CBOS",
    "MemoSP",
    "MemoWU",
    "MemoOSSerial",
    "CBTypPocitace",
    "MemoZakladniDeskaJmeno",
    "MemoZakladniDeskaBIOS",
    "MemoCipsetJmeno",
    "MemoCipsetVerze",
    "MemoGrafikaJmeno",
    "MemoGrafikaVerze",
    "MemoGrafikaPamet",
    "CBGrafickaKartaKonektor",
    "MemoCDDVD1Jmeno",
    "MemoCDDVD2Jmeno",
    "MemoCDDVD1FW",
    "MemoCDDVD2FW",
    "MemoSitovaKarta",
    "MemoMAC",
    "CBSouborovyManazer",
    "MemoSouborovyManazer",
    "CBProhlizecObrazku",
    "MemoProhlizecObrazku",
    "CBArchivator",
    "MemoArchivator",
    "CBFirewall",
    "MemoFirewall",
    "CBAntivirus",
    "MemoAntivirus",
    "CBKancelarskyBalik",
    "MemoKancelarskyBalik",
    "CBProhlizec",
    "MemoProhlizec",
    "CBEmailovyKlient",
    "MemoEmailovyKlient",
    "CBKodeky",
    "MemoKodeky",
    "CBASPI",
    "MemoASPI",
    "CBDHCP",
    "MemoIPAdresa",
    "MemoMaska",
    "MemoNazevPocitace",
    "RBDomena",
    "RBSkupina",
    "MemoDomena",
    "MemoSkupina",
    "CBCPU",
    "CBDualCore",
    "MemoCPUFrekvence",
    "MemoCPUTyp",
    "CBCPUL2Cache",
    "CBCPUPatice",
    "Memo1Harddisk",
    "CBRPM1Harddisk",
    "CBCache1Harddisk",
    "CBKonektor1Harddisk",
    "CBRAID1",
    "Memo2Harddisk",
    "CBRPM2Harddisk",
    "CBCache2Harddisk",
    "CBKonektor2Harddisk",
    "CBRAID2",
    "Memo3Harddisk",
    "CBRPM3Harddisk",
    "CBCache3Harddisk",
    "CBKonektor3Harddisk",
    "CBRAID3",
    "Memo4Harddisk",
    "CBRPM4Harddisk",
    "CBCache4Harddisk",
    "CBKonektor4Harddisk",
    "CBRAID4",
    "Memo1Pamet",
    "CBTyp1Pamet",
    "CBRychlost1Pamet",
    "Memo2Pamet",
    "CBTyp2Pamet",
    "CBRychlost2Pamet",
    "Memo3Pamet",
    "CBTyp3Pamet",
    "CBRychlost3Pamet",
    "Memo4Pamet",
    "CBTyp4Pamet",
    "CBRychlost4Pamet",
    "Memo1AVKarta",
    "Memo2AVKarta",
    "MemoHerniZarizeni",
    "MemoMonitor",
    "CBMonitorKonektor",
    "MemoTiskarna",
    "CBTiskarnaKonektor",
    "MemoCase",
    "MemoZdroj",
    "CBZdrojKabelaz",
};

// Each name of the kept order once, in that order, among those of the table's.
void expectKeptOrder(const QStringList& order, std::span<const char* const> kept) {
    // A duplicate in the order would let indexOf find a later copy of a name and hide a misplaced
    // one, so the whole order must first hold each name once.
    EXPECT_EQ(QSet<QString>(order.begin(), order.end()).size(), order.size()) << "a name twice";
    // at is the first position after the last kept name found, and each search starts there. Names
    // of the table that are not in the kept list may therefore stand anywhere between them.
    // Example: order {A, X, B} with kept {A, B} finds A at 0 (at becomes 1), then B at 2, and
    // passes. Kept {B, A} finds B at 2 (at becomes 3), then searches for A from 3, gets -1 and
    // fails.
    qsizetype at = 0;
    for (const char* name : kept) {
        const qsizetype found = order.indexOf(QLatin1String(name), at);
        // A missing name gives -1 and a name placed too early is not found from at, so this one
        // check covers both failures.
        EXPECT_GE(found, at) << name << " missing or out of its order";
        // After a miss, at stays where it was, so the names that follow are still checked against
        // the last good position and one fault does not fail every later name.
        if (found >= 0)
            at = found + 1;
    }
}

// Lists each input of Edit's walk by its control name. A partner the walk enables appears as its
// own entry.
QStringList editOrderNames() {
    QStringList names;
    for (const EditInput& input : OwnerFields::editOrder())
        names << input.controlName();
    return names;
}

TEST(EditOrder, KeepsTheInputsEditEnabledInTheirOrder) {
    expectKeptOrder(editOrderNames(), kEditedInputs);
    // Every row but the owner group's, and each partner it enables first.
    qsizetype inputs = 0;
    // Owner-group rows add 0 inputs, a row whose partner is enabled first adds 2 (the partner and
    // itself), and any other row adds 1. Equal sizes then show that the walk has nothing beyond
    // these rows and partners.
    for (const OwnerField& field : OwnerFields::fields())
        inputs += field.ownerGroup ? 0 : field.partnerEditedFirst ? 2 : 1;
    EXPECT_EQ(editOrderNames().size(), inputs);
}

// Repeats the duplicate check of the walk on its own, so a doubled input is reported even when the
// kept order still passes.
TEST(EditOrder, EachInputOnce) {
    const QStringList names = editOrderNames();
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), names.size());
}

// The write pass is simply the table: each field's index() must equal its position, counted from
// 0, and its file name must keep the kept written order.
TEST(FieldOrders, TheWritePassIsTheTablesOrder) {
    QStringList written;
    size_t index = 0;
    for (const OwnerField& field : OwnerFields::fields()) {
        written << field.suffixText();
        EXPECT_EQ(field.index(), index++) << field.suffix;
    }
    expectKeptOrder(written, kWrittenFiles);
}

// readOrder may differ from the table. For example, the graphics version is loaded before the
// connector, although the connector is written first.
TEST(FieldOrders, LoadingKeepsItsOrder) {
    QStringList loaded;
    for (const OwnerField* field : OwnerFields::readOrder())
        loaded << field->suffixText();
    expectKeptOrder(loaded, kLoadedFiles);
    EXPECT_EQ(loaded.size(), OwnerFields::FieldCount - 1); // every file but the owner-list file
}

// Where Edit's order differs from the write pass: these inputs come first.
struct Before {
    // Must have a lower index than then in the walk. Nothing requires the two to be next to each
    // other.
    const char* first;
    const char* then;
};

// Pairs where the walk leaves the write pass. The write pass has connector, version, memory for
// the graphics card, and IP, mask, then computer name, but the walk puts the memory before the
// connector and the DHCP box before both addresses. It also puts the computer name before the
// domain and workgroup buttons, and both buttons before both memos.
const Before kBefore[] = {
    {"MemoGrafikaPamet", "CBGrafickaKartaKonektor"},
    {"CBDHCP", "MemoIPAdresa"},
    {"CBDHCP", "MemoMaska"},
    {"RBDomena", "MemoDomena"},
    {"RBSkupina", "MemoDomena"},
    {"RBDomena", "MemoSkupina"},
    {"RBSkupina", "MemoSkupina"},
    {"MemoNazevPocitace", "RBDomena"},
};

TEST(EditOrder, PartnersComeBeforeTheirMemosAndTheConnectorAfterTheMemory) {
    const QStringList names = editOrderNames();
    for (const Before& pair : kBefore) {
        // Both names must be present before comparing, since indexOf gives -1 for a missing first
        // name and would make EXPECT_LT pass.
        ASSERT_TRUE(names.contains(QLatin1String(pair.first))) << pair.first;
        ASSERT_TRUE(names.contains(QLatin1String(pair.then))) << pair.then;
        EXPECT_LT(names.indexOf(QLatin1String(pair.first)), names.indexOf(QLatin1String(pair.then)))
            << pair.first << " before " << pair.then;
    }
    // Each software box just before its memo.
    int software = 0;
    // For a CheckBoxFlag row, the row's own control is the memo and its partner is the check box.
    // The partner must stand at the position right before the memo.
    for (const OwnerField& field : OwnerFields::fields()) {
        if (field.kind != FieldKind::CheckBoxFlag)
            continue;
        ++software;
        const qsizetype memo = names.indexOf(field.controlName());
        // A memo at 0 would have no predecessor, and -1 means it is missing; stopping here keeps
        // names[memo - 1] inside the list.
        ASSERT_GT(memo, 0) << field.control;
        EXPECT_EQ(names[memo - 1], QLatin1String(field.partner)) << field.control;
    }
    // Keeps the loop from passing without checking anything if no row were of this kind.
    EXPECT_GT(software, 0);
}

// A partner in the walk is a control without a row of its own; the rows
// left out are the ones Edit enables before its walk.
TEST(EditOrder, PartnersWithoutRowsAndRowsLeftOut) {
    // A partner named in the walk must not be found by byControl, so each partner has no row of
    // its own.
    for (const EditInput& input : OwnerFields::editOrder()) {
        if (input.partner) {
            EXPECT_EQ(OwnerFields::byControl(input.controlName()), nullptr) << input.field->control;
        }
    }
    // The owner group rows, in table order. They are exactly the five that kEditedInputs leaves
    // out before its first input, CBOS.
    QStringList leftOut;
    for (const OwnerField& field : OwnerFields::fields())
        if (field.ownerGroup)
            leftOut << field.controlName();
    EXPECT_EQ(leftOut, QStringList({"MemoMajitel", "MemoTelefon", "MemoAdresaFirmy", "MemoOddeleni",
                                    "DatePickerSestaveno"}));
}

} // namespace
