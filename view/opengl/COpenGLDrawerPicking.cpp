// Picking of COpenGLDrawer: hovering, selecting by click and rubber band,
// and probing points, all by asking the drawables' pick trees.
#include "view/opengl/COpenGLDrawer.h"

#include "core/items/ISelectable.h"
#include "core/items/ISelectableRegistry.h"
#include "core/preferences/CPreferences.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/IItemPanel.h"
#include "core/simulation/ISimulation.h"
#include "core/startup/CWidgetManager.h"
#include "foundation/geometry/DMatrix4x4.h"
#include "view/drawables/CDrawableManager.h"
#include "view/drawables/IDrawable.h"
#include "view/drawables/pick/BoxTreeNode.h"
#include "view/opengl/ViewInputAction.h"

#include <QCursor>
#include <QSet>

#include <algorithm>

using namespace ViewInput;

namespace
{
// ProbeRect searches with this single bit whatever the display type, while selecting uses the
// wider masks of KindMaskOf.
constexpr qint64 kPointKind = 1;

// Gives the kinds of items, as bits, that count as a hit when selecting. Type 4 yields 2, so a box
// touching only items of kind 1 misses it; types 2 and 3 yield 7 and accept three kinds; unlisted
// types yield 3.
qint64 KindMaskOf(int displayType)
{
    switch (displayType) {
    case 4:
        return 2;
    case 5:
        return 1;
    case 2:
    case 3:
        return 1 | 2 | 4;
    default:
        return 1 | 2;
    }
}

// The 'g' format counts significant digits and drops trailing zeros: with 10 digits, 0.5 stays
// "0.5" and 12345678901 becomes "1.23456789e+10".
QString Shortest(double value, int digits)
{
    return QString::number(value, 'g', digits);
}
} // namespace

void COpenGLDrawer::ShowStatus(const QString &text)
{
    m_StatusText = text;
    CWidgetManager::Instance()->ShowStatusMessage(text);
}

// Hovering and probing share this box, so both look at the same area. With the pointer at (100,
// 50) and an area of 3, its corners are (97, 47) and (103, 53).
QRect COpenGLDrawer::SelectionBoxAtPointer() const
{
    const int area = int(CPreferences::Instance().Cached.SelectionArea);
    return QRect(m_PointerPos - QPoint(area, area), m_PointerPos + QPoint(area, area));
}

// Converts window pixels to view coordinates. Pixel rows grow downwards, so y is flipped and the
// lower pixel edge gives the minimum. Taking min and max allows a band dragged in any direction.
// In an 800 by 600 viewport showing x from -4 to 4 and y from -3 to 3, pixels (200, 150) to (400,
// 300) become (-2, 0) to (0, 1.5). The viewport size must not be zero; callers check it.
void COpenGLDrawer::PickBox(const QRect &rect, QPointF &minimum, QPointF &maximum) const
{
    const double w = double(m_nViewportWidth);
    const double h = double(m_nViewportHeight);
    const double width = m_dRight - m_dLeft;
    const double height = m_dTop - m_dBottom;
    minimum = QPointF(std::min(rect.left(), rect.right()) / w * width + m_dLeft,
                      (1.0 - std::max(rect.top(), rect.bottom()) / h) * height + m_dBottom);
    maximum = QPointF(std::max(rect.left(), rect.right()) / w * width + m_dLeft,
                      (1.0 - std::min(rect.top(), rect.bottom()) / h) * height + m_dBottom);
}

// Returns the selectable parts of the visible drawables hit by the rectangle, in drawable order
// and without duplicates. It looks at the view's own simulation only, and is empty if there is
// none or the viewport has no size.
QVector<ISelectable *> COpenGLDrawer::SelectablesInRect(const QRect &rect) const
{
    QVector<ISelectable *> result;
    ISimulation *simulation = CSimulationManager::Instance()->FindViewSimulation(m_nViewId);
    if (!simulation || m_nViewportWidth <= 0 || m_nViewportHeight <= 0)
        return result;
    QPointF minimum;
    QPointF maximum;
    PickBox(rect, minimum, maximum);
    const DMatrix4x4 matrix = DMatrix4x4::FromQMatrix4x4(m_ViewMatrix);
    const qint64 categories = CWidgetManager::Instance()->GetActiveCategoryMask();
    QSet<const ISelectable *> found;
    for (IDrawable *drawable : CDrawableManager::Instance()->GetDrawables(m_nViewId, simulation->GetSimulationId())) {
        // A hidden drawable is not asked for its tree, so the one null test below covers both
        // cases.
        BoxTreeNode *tree = drawable->IsVisible() ? drawable->GetPickTree() : nullptr;
        if (!tree ||
            !tree->AnyInScreenBox(matrix, minimum, maximum, KindMaskOf(drawable->GetDisplayType()),
                                  !drawable->GetShowHoles()))
            continue;
        // The hit test is per drawable: once something of it lies in the box, each of its parts in
        // the active categories is taken.
        for (ISelectable *part : drawable->GetSelectableParts(categories, false)) {
            // Several drawables can offer the same part. The set finds repeats quickly, while the
            // vector keeps the order that hovering depends on.
            if (!found.contains(part)) {
                found.insert(part);
                result.append(part);
            }
        }
    }
    return result;
}

