/*
 * Lets the user edit the boundary condition of the selected faces and keeps the parameter fields
 * in step with the chosen type and subtype. The two combo slots store a choice through Edit and
 * then enable the fields that choice uses, and changeVisibilityOfFields is the one place where a
 * field is switched on or off. Switching a field off also erases its parameter from the selection,
 * so a change of type or subtype can discard data. RefreshAll goes the other way and loads the
 * combos and fields from the selection. While code fills the widgets, m_bRefreshing keeps the
 * combo slots from storing anything.
 */
#include "modules/tarno/docks/CTarnoBCDataDock.h"

#include "gui/widgets/CLineEdit.h"
#include "modules/kelvo/shared/docks/FieldRanges.h"
#include "modules/kelvo/shared/model/KelvoOptionVocabulary.h"
#include "modules/tarno/CTarnoModule.h"
#include "modules/tarno/model/TarnoVocabulary.h"

#include "ui_CTarnoBCDataDock.h"

namespace
{
constexpr int kWall = 0;
constexpr int k2D = 3;
// Stands in for a combo row without a code. It equals neither kWall nor k2D, so the type slot then
// ends in disableAll.
constexpr int kNoType = 4;
const QStringList kNodeFields{"NodeX", "NodeY", "NodeZ"};

// The parameters each wall subtype uses, the node displacements included.
QStringList WallFields(int subType)
{
    switch (subType) {
    case CTarnoBCDataDock::eTemperature:
        return QStringList{"Pressure", "Temperature"} + kNodeFields;
    case CTarnoBCDataDock::eHeatFlux:
        return QStringList{"Pressure", "Qs"} + kNodeFields;
    case CTarnoBCDataDock::eConvection:
        return QStringList{"Pressure", "RadEq", "TInf", "Conv", "Hr", "Lambda"} + kNodeFields;
    case CTarnoBCDataDock::eRobin:
        return QStringList{"Robin_A", "Robin_G"} + kNodeFields;
    case CTarnoBCDataDock::eRadiation:
        return QStringList{"Pressure", "RadEq", "TInf"} + kNodeFields;
    // A subtype outside the five, eNone included, yields no names at all, not even the node
    // displacements. Handing that list to changeVisibilityOfFields would empty and disable every
    // field.
    default:
        return {};
    }
}
} // namespace

CTarnoBCDataDock::CTarnoBCDataDock(QWidget *parent) : CUnsBCDataDock(parent)
{
    m_pForm = new Ui_CTarnoBCDataDock;
    m_pForm->setupUi(this);
    m_pForm->m_pToolBox->layout()->setSpacing(2);
    // Filling the type combo below changes its current row, which would otherwise run the type
    // slot during construction.
    m_bRefreshing = true;
    // The names must be spelled as in WallFields and kNodeFields, because Fields finds an edit by
    // its name and silently skips a name it does not know.
    const QVector<SParameterEdit> edits{{m_pForm->m_pPressureE, "Pressure"},
                                        {m_pForm->m_pTemperatureE, "Temperature"},
                                        {m_pForm->m_pRobin_AE, "Robin_A"},
                                        {m_pForm->m_pRobin_GE, "Robin_G"},
                                        {m_pForm->m_pQsE, "Qs"},
                                        {m_pForm->m_pRadEqE, "RadEq"},
                                        {m_pForm->m_pTInfE, "TInf"},
                                        {m_pForm->m_pConvE, "Conv"},
                                        {m_pForm->m_pHrE, "Hr"},
                                        {m_pForm->m_pLambdaE, "Lambda"},
                                        {m_pForm->m_pNodeXE, "NodeX"},
                                        {m_pForm->m_pNodeYE, "NodeY"},
                                        {m_pForm->m_pNodeZE, "NodeZ"}};
    SetNumberFieldsFinite(*this);
    for (CLineEdit *edit : {m_pForm->m_pPressureE, m_pForm->m_pTemperatureE, m_pForm->m_pTInfE})
        SetFieldRange(*edit, EFieldRange::Positive);
    SetFieldRange(*m_pForm->m_pRadEqE, EFieldRange::UnitInterval);
    SetFieldRange(*m_pForm->m_pConvE, EFieldRange::NotNegative);
    UseFormControls(edits, m_pForm->m_pTransparencySlider, m_pForm->m_pTransparencySpinBox);
    ServeOnly(CTarnoModule::kType);
    m_pForm->m_pTypeCB->clear();
    // Rows follow the order of the code list. The type slot turns a row back into a code by
    // position and RefreshAll does the reverse, so the combo must not be sorted or filtered.
    for (const int code : CodeListZeroToThree())
        m_pForm->m_pTypeCB->addItem(TarnoBCTypeNames().value(code));
    ClearFields();
    m_bRefreshing = false;
    m_pForm->m_pToolBox->setCurrentIndex(0);
}

CTarnoBCDataDock::~CTarnoBCDataDock()
{
    delete m_pForm;
}

QList<CLineEdit *> CTarnoBCDataDock::Fields(const QStringList &names) const
{
    QList<CLineEdit *> fields;
    for (const SParameterEdit &field : m_ParameterEdits) {
        // The result follows the order of m_ParameterEdits, not of the names. The cast relies on
        // every registered edit being a CLineEdit, as those in the constructor are.
        if (names.contains(field.name))
            fields.append(static_cast<CLineEdit *>(field.edit));
    }
    return fields;
}

