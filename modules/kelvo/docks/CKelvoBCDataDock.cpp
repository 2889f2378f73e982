/*
 * Shows the boundary condition shared by the selected faces and writes the user's changes back to
 * their blocks. RefreshAll reads the selection into the form while m_bRefreshing is set, so that
 * filling a combo does not come back through its slot as an edit. A change by the user takes the
 * other way: the slot turns the combo row into a code, and Edit gets one function that writes the
 * code for a block and face and another that adapts the form. The selection, Edit and the numeric
 * parameter fields come from CUnsBCDataDock. The type must be known before the subtype, because
 * each type has its own list of subtype codes.
 */
#include "modules/kelvo/docks/CKelvoBCDataDock.h"

#include "core/items/BoundaryConditionKeys.h"
#include "core/simulation/ISimulation.h"
#include "gui/widgets/CLineEdit.h"
#include "gui/widgets/FieldInUse.h"
#include "modules/kelvo/model/blocks/KelvoBCVocabulary.h"
#include "modules/kelvo/shared/docks/FieldRanges.h"
#include "modules/kelvo/shared/docks/CKelvoUnsBlockDataDock.h"
#include "modules/kelvo/shared/model/CUnsBlock.h"
#include "modules/kelvo/shared/model/KelvoOptionVocabulary.h"
#include "selection/selectables/CUnstructuredBCSelectable.h"

#include "ui_CKelvoBCDataDock.h"

#include <cmath>

namespace
{
constexpr double kNotSet = CUnsBlock::kNotSet;
constexpr int kWall = 0;
constexpr int kSymmetry = 2;
constexpr int kOutlet = 12;
constexpr int kStagnationInlet = 16;
// Indexed by the row of the flow entry combo. Code 2 is absent, so row and code part at the end:
// row 2 is code 3.
const QVector<int> kFlowEntryCodes{0, 1, 3};

// For face 7 and "Mach" this gives "BC.7.Parameter.Mach".
QString ParameterKey(qint64 bcId, const QString &name)
{
    return QStringLiteral("BC.%1.Parameter.%2").arg(bcId).arg(name);
}
} // namespace

CKelvoBCDataDock::CKelvoBCDataDock(QWidget *parent) : CUnsBCDataDock(parent)
{
    m_pForm = new Ui_CKelvoBCDataDock;
    m_pForm->setupUi(this);
    m_pForm->m_pToolBox->layout()->setSpacing(2);
    m_pForm->m_pFlowEntryCB->setCurrentIndex(0);
    // The first item added to an empty combo becomes its current row and emits
    // currentIndexChanged; the flag keeps the type slot from taking that for a choice by the user.
    m_bRefreshing = true;
    UseFormControls({{m_pForm->m_pMachE, "Mach"},
                     {m_pForm->m_pVelocityE, "Velocity"},
                     {m_pForm->m_pAlphaE, "Alpha"},
                     {m_pForm->m_pBetaE, "Beta"},
                     {m_pForm->m_pUE, "Vx"},
                     {m_pForm->m_pVE, "Vy"},
                     {m_pForm->m_pWE, "Vz"},
                     {m_pForm->m_pPressureE, "Pressure"},
                     {m_pForm->m_pTemperatureE, "Temperature"},
                     {m_pForm->m_pTurbIntensityE, "TurbIntensity"},
                     {m_pForm->m_pMassFlowRateE, "MassFlowRate"}},
                    m_pForm->m_pTransparencySlider, m_pForm->m_pTransparencySpinBox);
    SetNumberFieldsFinite(*this);
    for (CLineEdit *field : {m_pForm->m_pPressureE, m_pForm->m_pTemperatureE})
        SetFieldRange(*field, EFieldRange::Positive);
    for (CLineEdit *field : {m_pForm->m_pMachE, m_pForm->m_pVelocityE})
        SetFieldRange(*field, EFieldRange::NotNegative);
    // The dock keeps these two with the block; no input file has them.
    for (CLineEdit *field : {m_pForm->m_pTemperatureE, m_pForm->m_pTurbIntensityE})
        SetFieldWrittenRule(*field, [] { return false; });
    // The rows follow CodeListZeroToThree(), and both the type slot and RefreshAll translate
    // through the same list. A different order here would store the wrong type.
    m_pForm->m_pTypeCB->clear();
    for (const int code : CodeListZeroToThree())
        m_pForm->m_pTypeCB->addItem(KelvoBCTypeNames().value(code));
    ClearFields();
    m_bRefreshing = false;
    m_pForm->m_pToolBox->setCurrentIndex(0);
}

