/*
 * Balances the space between a window's docks and the splitter tree of its view area. Both sides
 * are measured along one orientation at a time: what the tree lacks against what the docks beside
 * it can give above their least sizes. A split can be tested first, room is then made by shrinking
 * docks, and the amounts taken are kept in a list owned by the caller, from which they are handed
 * back once the tree has space to spare.
 */
#include "gui/mainwindow/CPaneRoom.h"

#include <QDockWidget>
#include <QList>
#include <QMainWindow>
#include <QSplitter>

#include <algorithm>

namespace
{
int Extent(const QSize &size, Qt::Orientation orientation)
{
    return orientation == Qt::Horizontal ? size.width() : size.height();
}

// The larger of the layout's hint and the explicit minimum, per dimension, so neither limit is
// undercut.
QSize Least(const QWidget &widget)
{
    return widget.minimumSizeHint().expandedTo(widget.minimumSize());
}

// The two dock areas beside the view area along the orientation.
bool IsBeside(Qt::DockWidgetArea area, Qt::Orientation orientation)
{
    return orientation == Qt::Horizontal ? (area == Qt::LeftDockWidgetArea || area == Qt::RightDockWidgetArea)
                                         : (area == Qt::TopDockWidgetArea || area == Qt::BottomDockWidgetArea);
}

// The docks shown beside the view area along the orientation, per area;
// docks of one area that are stacked share its extent.
QList<QList<QDockWidget *>> DocksBeside(const QMainWindow &window, Qt::Orientation orientation)
{
    QList<QList<QDockWidget *>> beside;
    for (Qt::DockWidgetArea area : {Qt::LeftDockWidgetArea, Qt::RightDockWidgetArea, Qt::TopDockWidgetArea,
                                    Qt::BottomDockWidgetArea}) {
        if (!IsBeside(area, orientation))
            continue;
        QList<QDockWidget *> docks;
        for (QDockWidget *dock : window.findChildren<QDockWidget *>()) {
            if (dock->isVisible() && !dock->isFloating() && window.dockWidgetArea(dock) == area)
                docks.append(dock);
        }
        if (!docks.isEmpty())
            beside.append(docks);
    }
    return beside;
}

// What the docks of one area can give up together, down to their least size.
int AreaSpare(const QList<QDockWidget *> &docks, Qt::Orientation orientation)
{
    // The value -1 means no dock has been seen yet, which keeps it apart from a real spare of 0.
    // Docks sharing an area shrink together, so the tightest one decides: at 300 wide with least
    // widths of 200 and 260, they can give 40.
    int spare = -1;
    for (const QDockWidget *dock : docks) {
        const int own = std::max(0, Extent(dock->size(), orientation) - Extent(Least(*dock), orientation));
        spare = spare < 0 ? own : std::min(spare, own);
    }
    return std::max(0, spare);
}
} // namespace

CPaneRoom::CPaneRoom(QMainWindow &window, QSplitter &viewArea) : m_Window(window), m_ViewArea(viewArea) {}

// Positive when the tree needs more than it has, negative when it has a surplus; GiveBack relies
// on the sign.
int CPaneRoom::Missing(Qt::Orientation orientation) const
{
    return Extent(m_ViewArea.minimumSizeHint(), orientation) - Extent(m_ViewArea.size(), orientation);
}

int CPaneRoom::Spare(Qt::Orientation orientation) const
{
    int spare = 0;
    for (const QList<QDockWidget *> &docks : DocksBeside(m_Window, orientation))
        spare += AreaSpare(docks, orientation);
    return spare;
}

int CPaneRoom::Taken(QDockWidget *opening, Qt::Orientation orientation) const
{
    // A hidden dock that opens alone on its side takes its least extent.
    if (!opening || opening->isVisible() || opening->isFloating())
        return 0;
    const Qt::DockWidgetArea area = m_Window.dockWidgetArea(opening);
    if (!IsBeside(area, orientation))
        return 0;
    // If a docked one is already shown on that side, the opening dock is counted as sharing its
    // extent and takes nothing extra.
    for (QDockWidget *dock : m_Window.findChildren<QDockWidget *>()) {
        if (dock->isVisible() && !dock->isFloating() && m_Window.dockWidgetArea(dock) == area)
            return 0;
    }
    return Extent(Least(*opening), orientation);
}

// Answers whether the window could take the split without changing its layout. The pane gets the
// minimum size it would need, the tree is measured, and the old minimum is put back on the single
// way out.
bool CPaneRoom::HoldsSplit(QWidget &pane, Qt::Orientation orientation, const QSize &added,
                           QDockWidget *opening) const
{
    // The pane's least size once split, tried on the area's tree and given
    // back before anything is laid out.
    const QSize before = pane.minimumSize();
    const QSize least = Least(pane);
    const auto *holder = qobject_cast<const QSplitter *>(pane.parentWidget());
    const int handle = holder ? holder->handleWidth() : m_ViewArea.handleWidth();
    QSize split = least.expandedTo(added);
    // Along the split the sizes add up; across it the larger one counts. A pane of least size 200
    // x 100, a handle of 5 and an added 150 x 120 give 355 x 120 for a horizontal split.
    if (orientation == Qt::Horizontal)
        split.setWidth(least.width() + handle + added.width());
    else
        split.setHeight(least.height() + handle + added.height());
    pane.setMinimumSize(split);
    bool holds = true;
    // Both directions are checked, because the split can raise the need across it as well.
    for (Qt::Orientation along : {Qt::Horizontal, Qt::Vertical})
        holds = holds && Missing(along) + Taken(opening, along) <= Spare(along);
    pane.setMinimumSize(before);
    return holds;
}