// Drops stored candidates that are no longer registered. It compares addresses only and never
// dereferences a candidate, as the object may be gone. Methods that call into stored candidates
// must therefore run this first.
void COpenGLDrawer::PruneHoverCandidates()
{
    if (m_HoverCandidates.isEmpty())
        return;
    const QVector<ISelectable *> registered = ISelectableRegistry::Instance()->GetSelectablesByMask(-1, -1, -1, false);
    const QSet<const ISelectable *> known(registered.begin(), registered.end());
    const auto gone = [&known](const ISelectable *candidate) { return !known.contains(candidate); };
    m_HoverCandidates.erase(std::remove_if(m_HoverCandidates.begin(), m_HoverCandidates.end(), gone),
                            m_HoverCandidates.end());
}

// Picks at the pointer, moves the highlight to the new candidates and keeps the current one if it
// is still among them.
void COpenGLDrawer::UpdateHover()
{
    const QVector<ISelectable *> list = SelectablesInRect(SelectionBoxAtPointer());
    // If the pointer has moved on since its position was stored, this result belongs to an old
    // place and is dropped.
    if (QCursor::pos() != m_GlobalPointerPos)
        return;
    PruneHoverCandidates();
    // An unchanged list ends here, which preserves the candidate chosen with NextHoverCandidate
    // while the pointer rests.
    if (list == m_HoverCandidates)
        return;
    // Has to be read before the member list is replaced further down.
    ISelectable *current = CurrentHoverCandidate();
    // Old highlights go first, since an object may be in both lists; the other way round would
    // wipe the new highlight.
    for (ISelectable *old : m_HoverCandidates)
        old->SetHighlighted(false);
    // If the former candidate is now at position 1, it stays chosen there. If it is missing,
    // indexOf gives -1 and the first entry is taken.
    m_nHoverIndex = std::max(0, list.indexOf(current));
    QString text;
    if (!list.isEmpty()) {
        list.at(int(m_nHoverIndex))->SetHighlighted(true);
        text = list.at(int(m_nHoverIndex))->GetStatusbarString();
    }
    m_HoverCandidates = list;
    CWidgetManager::Instance()->UpdateViews(m_nViewId, false, false);
    // For an empty list the text is empty too, which clears the message of the last candidate.
    ShowStatus(text);
}

// Steps through overlapping candidates under the pointer and wraps round: with three of them,
// index 2 is followed by 0. A negative index starts at 0.
void COpenGLDrawer::NextHoverCandidate()
{
    PruneHoverCandidates();
    const int count = m_HoverCandidates.size();
    if (count <= 1)
        return;
    m_nHoverIndex = m_nHoverIndex < 0 ? 0 : (m_nHoverIndex + 1) % count;
    // Setting the state of every candidate leaves exactly one highlighted, whatever was lit
    // before.
    for (int i = 0; i < count; ++i)
        m_HoverCandidates.at(i)->SetHighlighted(i == m_nHoverIndex);
    CWidgetManager::Instance()->UpdateViews(m_nViewId, false, true);
    ShowStatus(m_HoverCandidates.at(int(m_nHoverIndex))->GetStatusbarString());
}

// Fills in what a selection may change. Both outputs are written even when the result is false;
// the id is -1 if the view has no simulation. False means that nothing is registered to select.
bool COpenGLDrawer::SelectionScope(qint64 &simulationId, QVector<ISelectable *> &list) const
{
    ISimulation *simulation = CSimulationManager::Instance()->FindViewSimulation(m_nViewId);
    simulationId = simulation ? simulation->GetSimulationId() : -1;
    list = ISelectableRegistry::Instance()->GetSelectablesByMask(m_nViewId, simulationId, -1, false);
    return !list.isEmpty();
}

// Both ways of selecting call this after their last SetSelected, so listeners are notified once
// the new selection is complete.
void COpenGLDrawer::FinishSelection(qint64 simulationId)
{
    CWidgetManager::Instance()->UpdateViews(m_nViewId, false, true);
    if (IItemPanel *panel = CSimulationManager::Instance()->FindViewObject(m_nViewId, simulationId))
        panel->ResetSelection();
    ISelectableRegistry::Instance()->NotifySelectionChanged(m_nViewId, simulationId);
}