CKelvoBCDataDock::~CKelvoBCDataDock()
{
    // The form object holds only pointers; the widgets are children of the dock and Qt deletes
    // them with it.
    delete m_pForm;
}

// The result serves RefreshAll directly as a combo row, so -1 leaves the combo without a choice.
// It is also -1 when a face has no block. Without a simulation the result is 0, with an empty
// selection 2, which is also the default for a face that stores nothing.
int CKelvoBCDataDock::GetSelectedIsDistance() const
{
    if (!CurrentSimulation())
        return 0;
    if (m_Selection.Get().isEmpty())
        return 2;
    // Here -2 means that no face has been read yet. Faces with 1, 1 and 2 set the result to 1,
    // pass once and return -1 at the third.
    int result = -2;
    for (const SKelvoBCFace &face : m_Selection.Get()) {
        if (!FaceBlock(face))
            return -1;
        const int distance = int(ReadInt(face, QStringLiteral("IsDistance"), 2));
        if (result != -2 && distance != result)
            return -1;
        result = distance;
    }
    return result;
}

void CKelvoBCDataDock::on_m_pTypeCB_currentIndexChanged(int row)
{
    if (m_bRefreshing || row < 0)
        return;
    const int code = CodeListZeroToThree().value(row, -1);
    // Picking the type already shown ends here, before the subtype and the mass flow would be
    // reset.
    if (code == GetSelectedBCType())
        return;
    Edit([code](CUnsBlock &block, qint64 bcId) { block.SetBCType(bcId, code); },
         [this, code] {
             // The old subtype may not exist under the new type, so the list is built anew and its
             // first entry applied. This reads the type back from the selection and therefore
             // needs the new code stored first.
             FillSubTypeCombo(true);
             if (ISimulation *simulation = CurrentSimulation())
                 simulation->RedrawAllViews();
             m_pForm->m_pIsDistanceT->setVisible(code == kWall);
             m_pForm->m_pIsDistanceCB->setVisible(code == kWall);
             m_pForm->m_pFlowConditionPage->setEnabled(code != kSymmetry);
         });
}

void CKelvoBCDataDock::on_m_pSubTypeCB_currentIndexChanged(int row)
{
    if (m_bRefreshing || row < 0)
        return;
    // A row has a meaning only within the list of the current type; a row outside that list gives
    // -1 and is dropped.
    const int code = KelvoBCSubTypeCodes(GetSelectedBCType()).value(row, -1);
    if (code < 0 || code == GetSelectedBCSubType())
        return;
    Edit([code](CUnsBlock &block, qint64 bcId) { block.SetInt(Key(bcId, "BCSubType"), code, 1); },
         [this, code] {
             // A mass flow belongs to an outlet only.
             m_pForm->m_pMassFlowRateE->clear();
             // Runs for every change of subtype, also one to the outlet, so a mass flow has to be
             // entered after the subtype is chosen.
             m_pForm->m_pMassFlowRateE->setPlaceholderText(QStringLiteral("Not Set"));
             SetBCParameter(QStringLiteral("MassFlowRate"), QString());
             m_pForm->m_pMassFlowRateE->setEnabled(code == kOutlet);
             for (QLineEdit *edit : {m_pForm->m_pMachE, m_pForm->m_pAlphaE, m_pForm->m_pBetaE})
                 edit->setEnabled(code != kStagnationInlet);
         });
}

void CKelvoBCDataDock::on_m_pIsDistanceCB_currentIndexChanged(int row)
{
    if (m_bRefreshing || row < 0)
        return;
    // The row itself is the stored value, with no code list between, so the order of the items in
    // the form must not change.
    Edit([row](CUnsBlock &block, qint64 bcId) { block.SetInt(Key(bcId, "IsDistance"), row, 2); }, [] {});
}

void CKelvoBCDataDock::on_m_pFlowEntryCB_currentIndexChanged(int row)
{
    if (m_bRefreshing || row < 0)
        return;
    // The entry code is kept as a double among the face's parameters: row 2 is stored as 3.0, and
    // RefreshAll converts it back to int.
    const double code = kFlowEntryCodes.value(row);
    Edit([code](CUnsBlock &block,
                qint64 bcId) { block.SetDouble(ParameterKey(bcId, "FlowConditionEntry"), code, kNotSet); },
         [this] { UpdateFlowEntryFields(); });
}

