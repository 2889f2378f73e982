#include "modules/kelvo/docks/CKelvoBCDataDock.h"

#include "core/items/BoundaryConditionKeys.h"
#include "core/items/ISelectableRegistry.h"
#include "core/preferences/CPreferences.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "core/startup/CWidgetManager.h"
#include "foundation/IPromptService.h"
#include "gui/dialogs/CColormapDialog.h"
#include "gui/docks/DockLinkLabel.h"
#include "modules/kelvo/docks/CKelvoUnsBlockDataDock.h"
#include "modules/kelvo/model/CUnsBlock.h"
#include "modules/kelvo/model/KelvoBCVocabulary.h"
#include "modules/kelvo/model/KelvoOptionVocabulary.h"
#include "selection/CSelectableManager.h"
#include "selection/selectables/CSelectable.h"
#include "selection/selectables/CUnstructuredBCSelectable.h"
#include "view/colormaps/ColormapPixmap.h"
#include "view/drawables/IDrawable.h"

#include "ui_CKelvoBCDataDock.h"

#include <cfloat>
#include <cmath>

namespace
{
constexpr double kNotSet = CUnsBlock::kNotSet;
constexpr int kMixedType = 4;
constexpr int kWall = 0;
constexpr int kSymmetry = 2;
constexpr int kOutlet = 12;
constexpr int kStagnationInlet = 16;
const QVector<int> kFlowEntryCodes{0, 1, 3};

QString Key(qint64 bcId, const QString &name)
{
    return QStringLiteral("BC.%1.%2").arg(bcId).arg(name);
}
QString ParameterKey(qint64 bcId, const QString &name)
{
    return Key(bcId, QStringLiteral("Parameter.") + name);
}
} // namespace

const double CKelvoBCDataDock::kMixed = DBL_MAX;

CKelvoBCDataDock::CKelvoBCDataDock(QWidget *parent) : CDockWidget(parent)
{
    SetDockArea(Qt::RightDockWidgetArea);
    SetUserFlag(false);
    SetAvailable(true);
    m_pForm = new Ui_CKelvoBCDataDock;
    m_pForm->setupUi(this);
    m_pForm->m_pToolBox->layout()->setSpacing(2);
    m_pForm->m_pFlowEntryCB->setCurrentIndex(0);
    CPreferences::Instance().ApplyFontIncrease(this, false);
    m_ParameterEdits = {{m_pForm->m_pMachE, "Mach"},
                        {m_pForm->m_pVelocityE, "Velocity"},
                        {m_pForm->m_pAlphaE, "Alpha"},
                        {m_pForm->m_pBetaE, "Beta"},
                        {m_pForm->m_pUE, "Vx"},
                        {m_pForm->m_pVE, "Vy"},
                        {m_pForm->m_pWE, "Vz"},
                        {m_pForm->m_pPressureE, "Pressure"},
                        {m_pForm->m_pTemperatureE, "Temperature"},
                        {m_pForm->m_pTurbIntensityE, "TurbIntensity"},
                        {m_pForm->m_pMassFlowRateE, "MassFlowRate"}};
    for (const SParameterEdit &field : m_ParameterEdits) {
        const QString name = field.name;
        QLineEdit *edit = field.edit;
        connect(edit, &QLineEdit::editingFinished, this, [this, name, edit] { SetBCParameter(name, edit->text()); });
    }
    m_bRefreshing = true;
    connect(m_pForm->m_pTransparencySlider, &QSlider::valueChanged, this, &CKelvoBCDataDock::SlotTransparencyChanged);
    connect(m_pForm->m_pTransparencySlider, &QSlider::sliderReleased, this,
            &CKelvoBCDataDock::SlotTransparencySliderReleased);
    connect(m_pForm->m_pTransparencySpinBox, QOverload<int>::of(&QSpinBox::valueChanged),
            m_pForm->m_pTransparencySlider, &QSlider::setValue);
    m_pForm->m_pTypeCB->clear();
    for (const int code : CodeListZeroToThree())
        m_pForm->m_pTypeCB->addItem(KelvoBCTypeNames().value(code));
    ClearFields();
    m_bRefreshing = false;
    m_pTitleLabel = NewDockLinkLabel(this);
    connect(m_pTitleLabel, &QLabel::linkActivated, this, &CKelvoBCDataDock::ShowSelectedBCNames);
    m_pForm->m_pToolBox->setCurrentIndex(0);
}

