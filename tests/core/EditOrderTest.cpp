// The order in which Edit enables the record's inputs: a column of the
// field table beside the write and read orders.
#include "core/record/OwnerFields.h"

#include <gtest/gtest.h>

#include <QSet>
#include <algorithm>

namespace {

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

// Control names of the edit walk in walk order, partner inputs included, as given by each
// EditInput's controlName.
QStringList editOrderNames() {
    QStringList names;
    for (const EditInput& input : OwnerFields::editOrder())
        names << input.controlName();
    return names;
}

// The lists are compared whole, so an input added, dropped or moved in the walk fails here.
TEST(EditOrder, CoversExactlyTheInputsEditEnabledInTheirOrder) {
    QStringList expected;
    for (const char* name : kEditedInputs)
        expected << QLatin1String(name);
    EXPECT_EQ(editOrderNames(), expected);
}

TEST(EditOrder, EachInputOnceWithStepsOneByOne) {
    const QStringList names = editOrderNames();
    // A set no smaller than the list means no control name appears twice in the walk.
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), names.size());
    QList<int> steps;
    // Each field contributes its own step and its partner's; a step of 0 keeps an input out. After
    // sorting, the steps must read 1, 2, 3, … with no gap or repeat, and their count must equal
    // the walk's length, so each walked input has exactly one step.
    for (const OwnerField& field : OwnerFields::fields())
        for (const int step : {field.editStep, field.partnerEditStep})
            if (step > 0)
                steps << step;
    std::sort(steps.begin(), steps.end());
    for (int i = 0; i < steps.size(); ++i)
        EXPECT_EQ(steps[i], i + 1);
    EXPECT_EQ(steps.size(), names.size());
}

// Where Edit's order differs from the write pass: these inputs come first.
struct Before {
    // first must come before then in the walk.
    const char* first;
    const char* then;
};

// Both DHCP pairs put the box before the address and mask memos, both radio buttons precede both
// memos they pair with, and the computer name comes before the domain radio button.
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
    // The membership asserts come first so indexOf never returns -1 in the order check.
    for (const Before& pair : kBefore) {
        ASSERT_TRUE(names.contains(QLatin1String(pair.first))) << pair.first;
        ASSERT_TRUE(names.contains(QLatin1String(pair.then))) << pair.then;
        EXPECT_LT(names.indexOf(QLatin1String(pair.first)), names.indexOf(QLatin1String(pair.then)))
            << pair.first << " before " << pair.then;
    }
    // Each software box just before its memo.
    int software = 0;
    // Only CheckBoxFlag fields are counted. ASSERT_GT on the memo's index proves the memo is
    // walked and not first, so names[memo - 1] is valid and must be the partner box. Ten such
    // fields match the ten box-and-memo software pairs of kEditedInputs.
    for (const OwnerField& field : OwnerFields::fields()) {
        if (field.kind != FieldKind::CheckBoxFlag)
            continue;
        ++software;
        const qsizetype memo = names.indexOf(field.controlName());
        ASSERT_GT(memo, 0) << field.control;
        EXPECT_EQ(names[memo - 1], QLatin1String(field.partner)) << field.control;
    }
    EXPECT_EQ(software, 10);
}

// A partner in the walk is a control without a row of its own; the rows
// left out are the ones Edit enables before its walk.
TEST(EditOrder, PartnersWithoutRowsAndRowsLeftOut) {
    // An input flagged as partner must have no row of its own, so byControl finds nothing for its
    // name.
    for (const EditInput& input : OwnerFields::editOrder()) {
        if (input.partner) {
            EXPECT_EQ(OwnerFields::byControl(input.controlName()), nullptr) << input.field->control;
        }
    }
    QStringList leftOut;
    // Fields with editStep 0 are collected in fields() order, which the comparison also fixes.
    for (const OwnerField& field : OwnerFields::fields())
        if (field.editStep == 0)
            leftOut << field.controlName();
    EXPECT_EQ(leftOut, QStringList({"MemoMajitel", "MemoTelefon", "MemoAdresaFirmy", "MemoOddeleni",
                                    "DatePickerSestaveno"}));
}

} // namespace
