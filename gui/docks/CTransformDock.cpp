/*
 * Runs the cycle that the transform docks share: take over the selected items, preview a transform
 * on them, apply it as one edit and remember the inputs. SetSelectables starts the cycle, the
 * derived dock's input handlers call UpdatePreview, and OK reaches the derived ApplyAndClose,
 * which uses Apply, SaveInputs and Close. The preview only sets an extra transform on the items,
 * so it must be taken off while they are still in m_Selectables. m_bUpdating marks text written by
 * the code, and m_nPickTarget tells which input a picked point belongs to.
 */
#include "gui/docks/CTransformDock.h"

#include "core/items/ISelectable.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "foundation/CDockInputMemory.h"
#include "foundation/pack/CByteArrayReadStream.h"
#include "selection/CSelectableManager.h"
#include "selection/selectables/CSelectable.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDataStream>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QSpacerItem>

CTransformDock::CTransformDock(QWidget *parent, qint64 memoryKey) : CDockWidget(parent), m_nMemoryKey(memoryKey)
{
    // The main window's generic wiring skips these docks; a deleted
    // selectable must still leave the list.
    connect(CSelectableManager::Instance(), &CSelectableManager::SignalSelectableDeleted, this,
            &CTransformDock::SlotSelectableDeleted);
}

void CTransformDock::SetSelectables(const QVector<ISelectable *> &selectables)
{
    // Must come before the list is replaced, or the former items would keep their preview with
    // nothing left to take it off.
    UpdatePreview(false);
    m_Selectables = selectables;
    ResetInputs();
    emit SignalCloseExcept(this);
    if (PreviewsWhenOpened())
        UpdatePreview(true);
}

void CTransformDock::UpdatePreview(bool on)
{
    if (m_Selectables.isEmpty())
        return;
    STransformMatrix transform;
    // A transform not worth showing switches the preview off even when it was asked for, such as a
    // scale factor of 1.
    if (!BuildTransform(transform))
        on = false;
    for (ISelectable *selectable : m_Selectables) {
        // An item that is not a CSelectable gets no preview, but it stays in the list and Apply
        // still passes it on.
        if (auto *shown = dynamic_cast<CSelectable *>(selectable)) {
            shown->SetExtraTransformEnabled(on, false);
            shown->SetExtraTransform(transform, false);
        }
    }
    // One redraw after the loop covers all items; it goes to the simulation of the first one.
    if (ISimulation *simulation = FindEditedSimulation())
        simulation->RedrawAllViews();
}

void CTransformDock::Close()
{
    // Open, even while the window is minimised or the dock tabbed behind another.
    if (isHidden())
        return;
    // Needs the list, so it runs before the clear. Once the list is empty, UpdatePreview returns
    // without doing anything.
    UpdatePreview(false);
    m_Selectables.clear();
    CancelPointRequest();
    SaveInputs();
    hide();
}

void CTransformDock::SetViewAndSimulation(qint64, qint64)
{
    Close();
}

void CTransformDock::SlotSelectableDeleted(ISelectable *pSelectable)
{
    // The list holds plain pointers, so a deleted item has to go before the next preview or edit
    // touches it.
    m_Selectables.removeAll(pSelectable);
}

void CTransformDock::ResetInputs()
{
    // The flag keeps edit handlers quiet while the opening values are written. Stored inputs are
    // read afterwards, so they win over the opening values.
    m_bUpdating = true;
    ResetOwnInputs();
    m_bUpdating = false;
    UpdatePreview(false);
    RestoreInputs();
}

void CTransformDock::RestoreInputs()
{
    const QByteArray bytes = CDockInputMemory::Instance().Get(m_nMemoryKey);
    // Nothing stored under this key: the opening values stay and no preview is shown from here.
    if (bytes.isEmpty())
        return;
    CByteArrayReadStream inReader(bytes);
    QDataStream &in = inReader.Stream();
    m_bUpdating = true;
    ReadInputs(in);
    m_bUpdating = false;
    // With a stored record the preview appears at once, even when PreviewsWhenOpened returns
    // false.
    UpdatePreview(true);
}