CKelvoBCDataDock::~CKelvoBCDataDock()
{
    delete m_pForm;
}

ISimulation *CKelvoBCDataDock::CurrentSimulation() const
{
    return CSimulationManager::Instance()->FindSimulation(m_Selection.GetSimulationId());
}

CUnsBlock *CKelvoBCDataDock::FaceBlock(const SKelvoBCFace &face) const
{
    ISimulation *simulation = CurrentSimulation();
    auto *block = simulation ? dynamic_cast<CUnsBlock *>(simulation->FindItem(face.itemId, -1)) : nullptr;
    return block && GetBCIndex(*block, face.bcId) >= 0 ? block : nullptr;
}

qint64 CKelvoBCDataDock::ReadInt(const SKelvoBCFace &face, const QString &key, qint64 fallback) const
{
    const CUnsBlock *block = FaceBlock(face);
    return block ? block->GetInt(Key(face.bcId, key), fallback) : fallback;
}

int CKelvoBCDataDock::GetSelectedBCType() const
{
    if (!CurrentSimulation())
        return kMixedType;
    int result = kMixedType;
    for (const SKelvoBCFace &face : m_Selection.Get()) {
        if (!FaceBlock(face))
            return kMixedType;
        const int type = int(ReadInt(face, QStringLiteral("BCType"), 0));
        if (result != kMixedType && type != result)
            return kMixedType;
        result = type;
    }
    return result;
}

int CKelvoBCDataDock::GetSelectedBCSubType() const
{
    if (!CurrentSimulation())
        return 0;
    int result = 0;
    for (const SKelvoBCFace &face : m_Selection.Get()) {
        if (!FaceBlock(face))
            return 0;
        const int subType = int(ReadInt(face, QStringLiteral("BCSubType"), 1));
        if (result != 0 && subType != result)
            return 0;
        result = subType;
    }
    return result;
}

