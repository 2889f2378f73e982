/*
 * Shows and edits a surface that holds one of the I, J and K indices constant and spans a range of
 * the other two. Refresh copies the surface's state into the widgets; in return, edits of a widget
 * reach a handler that writes to the surface between BeginEdit and EndEdit and then redraws the
 * views. Sliders go through the spin boxes, so both inputs share one handler. While code fills the
 * widgets, m_bUpdating makes the handlers return at once. The animation range is kept with the
 * surface and changed outside these edit steps.
 */
#include "gui/docks/sections/CSurfaceDataDock.h"

#include "core/items/CItem.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "gui/docks/CommonDocks.h"
#include "gui/widgets/CRangeSlider.h"
#include "gui/widgets/CSingleSlider.h"
#include "selection/CSelectableManager.h"
#include "selection/selectables/CSurfaceSelectable.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>

#include <algorithm>

namespace
{
// Constructed during static initialisation, which hands over the function that makes this dock for
// a given window.
const SCommonDockInstallation kInstallation(CommonDock_e::Surface, [](QWidget *window) -> CDockWidget * {
    return new CSurfaceDataDock(window);
});

const char *const kComponents[3] = {"I", "J", "K"};

// Any index other than 0 or 1 means K, so callers must keep c within 0 to 2.
qint64 Component(const IVector3D &v, int c)
{
    return c == 0 ? v.i : c == 1 ? v.j : v.k;
}

void SetComponent(IVector3D &v, int c, qint64 value)
{
    (c == 0 ? v.i : c == 1 ? v.j : v.k) = value;
}

void SetRange(QSpinBox *box, qint64 minimum, qint64 maximum)
{
    // A maximum below the minimum is raised to it, so a request for 5 to 3 leaves the single value
    // 5. The bounds are narrowed to int because QSpinBox holds nothing wider.
    box->setRange(int(minimum), int(std::max(minimum, maximum)));
}
} // namespace

CSurfaceDataDock::CSurfaceDataDock(QWidget *parent)
    : TSectionDataDock(parent, 1, tr("None of the selected surfaces can be animated."))
{
    // Has to come first: the slider settings and the connections below use the widgets of the
    // form.
    BuildForm();
    CreateAnimationTimer();
    // The casts bring both slider classes to their common base, since the list in a range-for
    // needs one element type.
    for (CMultipleHandleSlider *slider : {static_cast<CMultipleHandleSlider *>(m_pRangeSlider[0]),
                                          static_cast<CMultipleHandleSlider *>(m_pRangeSlider[1]),
                                          static_cast<CMultipleHandleSlider *>(m_pConstValueSlider)}) {
        // The handles stand for grid indices, so values between two integers have no meaning here.
        slider->m_bIntegerValues = true;
        slider->m_bFixedRange = true;
        slider->SetInvertedAppearance(false);
    }
    ConnectForm();
    ConnectAnimation();
    connect(CSelectableManager::Instance(), &CSelectableManager::SignalSelectableDisplayOnNodes, this,
            &CSurfaceDataDock::SlotSelectableDisplayOnNodes);
    ShowNotSelected();
}

void CSurfaceDataDock::ConnectForm()
{
    connect(m_pDisplayOnCB, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CSurfaceDataDock::DisplayOnChanged);
    connect(m_pConstDirectionCB, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CSurfaceDataDock::DirectionChanged);
    connect(m_pAnimDirectionCB, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this](int index) {
        // The animation box merely forwards its choice to the main direction box, whose handler
        // does the work. The comparison ends the exchange once both agree.
        if (!m_bUpdating && m_pConstDirectionCB->currentIndex() != index)
            m_pConstDirectionCB->setCurrentIndex(index);
    });
    connect(m_pConstValueE, QOverload<int>::of(&QSpinBox::valueChanged), this, &CSurfaceDataDock::ConstValueChanged);
    // The loop from slider to box to ConstValueChanged and back to the slider ends here, because
    // QSpinBox emits nothing when it is given the value it already has.
    connect(m_pConstValueSlider, &CSingleSlider::Changed, this,
            [this](double value) { m_pConstValueE->setValue(int(value)); });
    for (int r = 0; r < 2; ++r) {
        connect(m_pStartE[r], QOverload<int>::of(&QSpinBox::valueChanged), this,
                [this, r](int value) { RangeEdited(r, true, value); });
        connect(m_pEndE[r], QOverload<int>::of(&QSpinBox::valueChanged), this,
                [this, r](int value) { RangeEdited(r, false, value); });
        connect(m_pRangeSlider[r], &CRangeSlider::MinValueChanged, this,
                [this, r](double value) { m_pStartE[r]->setValue(int(value)); });
        connect(m_pRangeSlider[r], &CRangeSlider::MaxValueChanged, this,
                [this, r](double value) { m_pEndE[r]->setValue(int(value)); });
    }
    ConnectDisplaySettings();
    ConnectClose();
}

