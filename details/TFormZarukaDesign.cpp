/*
 * Holds each slot's designer names for the warranty window, and builds the table of every text the
 * window shows once. Each entry holds a section, a language key, the Czech default, the name of
 * the control it goes to, and whether it is a caption, a hint or a held text. warrantyTabDesigns
 * gives one design row per slot, read by index beside componentSlots(). kSlotKeys lists the keys
 * every slot repeats, and controlName turns a key's Target into a control name. buildTexts walks
 * all of these in reading order, and warrantyWindowTexts keeps its result.
 */
#include "details/TFormZarukaDesign.h"

#include <QByteArray>
#include <deque>
#include <vector>

const std::array<WarrantyTabDesign, ComponentSlotCount>& warrantyTabDesigns() {
    // Row i must describe slot i of componentSlots(), because buildTexts pairs the two by index; a
    // row out of order would give a tab another slot's names. The columns follow
    // WarrantyTabDesign's field order.
    static const std::array<WarrantyTabDesign, ComponentSlotCount> table{{
        {"Základní deska", "Label10", "Label11", "GroupBox4", "Label16", "Label17", "Label18", "Label12",
         "Label14", "Label58", "SpinEditZakladniDeska", "ButtonOKMainboardHint"},
        {"Grafická karta", "Label28", "Label29", "GroupBox8", "Label34", "Label35", "Label36", "Label30",
         "Label32", "Label85", "SpinEditGrafickaKarta", "ButtonOKGraphicCardHint"},
        {"1. CD/DVD", "Label37", "Label38", "GroupBox10", "Label43", "Label44", "Label45", "Label39",
         "Label41", "Label106", "SpinEdit1CDDVD", "ButtonOK1CDDVDHint"},
        {"2. CD/DVD", "Label46", "Label47", "GroupBox12", "Label52", "Label53", "Label54", "Label48",
         "Label50", "Label107", "SpinEdit2CDDVD", "ButtonOK2CDDVDHint"},
        {"CPU", "Label55", "Label56", "GroupBox14", "Label61", "Label62", "Label63", "Label57", "Label59",
         "Label111", "SpinEditCPU", "ButtonOKCPUHint"},
        {"1. harddisk", "Label64", "Label65", "GroupBox16", "Label70", "Label71", "Label72", "Label66",
         "Label68", "Label112", "SpinEdit1Harddisk", "ButtonOK1HarddiskHint"},
        {"2. harddisk", "Label73", "Label74", "GroupBox18", "Label79", "Label80", "Label81", "Label75",
         "Label77", "Label113", "SpinEdit2Harddisk", "ButtonOK2HarddiskHint"},
        {"3. harddisk", "Label82", "Label83", "GroupBox20", "Label88", "Label89", "Label90", "Label84",
         "Label86", "Label114", "SpinEdit3Harddisk", "ButtonOK3HarddiskHint"},
        {"4. harddisk", "Label122", "Label123", "GroupBox31", "Label124", "Label125", "Label126", "Label128",
         "Label129", "Label127", "SpinEdit4Harddisk", "ButtonOK4HarddiskHint"},
        {"1. paměť", "Label91", "Label92", "GroupBox22", "Label97", "Label98", "Label99", "Label93",
         "Label95", "Label115", "SpinEdit1Pamet", "ButtonOK1MemoryHint"},
        {"2. paměť", "Label1", "Label2", "GroupBox1", "Label3", "Label4", "Label5", "Label6", "Label8",
         "Label116", "SpinEdit2Pamet", "ButtonOK2MemoryHint"},
        {"3. paměť", "Label13", "Label15", "GroupBox3", "Label19", "Label20", "Label21", "Label22", "Label24",
         "Label117", "SpinEdit3Pamet", "ButtonOK3MemoryHint"},
        {"4. paměť", "Label26", "Label27", "GroupBox7", "Label31", "Label33", "Label40", "Label42", "Label51",
         "Label118", "SpinEdit4Pamet", "ButtonOK4MemoryHint"},
        {"1. AV karta", "Label130", "Label131", "GroupBox33", "Label132", "Label133", "Label134", "Label136",
         "Label137", "Label135", "SpinEdit1AVKarta", "ButtonOK1AVCardHint"},
        {"2. AV karta", "Label140", "Label141", "GroupBox35", "Label142", "Label143", "Label144", "Label146",
         "Label147", "Label145", "SpinEdit2AVkarta", "ButtonOK1AVCardHint"},
        {"Herní zařízení", "Label150", "Label151", "GroupBox37", "Label152", "Label153", "Label154",
         "Label156", "Label157", "Label155", "SpinEditHerniZarizeni", "ButtonOKPlayDeviceHint"},
        {"Monitor", "Label9", "Label23", "GroupBox28", "Label87", "Label96", "Label101", "Label25", "Label49",
         "Label119", "SpinEditMonitor", "ButtonOKMonitorHint"},
        {"Tiskárna", "Label102", "Label103", "GroupBox30", "Label108", "Label109", "Label110", "Label104",
         "Label105", "Label120", "SpinEditTiskarna", "ButtonOKPrinterHint"},
        {"Case", "Label160", "Label161", "GroupBox39", "Label162", "Label163", "Label164", "Label166",
         "Label167", "Label165", "SpinEditCase", "ButtonOKCaseHint"},
        {"Zdroj", "Label170", "Label171", "GroupBox41", "Label172", "Label173", "Label174", "Label176",
         "Label177", "Label175", "SpinEditZdroj", "ButtonOKPowerSupplyHint"},
        {"Síťová karta", "Label60", "Label67", "GroupBox25", "Label69", "Label76", "Label78", "Label94",
         "Label100", "Label121", "SpinEditSitovaKarta", "ButtonOKNetworkCardHint"},
    }};
    // A function-local static: it is built on the first call and shared by every caller, and C++
    // makes that first initialization thread-safe.
    return table;
}

