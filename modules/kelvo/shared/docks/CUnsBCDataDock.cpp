/*
 * Turns double-clicked boundary faces into a selection, shows what their conditions have in common
 * and writes edits back. A double-click binds the faces to m_Selection, then the derived dock's
 * RefreshAll fills the form through the helpers here. Parameter texts go back through
 * SetBCParameter and Edit into the blocks, while transparency goes straight to the selectables of
 * the view. m_bRefreshing starts true and mutes both routes, so it has to be lowered once the
 * fields are filled. UseFormControls must run before the transparency and title methods, because
 * it sets the widget pointers they use.
 */
#include "modules/kelvo/shared/docks/CUnsBCDataDock.h"

#include "core/items/BoundaryConditionKeys.h"
#include "core/items/ISelectableRegistry.h"
#include "core/preferences/CPreferences.h"
#include "core/simulation/CSimulationManager.h"
#include "core/startup/CWidgetManager.h"
#include "foundation/IPromptService.h"
#include "gui/dialogs/CColormapDialog.h"
#include "gui/docks/DockLinkLabel.h"
#include "modules/kelvo/shared/docks/CKelvoUnsBlockDataDock.h"
#include "modules/kelvo/shared/docks/FieldRanges.h"
#include "selection/CSelectableManager.h"
#include "selection/selectables/CSelectable.h"
#include "selection/selectables/CUnstructuredBCSelectable.h"
#include "view/colormaps/ColormapPixmap.h"
#include "view/drawables/IDrawable.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QSpinBox>

#include <cfloat>
#include <cmath>

namespace
{
constexpr double kNotSet = CUnsBlock::kNotSet;
constexpr int kMixedType = 4;

// For id 7 and name "P" this gives "BC.7.Parameter.P". Reading and storing agree only while the
// key keeps this form.
QString ParameterKey(qint64 bcId, const QString &name)
{
    return QStringLiteral("BC.%1.Parameter.%2").arg(bcId).arg(name);
}
} // namespace

// A marker that is compared by equality. It is a finite number, so std::isfinite does not filter
// it out, and code that shows or computes with a parameter has to test for it first.
const double CUnsBCDataDock::kMixed = DBL_MAX;

CUnsBCDataDock::CUnsBCDataDock(QWidget *parent) : CDockWidget(parent)
{
    SetDockArea(Qt::RightDockWidgetArea);
    SetUserFlag(false);
    SetAvailable(true);
}

QString CUnsBCDataDock::Key(qint64 bcId, const QString &name)
{
    return QStringLiteral("BC.%1.%2").arg(bcId).arg(name);
}

void CUnsBCDataDock::UseFormControls(const QVector<SParameterEdit> &edits, QSlider *slider, QSpinBox *spinBox)
{
    CPreferences::Instance().ApplyFontIncrease(this, false);
    m_ParameterEdits = edits;
    for (const SParameterEdit &field : m_ParameterEdits) {
        const QString name = field.name;
        QLineEdit *edit = field.edit;
        // The name and the edit are captured by value, so the handler does not depend on the
        // loop's reference into m_ParameterEdits.
        connect(edit, &QLineEdit::editingFinished, this, [this, name, edit] {
            if (FieldStorable(edit))
                SetBCParameter(name, edit->text());
        });
    }
    // Both functions read m_Selection when they are called, so they describe the selection of that
    // moment. Whatever reports unsaved texts must therefore run before the selection is replaced
    // or cleared.
    TrackFieldMarks(
        *this, [this] { return m_Selection.GetSimulationId(); },
        [this] {
            const QVector<SKelvoBCFace> &faces = m_Selection.Get();
            const CUnsBlock *block = faces.size() == 1 ? FaceBlock(faces.first()) : nullptr;
            if (!block)
                return QStringLiteral("the selected boundary conditions");
            // The two-argument arg fills both places in one pass, so a condition name that itself
            // contains "%2" is left as it is.
            return QStringLiteral("boundary condition '%1' of block '%2'")
                .arg(block->GetString(Key(faces.first().bcId, QStringLiteral("Name")), QString()), block->GetName(0));
        });
    m_pTransparencySlider = slider;
    m_pTransparencySpinBox = spinBox;
    connect(slider, &QSlider::valueChanged, this, &CUnsBCDataDock::SlotTransparencyChanged);
    connect(slider, &QSlider::sliderReleased, this, &CUnsBCDataDock::SlotTransparencySliderReleased);
    // The spin box has no store route of its own: it moves the slider, and the slider's slot does
    // the work.
    connect(spinBox, QOverload<int>::of(&QSpinBox::valueChanged), slider, &QSlider::setValue);
    m_pTitleLabel = NewDockLinkLabel(this);
    connect(m_pTitleLabel, &QLabel::linkActivated, this, &CUnsBCDataDock::ShowSelectedBCNames);
}