// Selects the hovered candidate instead of picking again. A plain click makes it the only
// selection; with Ctrl its state is toggled and the others stay.
void COpenGLDrawer::SelectAtCursor()
{
    qint64 simulationId = -1;
    QVector<ISelectable *> list;
    if (!SelectionScope(simulationId, list))
        return;
    PruneHoverCandidates();
    ISelectable *current = CurrentHoverCandidate();
    if (!m_Modifiers.testFlag(Qt::ControlModifier)) {
        // With nothing hovered, current is null and equals no entry, so a click on empty space
        // clears the selection.
        for (ISelectable *selectable : list)
            selectable->SetSelected(selectable == current);
    } else if (current) {
        current->SetSelected(!current->IsSelected());
    }
    FinishSelection(simulationId);
}

// Without "inside", whatever the band touches counts. With it, parts that also reach into the rest
// of the window are taken out again.
QSet<const ISelectable *> COpenGLDrawer::SelectablesOfBand(bool inside) const
{
    const QVector<ISelectable *> inRect = SelectablesInRect(m_RubberBand);
    QSet<const ISelectable *> found(inRect.begin(), inRect.end());
    if (!inside)
        return found;
    const int x0 = std::min(m_RubberBand.left(), m_RubberBand.right());
    const int x1 = std::max(m_RubberBand.left(), m_RubberBand.right());
    const int y0 = std::min(m_RubberBand.top(), m_RubberBand.bottom());
    const int y1 = std::max(m_RubberBand.top(), m_RubberBand.bottom());
    const int w = int(m_nViewportWidth);
    const int h = int(m_nViewportHeight);
    // Four strips cover the window around the band. For a band from (100, 200) to (300, 400) in
    // 800 by 600 they are the full-height columns 0 to 100 and 300 to 800, and between them the
    // rows 0 to 200 and 400 to 600.
    for (const QRect &strip : {QRect(0, 0, x0, h), QRect(x1, 0, w - x1, h), QRect(x0, 0, x1 - x0, y0),
                               QRect(x0, y1, x1 - x0, h - y1)}) {
        // A part shared by several drawables is dropped as soon as one of them shows up in a
        // strip.
        for (ISelectable *outside : SelectablesInRect(strip))
            found.remove(outside);
    }
    return found;
}

// Ctrl makes the band add to the selection. Unlike a click, it does not toggle parts that are
// already selected.
void COpenGLDrawer::SelectWithBand(bool inside)
{
    qint64 simulationId = -1;
    QVector<ISelectable *> list;
    if (!SelectionScope(simulationId, list))
        return;
    const QSet<const ISelectable *> found = SelectablesOfBand(inside);
    for (ISelectable *selectable : list) {
        if (found.contains(selectable))
            selectable->SetSelected(true);
        else if (!m_Modifiers.testFlag(Qt::ControlModifier))
            selectable->SetSelected(false);
    }
    // The band serves for one selection, after which the mouse mode falls back to none. The mode
    // is set before listeners and the cursor are updated.
    m_eMouseMode = OglMouseModeNone;
    emit SignalMode(OglMouseModeNone);
    UpdateCursor();
    FinishSelection(simulationId);
}

void COpenGLDrawer::SelectOnBox()
{
    SelectWithBand(false);
}

void COpenGLDrawer::SelectInBox()
{
    SelectWithBand(true);
}