namespace {

// The same 18 keys for every slot: the key's suffix after the slot's
// English stem, the Czech text, and which control takes it.
enum class Target {
    // Each value names one control of a tab; controlName maps it to that control's object name for
    // a given slot.
    StartCaption,
    EndCaption,
    PeriodGroup,
    Explanation,
    PeriodCaption,
    UnitCaption,
    // Remember and NoWarranty name check boxes whose names are a fixed prefix plus the slot key,
    // not a column of the design row.
    Remember,
    NoWarranty,
    StartDateCaption,
    EndDateCaption,
    SerialCaption,
    // Two keys use this target, the note button's caption and its hint, so one control receives
    // both.
    NoteButton,
    SerialField,
    SerialOk,
    StartCalendar,
    EndCalendar,
    // Taken from the design row rather than built from a prefix, as is every caption target above.
    SpinEdit,
};

// One key that every slot repeats: the full language key is the slot's English stem followed by
// suffix.
struct SlotKey {
    const char* suffix;
    const char* czech;
    Target target;
    // Whether the text goes to the control's caption or to its hint.
    TextProperty property;
};

// Entries are emitted per slot in this order. The suffixes must stay distinct, or two texts of one
// slot would share a key.
const SlotKey kSlotKeys[] = {
    {"From", "Záruka začíná:", Target::StartCaption, TextProperty::Caption},
    {"To", "Záruka končí:", Target::EndCaption, TextProperty::Caption},
    {"Warranty", "Délka záruky", Target::PeriodGroup, TextProperty::Caption},
    {"WarrantyTitle1",
     "Standardně je záruka nastavena na 2 roky. Pokud chcete nastavit jinou záruční dobu, zaškrtněte volbu "
     "\"Zapamatovat záruční dobu\" a změňte hodnotu níže.",
     Target::Explanation, TextProperty::Caption},
    {"WarrantyTitle2", "Záruční doba:", Target::PeriodCaption, TextProperty::Caption},
    {"WarrantyTitle3", "roky", Target::UnitCaption, TextProperty::Caption},
    {"WarrantyRemember", "Zapamatovat záruční dobu", Target::Remember, TextProperty::Caption},
    {"WarrantyNone", "Není záruka", Target::NoWarranty, TextProperty::Caption},
    {"FromTitle", "Záruka začíná dne:", Target::StartDateCaption, TextProperty::Caption},
    {"ToTitle", "Záruka končí dne:", Target::EndDateCaption, TextProperty::Caption},
    {"SerialNumber", "Sériové číslo:", Target::SerialCaption, TextProperty::Caption},
    {"ButtonNotes", "Poznámky...", Target::NoteButton, TextProperty::Caption},
    {"SerialNumberHint", "Do tohoto pole vložte sériové číslo", Target::SerialField, TextProperty::Hint},
    {"ButtonHint", "Klikněte na toto tlačítko pro přidání poznámky", Target::NoteButton, TextProperty::Hint},
    {"ButtonOKSNHint", "Klikněte na toto tlačítko pro uložení sériového čísla", Target::SerialOk,
     TextProperty::Hint},
    {"FromHint", "Vyberte začátek záruky", Target::StartCalendar, TextProperty::Hint},
    {"ToHint", "Vyberte konec záruky", Target::EndCalendar, TextProperty::Hint},
    {"WarrantyHint", "Délka záruky", Target::SpinEdit, TextProperty::Hint},
};

// Design-row targets return the designer name stored for the slot; the rest are a fixed prefix
// plus slot.key, so key CPU with EndCalendar gives MonthCalendarDoCPU.
QByteArray controlName(Target target, const ComponentSlot& slot, const WarrantyTabDesign& design) {
    // Converted once so that the prefix cases can join a literal and the key with +.
    const QByteArray key(slot.key);
    switch (target) {
    case Target::StartCaption:
        return design.startCaption;
    case Target::EndCaption:
        return design.endCaption;
    case Target::PeriodGroup:
        return design.periodGroup;
    case Target::Explanation:
        return design.explanation;
    case Target::PeriodCaption:
        return design.periodCaption;
    case Target::UnitCaption:
        return design.unitCaption;
    case Target::Remember:
        return "CBZapamatovat" + key;
    case Target::NoWarranty:
        return "CBNeniZaruka" + key;
    case Target::StartDateCaption:
        return design.startDateCaption;
    case Target::EndDateCaption:
        return design.endDateCaption;
    case Target::SerialCaption:
        return design.serialCaption;
    case Target::NoteButton:
        return "BtnPoznamka" + key;
    case Target::SerialField:
        return "MemoSN" + key;
    case Target::SerialOk:
        return "BtnOKSN" + key;
    case Target::StartCalendar:
        return "MonthCalendarOd" + key;
    case Target::EndCalendar:
        return "MonthCalendarDo" + key;
    case Target::SpinEdit:
        return design.spinEdit;
    }
    // Reached only for a value outside the enum, which yields an empty name.
    return QByteArray();
}

// TextEntry takes plain char pointers, so each name built at run time is first stored in names and
// its pointer is taken from there.
std::vector<TextEntry> buildTexts() {
    // The built names live as long as the table.
    static std::deque<QByteArray> names;
    // A deque keeps earlier elements in place as it grows, unlike a vector, so pointers already
    // handed out stay valid.
    auto keep = [](const QByteArray& name) { return names.emplace_back(name).constData(); };
    // Every entry except the three messages falls under this section.
    const char* section = "FormZaruka";
    // Both are indexed with the same i below, so slot i's texts use design row i.
    const auto& table = componentSlots();
    const auto& designs = warrantyTabDesigns();

    std::vector<TextEntry> texts;
    // The window caption goes to the form itself and carries an empty control name.
    texts.push_back({section, "FormCaption", "Záruka", "", TextProperty::Caption});
    // Tab entries: the key is "Tab" plus the English stem, the Czech text comes from the design
    // row, and the control is "Tab" plus the slot key.
    for (size_t i = 0; i < table.size(); ++i)
        texts.push_back({section, keep("Tab" + QByteArray(table[i].english)), designs[i].tabCaption,
                         keep("Tab" + QByteArray(table[i].key)), TextProperty::Caption});
    // All of one slot's keys come before the next slot's, so a slot's texts stay together; for a
    // stem X, the FromHint entry gets the key XFromHint.
    for (size_t i = 0; i < table.size(); ++i)
        for (const SlotKey& k : kSlotKeys)
            texts.push_back({section, keep(QByteArray(table[i].english) + k.suffix), k.czech,
                             keep(controlName(k.target, table[i], designs[i])), k.property});
    // These keys come from the design row rather than a pattern. All of them share one Czech text
    // and target BtnOK plus the slot key.
    for (size_t i = 0; i < table.size(); ++i)
        texts.push_back({section, designs[i].okHintKey, "Klikněte na toto tlačítko pro uložení",
                         keep("BtnOK" + QByteArray(table[i].key)), TextProperty::Hint});
    // Caption and hint both name BtnZavrit. That name is a string literal, which already lives for
    // the whole run, so keep is not needed.
    texts.push_back({section, "ButtonClose", "Zavřít", "BtnZavrit", TextProperty::Caption});
    texts.push_back({section, "ButtonCloseHint", "Klikněte na toto tlačítko pro zavření dialogu", "BtnZavrit",
                     TextProperty::Hint});
    // The three message texts sit in section Dialogs, marked Held and with no control name.
    texts.push_back({"Dialogs", "WarrantyNotSet", "Nenastavili jste záruční dobu!", "", TextProperty::Held});
    texts.push_back({"Dialogs", "WarrantySaved", "Záruční doba byla úspěšně nastavena a uložena.", "",
                     TextProperty::Held});
    texts.push_back({"Dialogs", "WarrantyDisabled", "Záruční doba je zrušena.", "", TextProperty::Held});
    // The caption that WarrantyCalendar::setFooterCaption places before today's date in the
    // calendars' footer.
    texts.push_back({section, "TodayFooter", "Dnes:", "", TextProperty::Held});
    return texts;
}

} // namespace

// Built on the first call only; later calls reuse the same entries, whose pointers point into
// names or into string literals.
TextTable warrantyWindowTexts() {
    static const std::vector<TextEntry> texts = buildTexts();
    return texts;
}