void CPaneRoom::MakeRoom(Given *given) const
{
    // Takes what is missing from one area after the other. If 80 are missing and the left docks
    // can spare 50 and the right ones 60, the left give 50 and the right 30. Whatever the docks
    // cannot cover stays missing.
    for (Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical}) {
        int missing = Missing(orientation);
        for (const QList<QDockWidget *> &docks : DocksBeside(m_Window, orientation)) {
            const int giving = std::min(missing, AreaSpare(docks, orientation));
            // Also skips every area when nothing is missing, since the need is then zero or
            // negative.
            if (giving <= 0)
                continue;
            QList<int> sizes;
            for (QDockWidget *dock : docks) {
                sizes.append(Extent(dock->size(), orientation) - giving);
                if (given)
                    Note(*given, dock, orientation, giving);
            }
            m_Window.resizeDocks(docks, sizes, orientation);
            missing -= giving;
        }
    }
}

// Adds to what the dock has already given, so several calls of MakeRoom build up one total per
// dock.
void CPaneRoom::Note(Given &given, QDockWidget *dock, Qt::Orientation orientation, int amount)
{
    auto entry = std::find_if(given.begin(), given.end(), [dock](const SGiven &g) { return g.dock == dock; });
    if (entry == given.end())
        entry = given.insert(given.end(), SGiven{dock, QSize(0, 0)});
    (orientation == Qt::Horizontal ? entry->amount.rwidth() : entry->amount.rheight()) += amount;
}

bool CPaneRoom::Squeezed() const
{
    return Missing(Qt::Horizontal) > Spare(Qt::Horizontal) || Missing(Qt::Vertical) > Spare(Qt::Vertical);
}

void CPaneRoom::GiveBack(Given &given) const
{
    // The docks take their new sizes at the next layout: the surplus left is
    // counted here.
    int surplus[2] = {-Missing(Qt::Horizontal), -Missing(Qt::Vertical)};
    // Docks that come first in the list are served first. Hidden and floating ones are passed over
    // but keep their entry, so they can be repaid by a later call.
    for (SGiven &entry : given) {
        QDockWidget *dock = entry.dock;
        if (!dock || !dock->isVisible() || dock->isFloating())
            continue;
        for (Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical}) {
            const int along = orientation == Qt::Horizontal ? 0 : 1;
            int &amount = along == 0 ? entry.amount.rwidth() : entry.amount.rheight();
            // Never more than was taken, nor more than the tree can spare: with 50 taken and a
            // surplus of 30, the dock gets 30 and 20 stay noted. A negative surplus returns
            // nothing.
            const int back = std::min(amount, surplus[along]);
            if (back <= 0 || !IsBeside(m_Window.dockWidgetArea(dock), orientation))
                continue;
            m_Window.resizeDocks({dock}, {Extent(dock->size(), orientation) + back}, orientation);
            amount -= back;
            surplus[along] -= back;
        }
    }
    given.erase(std::remove_if(given.begin(), given.end(),
                               [](const SGiven &g) {
                                   // An entry goes once its dock is gone or both dimensions are
                                   // repaid.
                                   return !g.dock || (g.amount.width() <= 0 && g.amount.height() <= 0);
                               }),
                given.end());
}

// Here the amount field holds a full size, not a part given up. The result is meant as the earlier
// state passed to NoteShortfall.
CPaneRoom::Given CPaneRoom::DockSizes(const QDockWidget *except) const
{
    Given sizes;
    for (QDockWidget *dock : m_Window.findChildren<QDockWidget *>()) {
        if (dock != except && dock->isVisible() && !dock->isFloating())
            sizes.append(SGiven{dock, dock->size()});
    }
    return sizes;
}

void CPaneRoom::NoteShortfall(Given &given, const Given &sizes)
{
    for (const SGiven &had : sizes) {
        if (!had.dock)
            continue;
        // Growth counts as zero: a dock that went from 300 x 400 to 250 x 420 lacks 50 x 0.
        const QSize lacking = (had.amount - had.dock->size()).expandedTo(QSize(0, 0));
        // QSize::isEmpty is already true when one dimension is zero, so both are tested to keep a
        // loss in just one direction.
        if (lacking.isEmpty() && lacking.width() <= 0 && lacking.height() <= 0)
            continue;
        // An existing entry is raised to the larger value, not added to as in Note: 30 noted and
        // 50 lacking become 50, so the same loss is not counted twice.
        auto entry = std::find_if(given.begin(), given.end(), [&had](const SGiven &g) { return g.dock == had.dock; });
        if (entry == given.end())
            given.append(SGiven{had.dock, lacking});
        else
            entry->amount = entry->amount.expandedTo(lacking);
    }
}