// Finds the first drawable hit in the rectangle and stores its description in the probe members.
// In each simulation, drawables of selected items are asked before the others, so a selected item
// wins where several overlap.
void COpenGLDrawer::ProbeRect(const QRect &rect)
{
    IDrawable *hitDrawable = nullptr;
    const CGLItem *hit = nullptr;
    if (m_nViewportWidth > 0 && m_nViewportHeight > 0) {
        QPointF minimum;
        QPointF maximum;
        PickBox(rect, minimum, maximum);
        const DMatrix4x4 matrix = DMatrix4x4::FromQMatrix4x4(m_ViewMatrix);
        // Each call overwrites hit, with null on a miss. The loops must therefore stop at the
        // first success, or the next miss would erase it.
        auto ask = [&](IDrawable *drawable) {
            BoxTreeNode *tree = drawable->IsVisible() ? drawable->GetPickTree() : nullptr;
            hit = tree ? tree->FindFirstInScreenBox(matrix, minimum, maximum, kPointKind, !drawable->GetShowHoles())
                       : nullptr;
            if (hit)
                hitDrawable = drawable;
            return hit != nullptr;
        };
        for (qint64 simulationId : CSimulationManager::Instance()->GetSimulationIdsOfView(m_nViewId)) {
            const QVector<IDrawable *> drawables = CDrawableManager::Instance()->GetDrawables(m_nViewId, simulationId);
            QVector<ISelectable *> selection;
            for (ISelectable *s : ISelectableRegistry::Instance()->GetSelectablesByMask(m_nViewId, simulationId, -1,
                                                                                         false)) {
                if (s->IsSelected())
                    selection.append(s);
            }
            if (!selection.isEmpty()) {
                for (IDrawable *drawable : drawables) {
                    ISelectable *owner = drawable->GetSelectable();
                    // A drawable also counts as selected through the direct parent of its owner,
                    // but not through ancestors further up.
                    const bool selected =
                        owner && (selection.contains(owner) || (owner->GetParent() &&
                                                                selection.contains(owner->GetParent())));
                    if (selected && ask(drawable))
                        break;
                }
            }
            // Skipped entirely if a selected drawable was already hit.
            for (int i = 0; !hit && i < drawables.size(); ++i)
                ask(drawables.at(i));
            if (hit)
                break;
        }
    }
    m_bProbeFound = hit != nullptr;
    ISelectableRegistry::Instance()->SetProbedSelectable(hit ? hitDrawable->GetSelectable() : nullptr);
    // Nothing of an earlier pick survives: a drawable tells only what it knows.
    m_ProbePrefix.clear();
    m_ProbePosition = DVector3D();
    m_ProbeIndex = IVector3D();
    m_ProbeVariable.clear();
    // DBL_MAX stands for "no value"; ProbeText tests for it before printing one.
    m_dProbeValue = DBL_MAX;
    m_ProbeValueText.clear();
    if (!hit)
        return;
    ISelectable *owner = hitDrawable->GetSelectable();
    m_ProbePrefix = owner ? QString("%1 ").arg(owner->GetStatusbarString()) : QString();
    hitDrawable->DescribePick(hit, m_ProbePosition, m_ProbeIndex, m_ProbeVariable, m_dProbeValue,
                              m_ProbeValueText);
}

// Probes under the pointer and updates the cursor only when the result changes between found and
// not found. While distance measuring is active the status text is left alone.
void COpenGLDrawer::ProbeAtCursor()
{
    const bool wasFound = m_bProbeFound;
    ProbeRect(SelectionBoxAtPointer());
    if (wasFound != m_bProbeFound)
        UpdateCursor();
    if (!IsActionActive(MeasureDistance))
        ShowStatus(ProbeText(true));
}

// Joins prefix, index, position, name and value, leaving out what is unknown. An index of (1, 2,
// 3), a point (0.5, 1, 2), a name T and a value of 42 give "IJK: (1, 2, 3), XYZ: (0.5, 1, 2)T:
// 42"; for the status bar, five spaces precede the name.
QString COpenGLDrawer::ProbeText(bool statusBar) const
{
    const IVector3D &n = m_ProbeIndex;
    // ProbeRect resets the index to zeros, so (0, 0, 0) is read as no index, while (0, 0, 1) is
    // shown.
    const QString index =
        n.i == 0 && n.j == 0 && n.k == 0 ? QString() : QString("IJK: (%1, %2, %3), ").arg(n.i).arg(n.j).arg(n.k);
    QString position;
    QString name;
    QString value;
    if (m_bProbeFound) {
        const DVector3D &p = m_ProbePosition;
        position = QString("XYZ: (%1, %2, %3)").arg(Shortest(p.x, 15), Shortest(p.y, 15), Shortest(p.z, 15));
        name = QString(statusBar ? "     %1" : "%1").arg(m_ProbeVariable);
        // A ready-made text replaces the formatted number and is used as it stands, without the
        // leading colon.
        if (m_dProbeValue != DBL_MAX)
            value = !m_ProbeValueText.isEmpty() ? m_ProbeValueText : QString(": %1").arg(Shortest(m_dProbeValue, 10));
    }
    // All five texts go into one arg() call, so a percent sign with a digit inside a name is not
    // mistaken for a placeholder.
    return QString("%1%2%3%4%5").arg(m_ProbePrefix, index, position, name, value);
}

// Moves the rotation point to the probed position. Without a hit the old point stays.
void COpenGLDrawer::SetRotationPointAtCursor()
{
    ProbeAtCursor();
    if (!m_bProbeFound)
        return;
    // Removes the probe text that ProbeAtCursor may just have shown.
    ShowStatus(QString());
    SetRotationPoint(m_ProbePosition);
}
