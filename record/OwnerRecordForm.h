#pragma once

#include "core/record/ComponentSlot.h"
#include "core/record/HardwareList.h"
#include "core/record/OwnerRecordValue.h"
#include "core/record/RecordWriter.h"
#include "core/record/WarrantyStatus.h"
#include "record/WorkMode.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <utility>
#include <vector>

class FormControls;
class MemoLine;
class MemoText;
class QAbstractButton;
class QCheckBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QWidget;

// The owner record on the main window's form: moves an OwnerRecordValue to
// and from the form's controls, row by row of the field table, and gives
// the form the control states of a work mode. It works on the controls of
// the form it is given, found by their names, and knows nothing of the
// window: the window owns one, answers the user and keeps what was loaded
// and saved.
//
// A field of the record is its row in the field table (core/record/
// OwnerFields) and its control, named as the row says, in the form: the
// rules here go by the row's kind.
class OwnerRecordForm {
public:
    explicit OwnerRecordForm(const FormControls& form);
    OwnerRecordForm(const OwnerRecordForm&) = delete;
    OwnerRecordForm& operator=(const OwnerRecordForm&) = delete;

    // Filling the form from a record as RecordReader reads it, field by
    // field in the loading order. A missing file sets its control to its
    // no-value state, so nothing of an earlier owner stays. Nothing is
    // enabled and no file is changed. The radio buttons' and the DHCP box's
    // click behaviour does not run.
    struct Filled {
        // The stored build-date text when it is not a valid date; the owner
        // is then shown without a build date.
        std::optional<QString> invalidBuildDate;
    };
    Filled fill(const OwnerRecordValue& record);
    // The values of a hardware list, in the list's order: only the fields
    // it sets change, each as if typed or chosen (the radio buttons' and
    // the DHCP box's click behaviour runs). Unlike fill, the owner's name
    // is set too, and a build date sets the picker and hides the set-date
    // button without touching the stored text.
    void fillImport(const HardwareList::Import& imported);
    // The record as the form holds it now, under the name in MemoMajitel:
    // memo texts as typed, the chosen items ("" for none or the
    // placeholder, which is flagged), the boxes and buttons, the build date
    // while one is set.
    OwnerRecordValue gather() const;
    // Follows a written record on the form: the upper-cased memos, a list
    // narrowed to its stored item, a memo cleared with its file, the build
    // date's stored text.
    void showWritten(const OwnerRecordValue& stored, const RecordWriter::Outcome& done);
    // Empties every record memo and unchecks the software boxes (their
    // memos hide), as opening an owner does before it loads the record.
    void clear();
    // Whether a build date is set: the set button is hidden.
    bool buildDateSet() const;

    // Gives the form a mode's buttons, menu items, mode labels, record
    // inputs and focus. AddNewOwner also empties the record (the fixed lists
    // at their default selection, no build date, the status images hidden,
    // the detail buttons in normal weight); the other two keep every value.
    void apply(WorkMode mode);
    // Edit: enables the owner group's inputs, then every other input in
    // Edit's order, each drop-down list showing the loaded value.
    void enableForEdit(const OwnerRecordValue& loaded);

    // The three status images of a slot ("ZarukaGrafickakartaPozor" included).
    QLabel* warrantyImage(const ComponentSlot& slot, WarrantyStatus status) const;
    // Shows the slot's image of the status; none for nullopt.
    void showWarrantyStatus(const ComponentSlot& slot, std::optional<WarrantyStatus> status);
    void hideAllWarrantyImages();

    // A control of the field table (a row's control or partner) by name;
    // nullptr for any other name.
    QWidget* control(const QString& name) const;
    // The inputs a work mode enables or disables: every row's control, the
    // software boxes and radio buttons, CBDHCP and the two build-date
    // buttons.
    const QList<QWidget*>& inputs() const { return m_inputs; }
    // The software rows: check box and memo, in the table's order.
    struct SoftwareRow {
        QCheckBox* box;
        QWidget* memo;
    };
    const std::vector<SoftwareRow>& softwareRows() const { return m_softwareRows; }

    // Where the form under root and the field table disagree: a row whose
    // control or partner is missing or of the wrong kind, a record input of
    // the form that no row names. Empty when they agree.
    static QStringList mismatches(const QWidget& root);

private:
    void enterAddNewOwner();
    void enterSelectOwner();
    void enterEditCurrentOwner();
    void enableForEdit(const EditInput& input, const OwnerRecordValue& loaded);
    QAbstractButton* partnerButton(const OwnerField& field) const;

    // The controls the rules name, besides the field table's.
    struct NamedControls {
        MemoLine* MemoMajitel;
        MemoText* Memo1;
        QCheckBox* CBDHCP;
        QCheckBox* CBDualCore;
        QDateEdit* DatePickerSestaveno;
        QPushButton* BtnNastaveniSestaveni;
        QPushButton* BtnNastaveniSestaveniStorno;
        QPushButton* BtnUvodniPanel;
        QPushButton* BtnPoznamky;
        QPushButton* BtnUzivatelskeProfily;
        QPushButton* BtnZakladniDeskaDetaily;
        QPushButton* BtnSeriovaCisla;
    };
    const NamedControls m_form;
    QHash<QString, QWidget*> m_controls;
    QList<QWidget*> m_inputs;
    std::vector<SoftwareRow> m_softwareRows;
    std::array<std::array<QLabel*, 3>, ComponentSlotCount> m_warrantyImages{};

    // A control's state in each mode (AddNewOwner, SelectOwner, EditCurrentOwner).
    enum class Shown { Keep, Show, Hide };
    enum class Able { Keep, Enable, Disable };
    struct ModeCell {
        Shown shown = Shown::Keep;
        Able able = Able::Keep;
        bool bold = false;
    };
    struct ModeRow {
        QObject* control; // a widget or an action
        std::array<ModeCell, 3> modes;
    };
    std::vector<ModeRow> m_modeTable;
};