CSurfaceSelectable *CSurfaceDataDock::FindSurface() const
{
    auto *surface = dynamic_cast<CSurfaceSelectable *>(FindBound());
    // Looked up anew on each call and not cached: the result is null once the bound selectable is
    // no longer registered or is not a surface, so callers have to test it.
    return surface && CSelectableManager::Instance()->IsRegistered(surface) ? surface : nullptr;
}

bool CSurfaceDataDock::FindBoundParts(CSurfaceSelectable *&surface, ISimulation *&simulation, CItem *&item) const
{
    // Each step depends on the one before, so a non-null item proves that all three were found. On
    // failure the earlier outputs may still be set, which is why callers go by the result alone.
    surface = FindSurface();
    simulation = surface ? CSimulationManager::Instance()->FindSimulation(surface->GetSimulationId()) : nullptr;
    item = simulation ? simulation->FindItem(surface->GetItemId(), -1) : nullptr;
    return item != nullptr;
}

IVector3D CSurfaceDataDock::DisplayDimensions(const CSurfaceSelectable &surface, const CItem &item) const
{
    const IVector3D nodes = item.GetDimensions();
    if (surface.GetDisplayOnNodes())
        return nodes;
    // Cells number one less than nodes, but a direction with a single node still counts as one
    // layer: 33 x 17 x 1 nodes give 32 x 16 x 1 cells.
    return IVector3D{std::max<qint64>(nodes.i - 1, 1), std::max<qint64>(nodes.j - 1, 1),
                     std::max<qint64>(nodes.k - 1, 1)};
}

void CSurfaceDataDock::SlotSelectableDisplayOnNodes(ISelectable *pSelectable)
{
    // The null test is needed because FindSurface also returns null when nothing is bound, and two
    // nulls would compare equal.
    if (pSelectable && pSelectable == FindSurface())
        Refresh();
}

void CSurfaceDataDock::SlotRefreshAll()
{
    if (isVisible())
        Refresh();
}

void CSurfaceDataDock::ShowNotSelected()
{
    // Other fields keep their last contents, but the disabled dock takes no input on them.
    m_pDimensionE->clear();
    setWindowTitle(tr("Surface: Not Selected"));
    setEnabled(false);
    update();
}

void CSurfaceDataDock::Refresh()
{
    CSurfaceSelectable *surface = nullptr;
    ISimulation *simulation = nullptr;
    CItem *item = nullptr;
    if (!FindBoundParts(surface, simulation, item)) {
        ShowNotSelected();
        return;
    }
    setEnabled(true);
    // Set before the first widget is touched; otherwise filling the boxes would be taken for edits
    // and written back to the surface.
    m_bUpdating = true;
    // Entry 0 is nodes and entry 1 is cells, the same mapping DisplayOnChanged uses in reverse.
    m_pDisplayOnCB->setCurrentIndex(surface->GetDisplayOnNodes() ? 0 : 1);
    const IVector3D dimensions = DisplayDimensions(*surface, *item);
    m_pDimensionE->setText(QString("%1 x %2 x %3 %4")
                               .arg(dimensions.i)
                               .arg(dimensions.j)
                               .arg(dimensions.k)
                               .arg(surface->GetDisplayOnNodes() ? "[nodes]" : "[cells]"));
    const int direction = surface->GetConstDirection();
    m_pConstDirectionCB->setCurrentIndex(direction);
    {
        const QSignalBlocker blocker(m_pAnimDirectionCB);
        m_pAnimDirectionCB->setCurrentIndex(direction);
    }
    const qint64 extent = Component(dimensions, direction);
    // The range goes before the value, since a spin box limits a new value to its current range.
    // ShowConstIndex also reads this maximum.
    SetRange(m_pConstValueE, 1, extent);
    m_pConstValueSlider->SetRange(qMakePair(1.0, double(extent)));
    ShowConstIndex();
    RefreshRanges(nullptr);
    // RefreshRanges clears the flag when it ends, so it has to be raised again for the rest of the
    // filling.
    m_bUpdating = true;
    setWindowTitle(tr("Surface: [Zone %1]").arg(item->GetDisplayName()));
    ShowDisplaySettings(*surface);
    SSurfaceSectionAnimation &animation = surface->Animation();
    // A surface without a range sweeps the full extent. A stored range is fitted to the present
    // one, which may have shrunk: 5 to 40 with an extent of 20 becomes 5 to 20.
    if (!animation.rangeSet) {
        animation.minimum = 1;
        animation.maximum = extent;
        animation.rangeSet = true;
    } else {
        const qint64 a = std::max<qint64>(1, std::min(animation.minimum, extent));
        const qint64 b = std::max<qint64>(1, std::min(animation.maximum, extent));
        // Puts the ends in order, as AnimationRangeEdited relies on minimum not exceeding maximum.
        animation.minimum = std::min(a, b);
        animation.maximum = std::max(a, b);
    }
    SetRange(m_pAnimMinE, 1, extent);
    SetRange(m_pAnimMaxE, 1, extent);
    ShowAnimationRange();
    ShowSweepSettings(*surface);
    m_bUpdating = false;
    update();
}