ISimulation *CUnsBCDataDock::CurrentSimulation() const
{
    return CSimulationManager::Instance()->FindSimulation(m_Selection.GetSimulationId());
}

// Resolves the ids anew on each call, because an undo or a deletion can remove the block or its
// condition while the face is still selected. The result is nullptr without a simulation, for an
// item that is gone or is no CUnsBlock, and for a condition id the block no longer has.
CUnsBlock *CUnsBCDataDock::FaceBlock(const SKelvoBCFace &face) const
{
    ISimulation *simulation = CurrentSimulation();
    auto *block = simulation ? dynamic_cast<CUnsBlock *>(simulation->FindItem(face.itemId, -1)) : nullptr;
    return block && GetBCIndex(*block, face.bcId) >= 0 ? block : nullptr;
}

// The fallback stands both for a missing value and for a missing block. Callers that must tell the
// two apart ask FaceBlock first.
qint64 CUnsBCDataDock::ReadInt(const SKelvoBCFace &face, const QString &key, qint64 fallback) const
{
    const CUnsBlock *block = FaceBlock(face);
    return block ? block->GetInt(Key(face.bcId, key), fallback) : fallback;
}

int CUnsBCDataDock::GetSelectedBCType() const
{
    if (!CurrentSimulation())
        return kMixedType;
    // The start value is also the answer for an empty selection. Faces of types 1 and 1 give 1,
    // faces of types 1 and 2 give 4, and one face without its block makes the whole result 4.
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

int CUnsBCDataDock::GetSelectedBCSubType() const
{
    if (!CurrentSimulation())
        return 0;
    int result = 0;
    for (const SKelvoBCFace &face : m_Selection.Get()) {
        if (!FaceBlock(face))
            return 0;
        // A condition without a stored subtype counts as subtype 1, which leaves 0 free to mean
        // none or differing.
        const int subType = int(ReadInt(face, QStringLiteral("BCSubType"), 1));
        if (result != 0 && subType != result)
            return 0;
        result = subType;
    }
    return result;
}

double CUnsBCDataDock::GetSelectedBCParameter(const QString &name) const
{
    if (!CurrentSimulation() || m_Selection.Get().isEmpty())
        return kNotSet;
    double result = 0;
    // The first face is recognised by its index and not by a marker in result, since 0 is an
    // ordinary parameter value. One face without its block makes the whole answer kNotSet, even
    // after others were read.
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

void CUnsBCDataDock::SetBCParameter(const QString &name, const QString &text)
{
    if (m_bRefreshing)
        return;
    bool number = true;
    // The C locale keeps the point as decimal separator whatever the user's settings are. An empty
    // text skips the parsing and becomes kNotSet, while the "-Multiple-" shown for differing faces
    // fails to parse and so stores nothing. A value equal to the shared one opens no undo step.
    const double value = text.isEmpty() ? kNotSet : QLocale::c().toDouble(text, &number);
    // "nan" and "inf" read as numbers, yet no solver takes them.
    if (!number || !std::isfinite(value) || !CurrentSimulation() || value == GetSelectedBCParameter(name))
        return;
    Edit([&name, value](CUnsBlock &block, qint64 bcId) { block.SetDouble(ParameterKey(bcId, name), value, kNotSet); },
         [] {});
}

void CUnsBCDataDock::SlotSelectableDoubleClicked(ISelectable *selectable)
{
    SlotSelectableDoubleClicked(QVector<ISelectable *>{selectable});
}

void CUnsBCDataDock::SlotSelectableDoubleClicked(QVector<ISelectable *> selectables)
{
    if (!IsAvailable() || selectables.isEmpty() || !selectables.first())
        return;
    const qint64 simulationId = selectables.first()->GetSimulationId();
    if (!CKelvoUnsBlockDataDock::AcceptsSimulation(simulationId, m_nServedType))
        return;
    // The faces are gathered before anything changes, so a single selectable of another kind
    // rejects the whole double-click and leaves the dock and its selection as they were.
    QVector<SKelvoBCFace> faces;
    for (const ISelectable *selectable : selectables) {
        const auto *face = dynamic_cast<const CUnstructuredBCSelectable *>(selectable);
        if (!face || selectable->GetMask() != CUnsBlock::kBCMask)
            return;
        faces.append({selectable->GetItemId(), face->GetBCIndex()});
    }
    emit SignalCloseExcept(this);
    // This has to come before Bind: the report names the faces the texts were typed for, and Bind
    // replaces them.
    if (m_Selection.Changes(simulationId, faces))
        TellDroppedValues();
    if (m_Selection.Bind(simulationId, faces)) {
        m_nViewId = selectables.first()->GetViewId();
        RefreshAll();
    }
    show();
}

void CUnsBCDataDock::SlotSelectableDeleted(ISelectable *selectable)
{
    const auto *bcFace = dynamic_cast<const CUnstructuredBCSelectable *>(selectable);
    if (!bcFace || selectable->GetMask() != CUnsBlock::kBCMask ||
        !CKelvoUnsBlockDataDock::AcceptsSimulation(selectable->GetSimulationId(), m_nServedType))
        return;
    const qint64 simulationId = selectable->GetSimulationId();
    if (m_Selection.Remove(simulationId, SKelvoBCFace{selectable->GetItemId(), bcFace->GetBCIndex()}))
        RefreshAll();
}

void CUnsBCDataDock::SlotRefreshAll()
{
    if (isVisible())
        RefreshAll();
}

bool CUnsBCDataDock::HasShownSelection() const
{
    const QVector<SKelvoBCFace> &faces = m_Selection.Get();
    return CurrentSimulation() && !faces.isEmpty() && (faces.size() > 1 || FaceBlock(faces.first()));
}

bool CUnsBCDataDock::FillSubTypes(QWidget *label, QComboBox *combo, const QStringList &names)
{
    // The row's visibility is settled before the early return, so a type without subtypes hides it
    // even when no face can be resolved.
    for (QWidget *widget : {label, static_cast<QWidget *>(combo)}) {
        widget->setEnabled(!names.isEmpty());
        widget->setVisible(!names.isEmpty());
    }
    if (names.isEmpty() || !CurrentSimulation() || m_Selection.Get().isEmpty() || !FaceBlock(m_Selection.Get().first()))
        return false;
    // Clearing and filling the combo emits index changes, and handlers that test the flag would
    // take them for a choice by the user.
    m_bRefreshing = true;
    combo->clear();
    combo->addItems(names);
    combo->setCurrentIndex(0);
    // The flag ends up false whatever it was before. A caller that goes on filling fields after a
    // true result has to raise it again.
    m_bRefreshing = false;
    return true;
}

void CUnsBCDataDock::ClearFields()
{
    // The flag is still up on return, so that the caller can fill the fields next. Until it is
    // lowered, SetBCParameter and the transparency slots ignore input.
    m_bRefreshing = true;
    for (const SParameterEdit &field : m_ParameterEdits)
        field.edit->clear();
}

void CUnsBCDataDock::ShowParameters()
{
    for (const SParameterEdit &field : m_ParameterEdits) {
        const double value = GetSelectedBCParameter(field.name);
        // Six significant digits are shown: 101325 stays "101325", 0.12345678 becomes "0.123457"
        // and 1000000 becomes "1e+06".
        field.edit->setText(value == kNotSet  ? QString()
                            : value == kMixed ? QStringLiteral("-Multiple-")
                                              : QString::number(value, 'g', 6));
    }
}

// Looks only in the view of the last accepted double-click and returns nullptr when the face has
// no selectable there.
ISelectable *CUnsBCDataDock::FaceSelectable(const SKelvoBCFace &face) const
{
    for (ISelectable *selectable : ISelectableRegistry::Instance()->GetItemSelectables(
             m_nViewId, m_Selection.GetSimulationId(), face.itemId, CUnsBlock::kBCMask)) {
        const auto *bcFace = dynamic_cast<const CUnstructuredBCSelectable *>(selectable);
        if (bcFace && bcFace->GetBCIndex() == face.bcId)
            return selectable;
    }
    return nullptr;
}

void CUnsBCDataDock::ShowFaceDisplay(QAbstractButton *colormapButton)
{
    if (m_nViewId == -1 || m_Selection.Get().isEmpty())
        return;
    ISelectable *selectable = FaceSelectable(m_Selection.Get().first());
    if (!selectable)
        return;
    const QVector<IDrawable *> drawables = selectable->GetDrawables(false);
    const double alpha = drawables.isEmpty() ? 1.0 : drawables.first()->GetAlphaValue();
    // Rounds to the nearest percent, since plain truncation would lose one when the product falls
    // just below a whole number. An alpha of 0.7 gives 30.
    const int transparency = int(std::floor((1.0 - alpha) * 100.0 + 0.5));
    // This runs SlotTransparencyChanged when the value changes. Call the method with m_bRefreshing
    // set, or the first face's transparency is applied to every selected face.
    m_pTransparencySlider->setValue(transparency);
    const QSignalBlocker blocker(m_pTransparencySpinBox);
    m_pTransparencySpinBox->setValue(transparency);
    if (!drawables.isEmpty()) {
        const QPixmap pixmap = ColormapPixmap(drawables.first()->GetColormapSettings(), 18);
        colormapButton->setIcon(QIcon(pixmap.scaled(18, 18, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
        colormapButton->setIconSize(QSize(18, 18));
    }
}

void CUnsBCDataDock::UpdateTitleLabel()
{
    setWindowTitle(QString());
    QString text = QStringLiteral("Boundary: Not Selected");
    if (CurrentSimulation() && m_Selection.Get().size() > 1) {
        text = QStringLiteral("Boundary: <a href='show'>Multiple Selection</a>");
    } else if (CurrentSimulation() && m_Selection.Get().size() == 1) {
        const CItem *block = CurrentSimulation()->FindItem(m_Selection.Get().first().itemId, -1);
        // The name is escaped because the label reads its text as markup for the link, and a "<"
        // in a name would otherwise be taken for a tag.
        if (block)
            text =
                QStringLiteral("Boundary: %1").arg(GetBCName(*block, m_Selection.Get().first().bcId).toHtmlEscaped());
    }
    m_pTitleLabel->setText(text);
}

void CUnsBCDataDock::ShowSelectedBCNames()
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

void CUnsBCDataDock::SlotTransparencyChanged(int value)
{
    {
        // The spin box drives the slider, so its signal is blocked here to keep the value from
        // being sent back.
        const QSignalBlocker blocker(m_pTransparencySpinBox);
        m_pTransparencySpinBox->setValue(value);
    }
    if (m_bRefreshing || m_nViewId == -1)
        return;
    // While the handle is held, the value is only remembered, which spares a view update for each
    // step. A drag from 0 to 40 ends in one ApplyTransparency(40) on release; typed values apply
    // at once.
    if (m_pTransparencySlider->isSliderDown()) {
        m_nPendingTransparency = value;
        m_bTransparencyPending = true;
        return;
    }
    ApplyTransparency(value);
}

void CUnsBCDataDock::SlotTransparencySliderReleased()
{
    // Without the pending mark, pressing and releasing the handle unmoved would apply an old value
    // again.
    if (m_bRefreshing || m_nViewId == -1 || !m_bTransparencyPending)
        return;
    m_bTransparencyPending = false;
    ApplyTransparency(m_nPendingTransparency);
}

void CUnsBCDataDock::ApplyTransparency(int value)
{
    for (const SKelvoBCFace &face : m_Selection.Get()) {
        // The registry returns the boundary selectables of the whole block, so the index test
        // picks out the selected face. A transparency of 30 sets an alpha of 70 percent, the
        // reverse of ShowFaceDisplay. No Edit is involved, so this opens no undo step.
        for (ISelectable *selectable : ISelectableRegistry::Instance()->GetItemSelectables(
                 m_nViewId, m_Selection.GetSimulationId(), face.itemId, CUnsBlock::kBCMask)) {
            const auto *bcFace = dynamic_cast<const CUnstructuredBCSelectable *>(selectable);
            if (auto *own = dynamic_cast<CSelectable *>(selectable); own && bcFace && bcFace->GetBCIndex() == face.bcId)
                own->SetAlphaPercent(100 - value, false);
        }
    }
    CWidgetManager::Instance()->UpdateViews(m_nViewId, false, true);
}

void CUnsBCDataDock::on_m_pColormapB_clicked()
{
    if (m_nViewId == -1 || m_Selection.Get().isEmpty())
        return;
    // The dialog receives the view and the simulation but no face, so the first selected face is
    // made the view's selection beforehand.
    if (ISelectable *selectable = FaceSelectable(m_Selection.Get().first()))
        CSelectableManager::Instance()->SelectOnly(m_nViewId, m_Selection.GetSimulationId(), selectable);
    CColormapDialog dialog;
    dialog.LoadState(m_nViewId, m_Selection.GetSimulationId(), true);
    dialog.exec();
    RefreshAll();
    CWidgetManager::Instance()->UpdateViews(m_nViewId, false, true);
}

void CUnsBCDataDock::on_m_pCloseB_clicked()
{
    Close();
}

void CUnsBCDataDock::TellDroppedValues()
{
    TellDroppedFieldValues(*this, QStringLiteral("Boundary"));
}

void CUnsBCDataDock::Close()
{
    // Has to precede Clear, because the report takes its simulation and face names from the
    // selection.
    TellDroppedValues();
    m_Selection.Clear();
    CDockWidget::Close();
}

// The view id is not taken over: m_nViewId keeps the view of the last double-click that changed
// the selection.
void CUnsBCDataDock::SetViewAndSimulation(qint64, qint64 simulationId)
{
    // Asked before Follow for the same reason as in the double-click slot: the dropped texts
    // belong to the faces still bound.
    if (m_Selection.FollowChanges(simulationId))
        TellDroppedValues();
    m_Selection.Follow(simulationId);
    RefreshAll();
    SetAvailable(CKelvoUnsBlockDataDock::AcceptsSimulation(simulationId, m_nServedType));
    // Switching to a simulation of a type this dock does not serve also forgets the selections
    // kept for the others, since Close clears them all.
    if (!IsAvailable())
        Close();
}