void CTransformDock::SaveInputs() const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    WriteInputs(out);
    CDockInputMemory::Instance().Store(m_nMemoryKey, bytes);
}

ISimulation *CTransformDock::FindEditedSimulation() const
{
    // value() gives null for an empty list, so callers need no check of their own. The first item
    // stands for the whole selection.
    const ISelectable *first = m_Selectables.value(0, nullptr);
    if (!first || first->GetSimulationId() == -1)
        return nullptr;
    return CSimulationManager::Instance()->FindSimulation(first->GetSimulationId());
}

bool CTransformDock::Apply(const STransformMatrix &transform)
{
    ISimulation *simulation = FindEditedSimulation();
    if (!simulation)
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Lets the wait cursor appear before the edit blocks the event loop.
    QApplication::processEvents();
    // BeginEdit and EndEdit enclose the change of all items, so it counts as a single edit.
    simulation->BeginEdit();
    simulation->TransformItems(m_Selectables, transform, true);
    simulation->EndEdit(false);
    QApplication::restoreOverrideCursor();
    return true;
}

void CTransformDock::RequestPoint(int target)
{
    // Set before the signal, so a point delivered in response already finds its target.
    m_nPickTarget = target;
    emit SignalMouseClickReceiver(this);
}

void CTransformDock::CancelPointRequest()
{
    // With -1 the scale and translate docks ignore a point that still arrives.
    m_nPickTarget = -1;
    CancelOwnPointRequest();
}

bool CTransformDock::ParseVector(const QString &text, DVector3D &vector)
{
    // Empty parts are kept and fail to parse, so two spaces in a row or an empty text give false.
    // "5 -2" becomes (5, -2, 0), and "1 2 3 4" is refused.
    const QStringList parts = text.trimmed().split(QLatin1Char(' '));
    if (parts.size() > 3)
        return false;
    double values[3] = {0.0, 0.0, 0.0};
    for (int i = 0; i < parts.size(); ++i) {
        bool ok = false;
        values[i] = parts.at(i).toDouble(&ok);
        if (!ok)
            return false;
    }
    // Written only after all parts were read, so a failure leaves the caller's vector as it was.
    vector = DVector3D{values[0], values[1], values[2]};
    return true;
}

QString CTransformDock::Number(double value, int digits)
{
    return QString::number(value, 'g', digits);
}

QGridLayout *CTransformDock::CreateForm(const QString &title, const QSize &size)
{
    if (objectName().isEmpty())
        setObjectName(metaObject()->className());
    setWindowTitle(title);
    resize(size);
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setContentsMargins(0, 0, 0, 0);
    auto *contents = new QWidget(scroll);
    scroll->setWidget(contents);
    setWidget(scroll);
    // The layout belongs to the contents widget, so docks get the parent for their fields from
    // grid->parentWidget().
    return new QGridLayout(contents);
}

void CTransformDock::AddButtonRow(QGridLayout *grid, int row, int columns)
{
    // The expanding spacer takes the spare height and keeps the fields at the top. It uses the
    // given row and the buttons the next one: row 2 in the scale dock puts them in row 3.
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), row, 0);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(15);
    auto *cancel = new QPushButton(tr("Cancel"), grid->parentWidget());
    cancel->setObjectName("m_pCancelB");
    auto *ok = new QPushButton(tr("OK"), grid->parentWidget());
    ok->setObjectName("m_pApplyB");
    ok->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(ok);
    buttons->addStretch();
    grid->addLayout(buttons, row + 1, 0, 1, columns);
    connect(cancel, &QPushButton::clicked, this, [this] { Close(); });
    connect(ok, &QPushButton::clicked, this, [this] { ApplyAndClose(); });
}

QAbstractButton *CTransformDock::CreatePickButton(QWidget *parent, const char *name)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(name);
    button->setFlat(true);
    button->setFixedSize(20, 20);
    button->setIcon(QIcon(":/Icons/pick.png"));
    return button;
}

void CTransformDock::closeEvent(QCloseEvent *event)
{
    // The title-bar close takes the preview and the pick away as Close does.
    Close();
    event->accept();
}