// Switches the coarse groups only. RefreshAll calls it first and then narrows the flow page by
// type and single fields by subtype; in the other order this call would undo the narrowing.
void CKelvoBCDataDock::EnableFields(bool enable)
{
    for (QWidget *widget : {static_cast<QWidget *>(m_pForm->m_pTypeT), static_cast<QWidget *>(m_pForm->m_pTypeCB),
                            static_cast<QWidget *>(m_pForm->m_pSubTypeT), static_cast<QWidget *>(m_pForm->m_pSubTypeCB),
                            static_cast<QWidget *>(m_pForm->m_pIsDistanceT),
                            static_cast<QWidget *>(m_pForm->m_pIsDistanceCB), m_pForm->m_pFlowConditionPage})
        widget->setEnabled(enable);
}

void CKelvoBCDataDock::FillSubTypeCombo(bool applyFirst)
{
    QStringList names;
    for (const int code : KelvoBCSubTypeCodes(GetSelectedBCType()))
        names << KelvoBCSubTypeNames().value(code);
    // The slot is called directly, since row 0 may already be current and would then emit no
    // signal. It still compares codes, so nothing is written when the first subtype is the one the
    // faces have.
    if (FillSubTypes(m_pForm->m_pSubTypeT, m_pForm->m_pSubTypeCB, names) && applyFirst)
        on_m_pSubTypeCB_currentIndexChanged(0);
}

void CKelvoBCDataDock::UpdateFlowEntryFields()
{
    const int row = m_pForm->m_pFlowEntryCB->currentIndex();
    // A mixed selection leaves the combo at row -1; the code is then -1 and all seven label and
    // field pairs are hidden. Row 1 shows velocity, alpha and beta, row 2 (code 3) the three
    // components.
    const int code = row < 0 ? -1 : kFlowEntryCodes.value(row, -1);
    const auto show = [](QWidget *label, QWidget *edit, bool visible) {
        label->setVisible(visible);
        edit->setVisible(visible);
    };
    show(m_pForm->m_pMachT, m_pForm->m_pMachE, code == 0);
    show(m_pForm->m_pVelocityT, m_pForm->m_pVelocityE, code == 1);
    show(m_pForm->m_pAlphaT, m_pForm->m_pAlphaE, code == 0 || code == 1);
    show(m_pForm->m_pBetaT, m_pForm->m_pBetaE, code == 0 || code == 1);
    show(m_pForm->m_pUT, m_pForm->m_pUE, code == 3);
    show(m_pForm->m_pVT, m_pForm->m_pVE, code == 3);
    show(m_pForm->m_pWT, m_pForm->m_pWE, code == 3);
}

void CKelvoBCDataDock::RefreshAll()
{
    if (!HasShownSelection()) {
        ClearFields();
        EnableFields(false);
        UpdateTitleLabel();
        return;
    }
    EnableFields(true);
    m_bRefreshing = true;
    const int type = GetSelectedBCType();
    // A type outside the list gives index -1, which shows an empty combo instead of a wrong name.
    m_pForm->m_pTypeCB->setCurrentIndex(CodeListZeroToThree().indexOf(type));
    FillSubTypeCombo(false);
    // Raised again after the subtype combo was filled, so that the index changes below are covered
    // whatever state the fill left the flag in.
    m_bRefreshing = true;
    const int subType = GetSelectedBCSubType();
    m_pForm->m_pSubTypeCB->setCurrentIndex(KelvoBCSubTypeCodes(type).indexOf(subType));
    m_pForm->m_pIsDistanceT->setVisible(type == kWall);
    m_pForm->m_pIsDistanceCB->setVisible(type == kWall);
    m_pForm->m_pIsDistanceCB->setCurrentIndex(GetSelectedIsDistance());
    m_pForm->m_pFlowConditionPage->setEnabled(type != kSymmetry);
    const double entry = GetSelectedBCParameter(QStringLiteral("FlowConditionEntry"));
    // Faces that store no entry count as code 0, the Mach entry, while differing faces give -1 and
    // no row. A stored 3.0 becomes code 3 and row 2.
    const int entryCode = entry == kMixed ? -1 : entry == kNotSet ? 0 : int(entry);
    m_pForm->m_pFlowEntryCB->setCurrentIndex(entry == kMixed ? -1 : kFlowEntryCodes.indexOf(entryCode));
    ShowParameters();
    // The slots that normally set these states return early while the flag is up, so the subtype
    // rules are repeated here and must stay in step with the subtype slot.
    m_pForm->m_pMassFlowRateE->setEnabled(subType == kOutlet);
    for (QLineEdit *edit : {m_pForm->m_pMachE, m_pForm->m_pAlphaE, m_pForm->m_pBetaE})
        edit->setEnabled(subType != kStagnationInlet);
    UpdateFlowEntryFields();
    ShowFaceDisplay(m_pForm->m_pColormapB);
    m_bRefreshing = false;
    UpdateTitleLabel();
    repaint();
}