void CSurfaceDataDock::ShowConstIndex()
{
    const CSurfaceSelectable *surface = FindSurface();
    if (!surface)
        return;
    const bool updating = m_bUpdating;
    m_bUpdating = true;
    const int direction = surface->GetConstDirection();
    // Limits what is shown and leaves the surface alone: with an index of 33 and a maximum of 32
    // the box shows 32 while the surface keeps 33.
    const qint64 index = std::min<qint64>(surface->GetConstIndex(direction), m_pConstValueE->maximum());
    m_pConstValueE->setValue(int(index));
    m_pConstValueSlider->SetHandleValue(0, double(index));
    // Restored, not cleared, because Refresh calls this in the middle of its own filling.
    m_bUpdating = updating;
}

// Brings the boxes and sliders of the two free directions in line with the surface. The excluded
// box is the one being edited; its range and value are left alone so that the user's typing is not
// disturbed. Null updates them all.
void CSurfaceDataDock::RefreshRanges(const QSpinBox *exclude)
{
    CSurfaceSelectable *surface = nullptr;
    ISimulation *simulation = nullptr;
    CItem *item = nullptr;
    if (!FindBoundParts(surface, simulation, item))
        return;
    m_bUpdating = true;
    const IVector3D dimensions = DisplayDimensions(*surface, *item);
    const IVector3D start = surface->GetRangeStart();
    const IVector3D end = surface->GetRangeEnd();
    const int direction = surface->GetConstDirection();
    for (int r = 0; r < 2; ++r) {
        // The free directions follow the constant one in cyclic order: for J (1), row 0 is K (2)
        // and row 1 is I (0). RangeEdited uses the same formula, and the two must stay in step.
        const int c = (direction + 1 + r) % 3;
        (r == 0 ? m_pMDirectionT : m_pNDirectionT)
            ->setText(QString("%1 [%2]").arg(kComponents[c]).arg(Component(dimensions, c)));
        // Each box is bounded by the other end, start by end and end by start, so the two cannot
        // cross. Ranges are set before values to keep a new value from being cut to the old range.
        if (m_pStartE[r] != exclude)
            SetRange(m_pStartE[r], 1, Component(end, c));
        if (m_pEndE[r] != exclude)
            SetRange(m_pEndE[r], Component(start, c), Component(dimensions, c));
        if (m_pStartE[r] != exclude)
            m_pStartE[r]->setValue(int(Component(start, c)));
        if (m_pEndE[r] != exclude)
            m_pEndE[r]->setValue(int(Component(end, c)));
        m_pRangeSlider[r]->SetRange(qMakePair(1.0, double(Component(dimensions, c))));
        // Taken from the boxes and not from the surface, so the handles match the numbers on
        // display, including the excluded box.
        m_pRangeSlider[r]->SetHandleValue(0, m_pStartE[r]->value());
        m_pRangeSlider[r]->SetHandleValue(1, m_pEndE[r]->value());
    }
    m_bUpdating = false;
}

void CSurfaceDataDock::DirectionChanged(int direction)
{
    CSurfaceSelectable *surface = nullptr;
    ISimulation *simulation = nullptr;
    CItem *item = nullptr;
    // Choosing the direction already in use must not open an edit step.
    if (m_bUpdating || !FindBoundParts(surface, simulation, item) || direction == surface->GetConstDirection())
        return;
    // One edit step: the direction with the triples it brings.
    simulation->BeginEdit();
    surface->SetConstDirection(direction);
    simulation->EndEdit(false);
    // The old range counted indices along another direction. Clearing the mark makes the next
    // Refresh start again with the full extent.
    surface->Animation().rangeSet = false;
    {
        const QSignalBlocker blocker(m_pAnimDirectionCB);
        m_pAnimDirectionCB->setCurrentIndex(direction);
    }
    RefreshRanges(nullptr);
    // Raised again after RefreshRanges has cleared it, so that the new limits and index below do
    // not run ConstValueChanged.
    m_bUpdating = true;
    const qint64 extent = Component(DisplayDimensions(*surface, *item), direction);
    SetRange(m_pConstValueE, 1, extent);
    m_pConstValueSlider->SetRange(qMakePair(1.0, double(extent)));
    m_pConstValueE->setValue(int(surface->GetConstIndex(direction)));
    m_pConstValueSlider->SetHandleValue(0, double(surface->GetConstIndex(direction)));
    m_bUpdating = false;
    simulation->RedrawAllViews();
}