void CTarnoBCDataDock::changeVisibilityOfFields(const QList<CLineEdit *> &fieldsToEnable)
{
    for (const SParameterEdit &field : m_ParameterEdits) {
        const bool enable = fieldsToEnable.contains(static_cast<CLineEdit *>(field.edit));
        // Going from convection to temperature, for example, keeps Pressure and the node
        // displacements, enables Temperature, and erases RadEq, TInf, Conv, Hr and Lambda from
        // both form and selection.
        if (!enable) {
            field.edit->clear();
            SetBCParameter(field.name, QString());
        }
        field.edit->setEnabled(enable);
    }
}

void CTarnoBCDataDock::enableFieldsInParametersTab(TarnoBCSubType_e eBCSubType)
{
    changeVisibilityOfFields(Fields(WallFields(eBCSubType)));
}

void CTarnoBCDataDock::enableFieldsOf2D()
{
    changeVisibilityOfFields(Fields(kNodeFields));
}

void CTarnoBCDataDock::disableAll()
{
    changeVisibilityOfFields({});
}

void CTarnoBCDataDock::EnableSelectionControls(bool enable)
{
    for (QWidget *widget : {static_cast<QWidget *>(m_pForm->m_pTypeT), static_cast<QWidget *>(m_pForm->m_pTypeCB),
                            static_cast<QWidget *>(m_pForm->m_pSubTypeT), static_cast<QWidget *>(m_pForm->m_pSubTypeCB),
                            m_pForm->m_pFlowConditionPage})
        widget->setEnabled(enable);
}

void CTarnoBCDataDock::FillSubTypeCombo(bool applyFirst)
{
    QStringList names;
    for (const qint64 code : TarnoBCSubTypeCodes(GetSelectedBCType()))
        names << TarnoBCSubTypeNames().value(int(code));
    // The type slot passes true, so that a new type starts with its first subtype. RefreshAll
    // passes false, because it must show the stored subtype and not replace it.
    if (FillSubTypes(m_pForm->m_pSubTypeT, m_pForm->m_pSubTypeCB, names) && applyFirst)
        on_m_pSubTypeCB_currentIndexChanged(0);
}

void CTarnoBCDataDock::on_m_pTypeCB_currentIndexChanged(int index)
{
    if (m_bRefreshing)
        return;
    const int type = index < 0 ? kNoType : CodeListZeroToThree().value(index, kNoType);
    if (!CurrentSimulation() || type == GetSelectedBCType())
        return;
    // FillSubTypeCombo reads the type back through GetSelectedBCType, so the second function
    // counts on the first having stored the new type.
    Edit([type](CUnsBlock &block, qint64 bcId) { block.SetBCType(bcId, type); },
         [this, type] {
             FillSubTypeCombo(true);
             CurrentSimulation()->RedrawAllViews();
             const bool parameters = type == kWall || type == k2D;
             m_pForm->m_pFlowConditionPage->setEnabled(parameters);
             if (type == kWall)
                 enableFieldsInParametersTab(eTemperature);
             else if (type == k2D)
                 enableFieldsOf2D();
             else
                 disableAll();
         });
}

void CTarnoBCDataDock::on_m_pSubTypeCB_currentIndexChanged(int index)
{
    if (m_bRefreshing)
        return;
    const int type = GetSelectedBCType();
    // A row outside the list, such as -1 from an emptied combo, falls back to eTemperature.
    const qint64 subType = TarnoBCSubTypeCodes(type).value(index, eTemperature);
    if (!CurrentSimulation() || subType == GetSelectedBCSubType())
        return;
    if (type == kWall)
        enableFieldsInParametersTab(TarnoBCSubType_e(subType));
    else if (type == k2D)
        enableFieldsOf2D();
    Edit([subType](CUnsBlock &block, qint64 bcId) { block.SetInt(Key(bcId, "BCSubType"), subType, 1); }, [] {});
}

void CTarnoBCDataDock::RefreshAll()
{
    if (!HasShownSelection()) {
        ClearFields();
        EnableSelectionControls(false);
        UpdateTitleLabel();
        repaint();
        return;
    }
    EnableSelectionControls(true);
    m_bRefreshing = true;
    const int type = GetSelectedBCType();
    m_pForm->m_pTypeCB->setCurrentIndex(CodeListZeroToThree().indexOf(type));
    FillSubTypeCombo(false);
    // Raised again so that setting the subtype row stays mute whatever state the filling of the
    // combo left the flag in.
    m_bRefreshing = true;
    const int subType = GetSelectedBCSubType();
    m_pForm->m_pSubTypeCB->setCurrentIndex(TarnoBCSubTypeCodes(type).indexOf(subType));
    // A 2D face keeps its page so that its node displacements stay editable.
    m_pForm->m_pFlowConditionPage->setEnabled(type == kWall || type == k2D);
    // The values go in before the fields are enabled or disabled, so that the pass below can empty
    // those the type does not use.
    ShowParameters();
    // A wall whose subtype is eNone is left out on purpose: its field list is empty, and applying
    // it would wipe the parameters of a mixed selection. Types other than wall and 2D need no
    // pass, since their whole page is disabled above.
    if (type == k2D)
        enableFieldsOf2D();
    else if (type == kWall && subType != eNone)
        enableFieldsInParametersTab(TarnoBCSubType_e(subType));
    ShowFaceDisplay(m_pForm->m_pColormapB);
    m_bRefreshing = false;
    UpdateTitleLabel();
    repaint();
}