int CKelvoBCDataDock::GetSelectedIsDistance() const
{
    if (!CurrentSimulation())
        return 0;
    if (m_Selection.Get().isEmpty())
        return 2;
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

double CKelvoBCDataDock::GetSelectedBCParameter(const QString &name) const
{
    if (!CurrentSimulation() || m_Selection.Get().isEmpty())
        return kNotSet;
    double result = 0;
    for (int n = 0; n < m_Selection.Get().size(); ++n) {
        const CUnsBlock *block = FaceBlock(m_Selection.Get().at(n));
        if (!block)
            return kNotSet;
        const double value = GetBCParameter(*block, m_Selection.Get().at(n).bcId, name);
        if (n == 0)
            result = value;
        else if (!(value == result))
            return kMixed;
    }
    return result;
}

template <typename Store, typename FollowUp> void CKelvoBCDataDock::Edit(Store store, FollowUp followUp)
{
    ISimulation *simulation = CurrentSimulation();
    if (!simulation)
        return;
    simulation->BeginEdit();
    for (const SKelvoBCFace &face : m_Selection.Get()) {
        for (CItem *item : simulation->GetLinkedItems(face.itemId, true)) {
            if (auto *block = dynamic_cast<CUnsBlock *>(item))
                store(*block, face.bcId);
        }
    }
    followUp();
    simulation->EndEdit(false);
}

void CKelvoBCDataDock::on_m_pTypeCB_currentIndexChanged(int row)
{
    if (m_bRefreshing || row < 0)
        return;
    const int code = CodeListZeroToThree().value(row, -1);
    if (code == GetSelectedBCType())
        return;
    Edit([code](CUnsBlock &block, qint64 bcId) { block.SetBCType(bcId, code); },
         [this, code] {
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
    const int code = KelvoBCSubTypeCodes(GetSelectedBCType()).value(row, -1);
    if (code < 0 || code == GetSelectedBCSubType())
        return;
    Edit([code](CUnsBlock &block, qint64 bcId) { block.SetInt(Key(bcId, "BCSubType"), code, 1); },
         [this, code] {
             // A mass flow belongs to an outlet only.
             m_pForm->m_pMassFlowRateE->clear();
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
    Edit([row](CUnsBlock &block, qint64 bcId) { block.SetInt(Key(bcId, "IsDistance"), row, 2); }, [] {});
}

void CKelvoBCDataDock::on_m_pFlowEntryCB_currentIndexChanged(int row)
{
    if (m_bRefreshing || row < 0)
        return;
    const double code = kFlowEntryCodes.value(row);
    Edit([code](CUnsBlock &block,
                qint64 bcId) { block.SetDouble(ParameterKey(bcId, "FlowConditionEntry"), code, kNotSet); },
         [this] { UpdateFlowEntryFields(); });
}

void CKelvoBCDataDock::SetBCParameter(const QString &name, const QString &text)
{
    if (m_bRefreshing)
        return;
    bool number = true;
    const double value = text.isEmpty() ? kNotSet : QLocale::c().toDouble(text, &number);
    // "nan" and "inf" read as numbers, yet no solver takes them.
    if (!number || !std::isfinite(value) || !CurrentSimulation() || value == GetSelectedBCParameter(name))
        return;
    Edit([&name, value](CUnsBlock &block, qint64 bcId) { block.SetDouble(ParameterKey(bcId, name), value, kNotSet); },
         [] {});
}

void CKelvoBCDataDock::SlotSelectableDoubleClicked(ISelectable *selectable)
{
    SlotSelectableDoubleClicked(QVector<ISelectable *>{selectable});
}

void CKelvoBCDataDock::SlotSelectableDoubleClicked(QVector<ISelectable *> selectables)
{
    if (!IsAvailable() || selectables.isEmpty() || !selectables.first())
        return;
    const qint64 simulationId = selectables.first()->GetSimulationId();
    if (!CKelvoUnsBlockDataDock::AcceptsSimulation(simulationId, m_nServedType))
        return;
    QVector<SKelvoBCFace> faces;
    for (const ISelectable *selectable : selectables) {
        const auto *face = dynamic_cast<const CUnstructuredBCSelectable *>(selectable);
        if (!face || selectable->GetMask() != CUnsBlock::kBCMask)
            return;
        faces.append({selectable->GetItemId(), face->GetBCIndex()});
    }
    emit SignalCloseExcept(this);
    if (m_Selection.Bind(simulationId, faces)) {
        m_nViewId = selectables.first()->GetViewId();
        RefreshAll();
    }
    show();
}

void CKelvoBCDataDock::SlotSelectableDeleted(ISelectable *selectable)
{
    const auto *bcFace = dynamic_cast<const CUnstructuredBCSelectable *>(selectable);
    if (!bcFace || selectable->GetMask() != CUnsBlock::kBCMask ||
        !CKelvoUnsBlockDataDock::AcceptsSimulation(selectable->GetSimulationId(), m_nServedType))
        return;
    const qint64 simulationId = selectable->GetSimulationId();
    if (m_Selection.Remove(simulationId, SKelvoBCFace{selectable->GetItemId(), bcFace->GetBCIndex()}))
        RefreshAll();
}

void CKelvoBCDataDock::SlotRefreshAll()
{
    if (isVisible())
        RefreshAll();
}

void CKelvoBCDataDock::ClearFields()
{
    m_bRefreshing = true;
    for (const SParameterEdit &field : m_ParameterEdits)
        field.edit->clear();
}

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
    const QVector<int> codes = KelvoBCSubTypeCodes(GetSelectedBCType());
    m_pForm->m_pSubTypeT->setEnabled(!codes.isEmpty());
    m_pForm->m_pSubTypeT->setVisible(!codes.isEmpty());
    m_pForm->m_pSubTypeCB->setEnabled(!codes.isEmpty());
    m_pForm->m_pSubTypeCB->setVisible(!codes.isEmpty());
    if (codes.isEmpty() || !CurrentSimulation() || m_Selection.Get().isEmpty() || !FaceBlock(m_Selection.Get().first()))
        return;
    m_bRefreshing = true;
    m_pForm->m_pSubTypeCB->clear();
    for (const int code : codes)
        m_pForm->m_pSubTypeCB->addItem(KelvoBCSubTypeNames().value(code));
    m_pForm->m_pSubTypeCB->setCurrentIndex(0);
    m_bRefreshing = false;
    if (applyFirst)
        on_m_pSubTypeCB_currentIndexChanged(0);
}

void CKelvoBCDataDock::UpdateFlowEntryFields()
{
    const int row = m_pForm->m_pFlowEntryCB->currentIndex();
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

ISelectable *CKelvoBCDataDock::FaceSelectable(const SKelvoBCFace &face) const
{
    for (ISelectable *selectable : ISelectableRegistry::Instance()->GetItemSelectables(
             m_nViewId, m_Selection.GetSimulationId(), face.itemId, CUnsBlock::kBCMask)) {
        const auto *bcFace = dynamic_cast<const CUnstructuredBCSelectable *>(selectable);
        if (bcFace && bcFace->GetBCIndex() == face.bcId)
            return selectable;
    }
    return nullptr;
}

void CKelvoBCDataDock::RefreshAll()
{
    const bool valid = CurrentSimulation() && !m_Selection.Get().isEmpty() &&
                       (m_Selection.Get().size() > 1 || FaceBlock(m_Selection.Get().first()));
    if (!valid) {
        ClearFields();
        EnableFields(false);
        UpdateTitleLabel();
        return;
    }
    EnableFields(true);
    m_bRefreshing = true;
    const int type = GetSelectedBCType();
    m_pForm->m_pTypeCB->setCurrentIndex(CodeListZeroToThree().indexOf(type));
    FillSubTypeCombo(false);
    m_bRefreshing = true;
    const int subType = GetSelectedBCSubType();
    m_pForm->m_pSubTypeCB->setCurrentIndex(KelvoBCSubTypeCodes(type).indexOf(subType));
    m_pForm->m_pIsDistanceT->setVisible(type == kWall);
    m_pForm->m_pIsDistanceCB->setVisible(type == kWall);
    m_pForm->m_pIsDistanceCB->setCurrentIndex(GetSelectedIsDistance());
    m_pForm->m_pFlowConditionPage->setEnabled(type != kSymmetry);
    const double entry = GetSelectedBCParameter(QStringLiteral("FlowConditionEntry"));
    const int entryCode = entry == kMixed ? -1 : entry == kNotSet ? 0 : int(entry);
    m_pForm->m_pFlowEntryCB->setCurrentIndex(entry == kMixed ? -1 : kFlowEntryCodes.indexOf(entryCode));
    for (const SParameterEdit &field : m_ParameterEdits) {
        const double value = GetSelectedBCParameter(field.name);
        field.edit->setText(value == kNotSet  ? QString()
                            : value == kMixed ? QStringLiteral("-Multiple-")
                                              : QString::number(value, 'g', 6));
    }
    m_pForm->m_pMassFlowRateE->setEnabled(subType == kOutlet);
    for (QLineEdit *edit : {m_pForm->m_pMachE, m_pForm->m_pAlphaE, m_pForm->m_pBetaE})
        edit->setEnabled(subType != kStagnationInlet);
    UpdateFlowEntryFields();
    if (m_nViewId != -1) {
        if (ISelectable *selectable = FaceSelectable(m_Selection.Get().first())) {
            const QVector<IDrawable *> drawables = selectable->GetDrawables(false);
            const double alpha = drawables.isEmpty() ? 1.0 : drawables.first()->GetAlphaValue();
            const int transparency = int(std::floor((1.0 - alpha) * 100.0 + 0.5));
            m_pForm->m_pTransparencySlider->setValue(transparency);
            const QSignalBlocker blocker(m_pForm->m_pTransparencySpinBox);
            m_pForm->m_pTransparencySpinBox->setValue(transparency);
            if (!drawables.isEmpty()) {
                const QPixmap pixmap = ColormapPixmap(drawables.first()->GetColormapSettings(), 18);
                m_pForm->m_pColormapB->setIcon(
                    QIcon(pixmap.scaled(18, 18, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
                m_pForm->m_pColormapB->setIconSize(QSize(18, 18));
            }
        }
    }
    m_bRefreshing = false;
    UpdateTitleLabel();
    repaint();
}

void CKelvoBCDataDock::UpdateTitleLabel()
{
    setWindowTitle(QString());
    QString text = QStringLiteral("Boundary: Not Selected");
    if (CurrentSimulation() && m_Selection.Get().size() > 1) {
        text = QStringLiteral("Boundary: <a href='show'>Multiple Selection</a>");
    } else if (CurrentSimulation() && m_Selection.Get().size() == 1) {
        const CItem *block = CurrentSimulation()->FindItem(m_Selection.Get().first().itemId, -1);
        if (block)
            text =
                QStringLiteral("Boundary: %1").arg(GetBCName(*block, m_Selection.Get().first().bcId).toHtmlEscaped());
    }
    m_pTitleLabel->setText(text);
}

void CKelvoBCDataDock::ShowSelectedBCNames()
{
    ISimulation *simulation = CurrentSimulation();
    if (!simulation)
        return;
    QStringList names;
    for (const SKelvoBCFace &face : m_Selection.Get()) {
        if (const CItem *block = simulation->FindItem(face.itemId, -1))
            names.append(block->GetString(Key(face.bcId, "Name"), QString()));
    }
    IPromptService::Instance().Information(this, QStringLiteral("Selected Items"),
                                           QStringLiteral("Selected Boundary Conditions:\n") + names.join('\n'));
}

void CKelvoBCDataDock::SlotTransparencyChanged(int value)
{
    {
        const QSignalBlocker blocker(m_pForm->m_pTransparencySpinBox);
        m_pForm->m_pTransparencySpinBox->setValue(value);
    }
    if (m_bRefreshing || m_nViewId == -1)
        return;
    if (m_pForm->m_pTransparencySlider->isSliderDown()) {
        m_nPendingTransparency = value;
        m_bTransparencyPending = true;
        return;
    }
    ApplyTransparency(value);
}

void CKelvoBCDataDock::SlotTransparencySliderReleased()
{
    if (m_bRefreshing || m_nViewId == -1 || !m_bTransparencyPending)
        return;
    m_bTransparencyPending = false;
    ApplyTransparency(m_nPendingTransparency);
}

void CKelvoBCDataDock::ApplyTransparency(int value)
{
    for (const SKelvoBCFace &face : m_Selection.Get()) {
        for (ISelectable *selectable : ISelectableRegistry::Instance()->GetItemSelectables(
                 m_nViewId, m_Selection.GetSimulationId(), face.itemId, CUnsBlock::kBCMask)) {
            const auto *bcFace = dynamic_cast<const CUnstructuredBCSelectable *>(selectable);
            if (auto *own = dynamic_cast<CSelectable *>(selectable); own && bcFace && bcFace->GetBCIndex() == face.bcId)
                own->SetAlphaPercent(100 - value, false);
        }
    }
    CWidgetManager::Instance()->UpdateViews(m_nViewId, false, true);
}

void CKelvoBCDataDock::on_m_pColormapB_clicked()
{
    if (m_nViewId == -1 || m_Selection.Get().isEmpty())
        return;
    if (ISelectable *selectable = FaceSelectable(m_Selection.Get().first()))
        CSelectableManager::Instance()->SelectOnly(m_nViewId, m_Selection.GetSimulationId(), selectable);
    CColormapDialog dialog;
    dialog.LoadState(m_nViewId, m_Selection.GetSimulationId(), true);
    dialog.exec();
    RefreshAll();
    CWidgetManager::Instance()->UpdateViews(m_nViewId, false, true);
}

void CKelvoBCDataDock::on_m_pCloseB_clicked()
{
    Close();
}

void CKelvoBCDataDock::Close()
{
    m_Selection.Clear();
    CDockWidget::Close();
}

void CKelvoBCDataDock::SetViewAndSimulation(qint64, qint64 simulationId)
{
    m_Selection.Follow(simulationId);
    RefreshAll();
    SetAvailable(CKelvoUnsBlockDataDock::AcceptsSimulation(simulationId, m_nServedType));
    if (!IsAvailable())
        Close();
}