void CSurfaceDataDock::ConstValueChanged(int value)
{
    CSurfaceSelectable *surface = m_bUpdating ? nullptr : FindSurface();
    if (!surface)
        return;
    const int direction = surface->GetConstDirection();
    // Stops echoes from the slider and keeps edits without effect out of the edit steps.
    if (value == surface->GetConstIndex(direction))
        return;
    ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(surface->GetSimulationId());
    // A surface whose simulation cannot be found still gets the new index, just without an edit
    // step or a redraw.
    if (simulation)
        simulation->BeginEdit();
    surface->SetConstIndex(direction, value);
    if (simulation)
        simulation->EndEdit(false);
    m_pConstValueSlider->SetHandleValue(0, value);
    if (simulation)
        simulation->RedrawAllViews();
}

void CSurfaceDataDock::RangeEdited(int row, bool start, int value)
{
    CSurfaceSelectable *surface = nullptr;
    ISimulation *simulation = nullptr;
    CItem *item = nullptr;
    if (m_bUpdating || !FindBoundParts(surface, simulation, item))
        return;
    const int c = (surface->GetConstDirection() + 1 + row) % 3;
    IVector3D first = surface->GetRangeStart();
    IVector3D last = surface->GetRangeEnd();
    // Refers to one of the two local copies, so the surface stays untouched until both triples are
    // written back inside the edit step.
    IVector3D &changed = start ? first : last;
    if (Component(changed, c) == value)
        return;
    SetComponent(changed, c, value);
    simulation->BeginEdit();
    surface->SetRangeStart(first);
    surface->SetRangeEnd(last);
    simulation->EndEdit(false);
    // The other box needs new limits after this change: raising the start to 4 also raises the
    // lowest end to 4. The box being edited is passed as the one to leave alone.
    RefreshRanges(start ? m_pStartE[row] : m_pEndE[row]);
    simulation->RedrawAllViews();
}

void CSurfaceDataDock::DisplayOnChanged(int index)
{
    CSurfaceSelectable *surface = nullptr;
    ISimulation *simulation = nullptr;
    CItem *item = nullptr;
    if (m_bUpdating || !FindBoundParts(surface, simulation, item))
        return;
    simulation->BeginEdit();
    // The dimensions and index limits depend on this choice but are not updated here; that happens
    // in SlotSelectableDisplayOnNodes, through Refresh, when the manager signals the change.
    surface->SetDisplayOnNodes(index == 0, false);
    simulation->EndEdit(false);
    simulation->RedrawAllViews();
}

void CSurfaceDataDock::ConnectAnimation()
{
    ConnectSweep();
    connect(m_pAnimMinE, QOverload<int>::of(&QSpinBox::valueChanged), this,
            [this](int value) { AnimationRangeEdited(false, value); });
    connect(m_pAnimMaxE, QOverload<int>::of(&QSpinBox::valueChanged), this,
            [this](int value) { AnimationRangeEdited(true, value); });
}

void CSurfaceDataDock::ShowAnimationRange()
{
    CSurfaceSelectable *surface = FindSurface();
    if (!surface)
        return;
    // Signals are blocked because AnimationRangeEdited calls this to undo an entry with
    // m_bUpdating off, and setting the box would otherwise lead straight back into it.
    const QSignalBlocker minimum(m_pAnimMinE);
    const QSignalBlocker maximum(m_pAnimMaxE);
    m_pAnimMinE->setValue(int(surface->Animation().minimum));
    m_pAnimMaxE->setValue(int(surface->Animation().maximum));
}

void CSurfaceDataDock::AnimationRangeEdited(bool maximum, int value)
{
    CSurfaceSelectable *surface = m_bUpdating ? nullptr : FindSurface();
    if (!surface)
        return;
    SSurfaceSectionAnimation &animation = surface->Animation();
    // An end may meet the other but not pass it. With a minimum of 5, a maximum of 5 is stored,
    // while 3 is refused and the box returns to the stored maximum.
    if (maximum ? value < animation.minimum : value > animation.maximum) {
        ShowAnimationRange();
        return;
    }
    (maximum ? animation.maximum : animation.minimum) = value;
}
