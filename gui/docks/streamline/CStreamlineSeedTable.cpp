// The streamline dock's seed table: rows, editing, selection, the
// clipboard, and the checks that seeds lie in flow cells.
#include "gui/docks/streamline/CStreamlineDataDock.h"

#include "core/items/CItem.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "data/gradients/ParallelChunks.h"
#include "data/grid/IGrid.h"
#include "data/managers/CGridManager.h"
#include "data/memory/TDisposeHandle.h"
#include "foundation/IPromptService.h"
#include "gui/docks/streamline/CStreamlineSeedItem.h"
#include "gui/docks/streamline/StreamlineSeedLocation.h"
#include "gui/docks/streamline/StreamlineSeedText.h"
#include "selection/CSelectableManager.h"
#include "selection/selectables/CStreamlineSelectable.h"
#include "selection/selectables/CSelectable.h"
#include "selection/tracing/StreamlineTraceMutex.h"
#include "view/drawables/streamlines/CMultiLineDrawable.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMutexLocker>
#include <QPushButton>
#include <QTableWidget>

#include <cfloat>
#include <utility>

using namespace StreamlineSeedText;

namespace
{
// Starting value for the cell handed to a zone search. ValidateSeedIJK counts a cell as found only
// when it is below this.
constexpr qint64 kNoCell = 4294967295LL;
// Rows whose cells one task makes.
constexpr qint64 kRowsPerItemTask = 2048;
} // namespace

// The order of this list matters: RefreshSeedTable fills the zone box from it, and ZoneItemIdAt
// and onSeedTableSelectionChanged turn box positions back into zones by the same index. Without a
// simulation it is empty.
QVector<ISelectable *> CStreamlineDataDock::ZoneSelectables() const
{
    const ISimulation *simulation = FindSimulation();
    if (!simulation)
        return {};
    return CSelectableManager::Instance()->GetSelectablesByMask(m_nViewId, m_nSimulationId,
                                                                SeedZoneMask(simulation->GetModuleType()), false);
}

// A null selectable, or one that is no CSelectable, fails the cast and gives an empty text.
QString CStreamlineDataDock::ColumnText(const ISelectable *selectable, qint64 column)
{
    const auto *shown = dynamic_cast<const CSelectable *>(selectable);
    return shown ? shown->GetColumnText(column) : QString();
}

QString CStreamlineDataDock::ZoneText(const ISelectable *zone)
{
    return ColumnText(zone, 0) + QLatin1Char(' ') + ColumnText(zone, 1);
}

// Turns a zone box position into the zone's item id. A negative index counts as 0, so a box with
// nothing chosen (-1) stands for the first zone; -1 comes back when there is no simulation, no
// zone mask for its module type, or no zone at that position.
qint64 CStreamlineDataDock::ZoneItemIdAt(int index) const
{
    const ISimulation *simulation = FindSimulation();
    if (!simulation || SeedZoneMask(simulation->GetModuleType()) == -1)
        return -1;
    const QVector<ISelectable *> zones = ZoneSelectables();
    index = qMax(index, 0);
    return index < zones.size() ? zones.at(index)->GetItemId() : -1;
}

CItem *CStreamlineDataDock::LocateSeed(const DVector3D &point, CItem *hint, qint64 &cell) const
{
    return LocateSeedIn(nullptr, point, hint, cell);
}

// The cell is both input and output: together with a hint its incoming value is passed on to the
// search, without one it is reset to kNoCell first. A given search run was made for a fixed time,
// while the path without one asks for the simulation's time on each call.
CItem *CStreamlineDataDock::LocateSeedIn(IZoneSearchRun *search, const DVector3D &point, CItem *hint,
                                         qint64 &cell) const
{
    ISimulation *simulation = FindSimulation();
    if (!hint)
        cell = kNoCell;
    if (!simulation) {
        cell = kNoCell;
        return nullptr;
    }
    // Held until return, so it covers the search run as well as the direct call on the simulation.
    QMutexLocker lock(ZoneSearchMutex(simulation));
    if (search)
        return search->Locate(5, point.x, point.y, point.z, hint, cell);
    const double time = CSimulationManager::Instance()->GetSimulationTime(m_nViewId, m_nSimulationId, false);
    return simulation->LocatePointInZones(5, point.x, point.y, point.z, hint, cell, time);
}

// Answers true when there is no simulation or its module is not structured, since no cell test is
// made then. Pasting and the report of outside seeds therefore let every point pass in those
// cases.
bool CStreamlineDataDock::IsPointInFlowCell(const DVector3D &point) const
{
    const ISimulation *simulation = FindSimulation();
    if (!simulation || !IsStructuredModule(simulation->GetModuleType()))
        return true;
    qint64 cell = kNoCell;
    return LocateSeed(point, nullptr, cell) != nullptr;
}

void CStreamlineDataDock::ShowNotSelected()
{
    // The earlier value is put back at the end rather than false, so a call made during another
    // update does not end that update's guard.
    const bool updating = m_bUpdating;
    m_bUpdating = true;
    ClearSeedRows();
    setWindowTitle(tr("Streamlines: Not Selected"));
    m_bUpdating = updating;
    update();
}

void CStreamlineDataDock::SetSeedingControlsEnabled(bool enabled)
{
    for (QWidget *widget : {static_cast<QWidget *>(m_pCloseB), static_cast<QWidget *>(m_pSeedMethodCB),
                            static_cast<QWidget *>(m_pShowSeedsCB), static_cast<QWidget *>(m_pChoosePlaneCB),
                            static_cast<QWidget *>(m_pCPZoneCB), static_cast<QWidget *>(m_pCPConstantDirectionCB)})
        widget->setEnabled(enabled);
}

// Blocks the table's signals so that emptying it is not taken for edits or a selection change.
// Clearing the flag makes the next refresh build the rows again, even for unchanged seeds.
void CStreamlineDataDock::ClearSeedRows()
{
    const QSignalBlocker blocker(m_pSeedTable);
    m_pSeedTable->clearContents();
    m_pSeedTable->setRowCount(0);
    m_bSeedRowsCurrent = false;
}

// Resetting the selection model drops the selection and the current cell without emitting signals,
// so the drawable's highlighted lines are not touched from here.
void CStreamlineDataDock::KeepSeedRows()
{
    // The rows show the seeds already; the selection and the view go back as a rebuild leaves them.
    m_pSeedTable->selectionModel()->reset();
    m_pSeedTable->scrollToTop();
}

// Brings the table in line with the streamline, doing as little as it can. Rows marked as just
// added are kept without reading the seeds; otherwise the seeds are read, those without a zone or
// cell are located, and the rows are kept if they already show the same values. Only a real
// difference leads to new items.
void CStreamlineDataDock::RefreshSeedTable()
{
    // Stays in force to the end, so the rebuild does not come back through onSeedTableCellChanged
    // as if the user had typed.
    const QSignalBlocker blocker(m_pSeedTable);
    CStreamlineSelectable *streamline = FindStreamline();
    ISimulation *simulation = streamline ? FindSimulation() : nullptr;
    const bool structured = simulation && IsStructuredModule(simulation->GetModuleType());
    const bool located = streamline && structured;
    for (QWidget *widget : {static_cast<QWidget *>(m_pAddPointZone_T), static_cast<QWidget *>(m_pAddPointZoneCB),
                            static_cast<QWidget *>(m_pAddPointIJK_T), static_cast<QWidget *>(m_pAddPointIJK_E)})
        widget->setVisible(located);
    m_pAddPointT->setText(located ? QStringLiteral("(X,Y,Z)") : tr("Enter point coordinates"));
    if (!streamline) {
        ClearSeedRows();
        m_pSeedTable->setColumnCount(1);
        m_pSeedTable->setHorizontalHeaderLabels({tr("Seed (X,Y,Z)")});
        return;
    }
    if (structured) {
        m_pSeedTable->setColumnCount(2);
        m_pSeedTable->setHorizontalHeaderLabels({tr("Seed (X,Y,Z)"), tr("Seed (I,J,K)")});
        // Emptying and refilling the box passes through other current indexes, which must not look
        // like the user choosing a zone.
        const QSignalBlocker zoneBlocker(m_pAddPointZoneCB);
        const int previous = m_pAddPointZoneCB->currentIndex();
        m_pAddPointZoneCB->clear();
        for (const ISelectable *zone : ZoneSelectables())
            m_pAddPointZoneCB->addItem(ZoneText(zone));
        // The choice is kept by position, not by zone: index 2 is set again only if at least three
        // zones are listed now.
        if (previous >= 0 && previous < m_pAddPointZoneCB->count())
            m_pAddPointZoneCB->setCurrentIndex(previous);
    } else {
        m_pSeedTable->setColumnCount(1);
        m_pSeedTable->setHorizontalHeaderLabels({tr("Seed (X,Y,Z)")});
    }
    m_pSeedTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    const int columns = structured ? 2 : 1;
    // Read and cleared in one step, so the mark serves a single refresh and cannot keep stale rows
    // at a later one.
    const bool justAdded = std::exchange(m_bSeedRowsJustAdded, false);
    if (m_bKeepSeedRows && justAdded && m_bSeedRowsCurrent && m_pSeedTable->columnCount() == columns) {
        KeepSeedRows();
        return;
    }
    // The lists run in parallel: entry n of the ids, points, zone ids and cells belongs to table
    // row n.
    const CStreamlineSelectable::SSeedTable seeds = streamline->GetSeedTable();
    const QVector<qint64> &ids = seeds.ids;
    const QVector<DVector3D> &points = seeds.points;
    // A copy of its own, because the cells found below are written into it for display.
    QVector<IVector3D> cells = seeds.ijks;
    QVector<int> unlocatedRows;
    QVector<DVector3D> unlocated;
    for (int row = 0; structured && row < ids.size(); ++row) {
        // A seed with only one of the two known is searched again, since both are needed to place
        // it.
        if (seeds.zoneIds.at(row) < 0 || cells.at(row).i < 0) {
            unlocatedRows.append(row);
            unlocated.append(points.at(row));
        }
    }
    if (structured) {
        // Seeds made together lie close: the previous seed's cell is searched first. Each run of seeds has
        // a search of its own, which takes each zone's grid once.
        const double time = CSimulationManager::Instance()->GetSimulationTime(m_nViewId, m_nSimulationId, false);
        // Each call makes a new search, and the returned locator shares ownership of it, so the
        // search lives as long as the locator does. The time is read once outside, so all the
        // searches look at the same moment.
        const SeedLocatorMaker makeLocator = [this, simulation, time] {
            const std::shared_ptr<IZoneSearchRun> search = simulation->MakeZoneSearch(time);
            return SeedLocator([this, search](const DVector3D &point, CItem *hint, qint64 &cell) {
                return LocateSeedIn(search.get(), point, hint, cell);
            });
        };
        // Result n belongs to unlocated point n, and through unlocatedRows to its table row: with
        // rows 2 and 5 unlocated, result 1 is for row 5.
        const std::vector<SSeedLocation> locations =
            LocateSeedChain(unlocated, makeLocator, simulation->IsZoneSearchThreadSafe());
        QVector<qint64> locatedIds, zoneIds;
        QVector<IVector3D> locatedCells;
        for (int n = 0; n < unlocatedRows.size(); ++n) {
            const int row = unlocatedRows.at(n);
            const SSeedLocation &location = locations[size_t(n)];
            cells[row] = location.ijk;
            // Only seeds with a zone are handed back to the streamline. The others still take the
            // result's cell for display, and are searched again at the next refresh while their
            // zone or cell stays negative.
            if (location.zone) {
                locatedIds.append(ids.at(row));
                zoneIds.append(location.zone->GetId());
                locatedCells.append(location.ijk);
            }
        }
        // Matched by seed id, not by row, as the lists hold just the seeds that were found.
        streamline->SetSeedLocations(locatedIds, zoneIds, locatedCells);
    }
    // Compares with what the last rebuild recorded. Cells count only for a structured module,
    // because otherwise no column shows them.
    if (m_bSeedRowsCurrent && m_pSeedTable->rowCount() == ids.size() && m_pSeedTable->columnCount() == columns &&
        m_ShownSeedPoints == points && (!structured || m_ShownSeedCells == cells)) {
        KeepSeedRows();
        return;
    }
    ClearSeedRows();
    // The cells are made on the pool (they are no widgets) and set here; each writes its text when
    // the view first shows it.
    QVector<QTableWidgetItem *> items(ids.size() * columns);
    // Each row writes only its own slots, so tasks never meet: with two columns row 3 fills slots
    // 6 and 7. The list must not be copied while they run, or writing through the index operator
    // would detach it from several threads. The loop below needs every task finished when this
    // returns.
    RunChunks(SplitForAllCores(ids.size(), kRowsPerItemTask), [&](qint64 first, qint64 end) {
        for (int row = int(first); row < int(end); ++row) {
            items[row * columns] = new CStreamlineSeedItem(points.at(row));
            if (structured)
                items[row * columns + 1] = new CStreamlineSeedItem(cells.at(row));
        }
    });
    // The rows must exist before the items are set, and this runs ahead of the model blocker so
    // that the view hears of the new row count.
    m_pSeedTable->setRowCount(ids.size());
    {
        // The view learns of the items at its next paint rather than cell by cell.
        const QSignalBlocker modelBlocker(m_pSeedTable->model());
        // From here on the table owns the items.
        for (int row = 0; row < ids.size(); ++row)
            for (int column = 0; column < columns; ++column)
                m_pSeedTable->setItem(row, column, items.at(row * columns + column));
    }
    // Recorded only after the rows are filled, as the next refresh trusts these lists to be what
    // the table shows.
    m_ShownSeedPoints = points;
    m_ShownSeedCells = cells;
    m_bSeedRowsCurrent = true;
    // With the model's signals blocked nothing else tells the view to repaint.
    m_pSeedTable->viewport()->update();
}

// Applies a typed value to the seed: the first column moves the point, the other picks a cell in
// the seed's zone and moves the seed to that cell's centre. Text that cannot be parsed or an edit
// the user declines changes no seed, and the refresh at the end writes the stored values back over
// it.
void CStreamlineDataDock::onSeedTableCellChanged(int row, int column)
{
    // The cell shows what was typed now, not the seed.
    m_bSeedRowsCurrent = false;
    CStreamlineSelectable *streamline = FindStreamline();
    const qint64 id = streamline ? streamline->GetSeedIdAt(row) : -1;
    const QTableWidgetItem *item = m_pSeedTable->item(row, column);
    if (id < 0 || !item)
        return;
    QString text = item->text();
    // Brackets are dropped so that (1, 2, 3) and 1, 2, 3 read alike.
    text.remove(QLatin1Char('(')).remove(QLatin1Char(')'));
    bool ok = false;
    const DVector3D parsed = ParseCoordinateEither(text, QLatin1Char(','), QLatin1Char(' '), ok);
    if (ok && column == 0) {
        streamline->SetSeedPoint(id, parsed);
        // Comes after the new point is set, as the trace starts from the stored seed.
        streamline->RetraceSeed(id);
    } else if (ok && FindSimulation()) {
        // The zone already stored for the seed is used first; the search from the seed's point
        // runs only when there is none.
        qint64 zone = streamline->GetSeedZoneId(id);
        if (zone < 0 && IsStructuredModule(FindSimulation()->GetModuleType())) {
            qint64 cell = kNoCell;
            if (CItem *found = LocateSeed(streamline->GetSeedPoint(id), nullptr, cell))
                zone = found->GetId();
        }
        if (zone < 0) {
            IPromptService::Instance().Warning(
                this, tr("Cannot edit (I,J,K)"),
                tr("This seed isn't located in any zone of the current simulation, so there's no grid to anchor an "
                   "IJK edit to. Edit the XYZ column instead, or remove and re-add the seed using the (I,J,K) entry "
                   "above."));
        } else {
            // The conversion drops the fraction, so 4.9 becomes cell 4.
            qint64 i = qint64(parsed.x);
            qint64 j = qint64(parsed.y);
            qint64 k = qint64(parsed.z);
            DVector3D centre;
            // May change i, j and k to the nearest valid cell, so what is stored below is the cell
            // the user agreed to, not always the one typed.
            if (ValidateSeedIJK(zone, i, j, k, centre)) {
                streamline->SetSeedPointAndLocation(id, centre, zone, IVector3D{i, j, k});
                streamline->RetraceSeed(id);
            }
        }
    }
    // Does not call this slot again, since the refresh blocks the table's signals while it sets
    // the items.
    RefreshSeedTable();
}

// Checks a cell against the zone's grid and gives its centre, asking the user when the cell is out
// of range or its centre lies in no flow cell. The point is written only on success, but i, j and
// k may already be clamped when false comes back, so a caller must not use them then.
bool CStreamlineDataDock::ValidateSeedIJK(qint64 zoneId, qint64 &i, qint64 &j, qint64 &k, DVector3D &point)
{
    if (zoneId == -1)
        return false;
    // Disposed on every way out, so the grid is not pinned past the memory limit.
    TDisposeHandle<IGrid> grid(CGridManager::Instance().getGrid(m_nSimulationId, zoneId, -1, -1.0));
    if (!grid)
        return false;
    const IVector3D origin = grid->GetOrigin();
    const IVector3D cells = grid->GetCellDims();
    const qint64 low[3] = {origin.i, origin.j, origin.k};
    // Both ends are inclusive: an origin of 1 with 10 cells allows 1 to 10.
    const qint64 high[3] = {origin.i + cells.i - 1, origin.j + cells.j - 1, origin.k + cells.k - 1};
    qint64 *values[3] = {&i, &j, &k};
    qint64 clamped[3];
    bool outside = false;
    for (int d = 0; d < 3; ++d) {
        // With a range of 1 to 10, 12 becomes 10 and 0 becomes 1. Any axis that changes marks the
        // whole cell as outside.
        clamped[d] = qMax(low[d], qMin(high[d], *values[d]));
        outside = outside || clamped[d] != *values[d];
    }
    if (outside) {
        const QString text =
            tr("(%1, %2, %3) is outside the selected zone.").arg(i).arg(j).arg(k) + QStringLiteral("\n\n") +
            tr("Valid range:  I [%1..%2]   J [%3..%4]   K [%5..%6].\n\nUse the nearest in-range cell (%7, %8, %9) "
               "instead?")
                .arg(low[0])
                .arg(high[0])
                .arg(low[1])
                .arg(high[1])
                .arg(low[2])
                .arg(high[2])
                .arg(clamped[0])
                .arg(clamped[1])
                .arg(clamped[2]);
        // Cancel is the default, and any answer but Yes rejects the cell.
        if (IPromptService::Instance().ShowMessage(IPromptService::MessageKind::Question, this, tr("Invalid (I,J,K)"),
                                                   text, QMessageBox::Yes | QMessageBox::Cancel,
                                                   QMessageBox::Cancel) != QMessageBox::Yes)
            return false;
        i = clamped[0];
        j = clamped[1];
        k = clamped[2];
    }
    const DVector3D centre = grid->GetCellCenter(i, j, k, 0);
    // The grid is not needed after this, and letting go here keeps it from being held through the
    // search and while the next question waits.
    grid.Reset();
    // A centre with this value in x is taken as no centre, and the cell is refused without a
    // question.
    if (centre.x == DBL_MAX)
        return false;
    const ISimulation *simulation = FindSimulation();
    qint64 cell = kNoCell;
    // Stricter than IsPointInFlowCell: a missing simulation or a module that is not structured
    // counts as not in flow here, so the question is asked.
    const bool inFlow = simulation && IsStructuredModule(simulation->GetModuleType()) &&
                        LocateSeed(centre, nullptr, cell) != nullptr && cell < kNoCell;
    if (!inFlow) {
        const QString text =
            tr("Cell (%1, %2, %3) of the selected zone maps to %4, which doesn't lie inside any flow cell of the "
               "simulation.")
                .arg(i)
                .arg(j)
                .arg(k)
                .arg(PointText(centre)) +
            QStringLiteral("\n\n") +
            tr("This usually means the selected zone is a body/wall surface rather than a flow grid, so the "
               "streamline won't integrate from this seed.\n\nUse it anyway?");
        if (IPromptService::Instance().ShowMessage(IPromptService::MessageKind::Question, this,
                                                   tr("Point not inside any flow cell"), text,
                                                   QMessageBox::Yes | QMessageBox::Cancel,
                                                   QMessageBox::Cancel) != QMessageBox::Yes)
            return false;
    }
    point = centre;
    return true;
}

// Tests each seed point with a search of its own and shows a single warning for them all. The
// count in the heading covers every outside seed, however many the capped list names.
void CStreamlineDataDock::ReportSeedsOutsideZones()
{
    const CStreamlineSelectable *streamline = FindStreamline();
    if (!streamline)
        return;
    const QVector<DVector3D> points = streamline->GetSeedPoints();
    QStringList lines;
    for (int n = 0; n < points.size(); ++n) {
        // Seeds are numbered from 1 for the reader, so table row 0 is Seed 1.
        if (!IsPointInFlowCell(points.at(n)))
            lines.append(QStringLiteral("  \u2022 Seed %1: %2").arg(n + 1).arg(PointText(points.at(n))));
    }
    if (lines.isEmpty())
        return;
    const QString head = tr("%1 of %2 seeds are outside every zone \u2014 no cell contains them, so they can't be "
                            "integrated. They appear with no IJK in the seed table. Remove them or move them into "
                            "the grid before integrating:\n\n")
                             .arg(lines.size())
                             .arg(points.size());
    IPromptService::Instance().Warning(this, tr("Invalid seeds in loaded display"), CappedList(head, lines));
}

// A row counts only when all its columns are selected. The rows come in no promised order, which
// is why copySelectedSeeds sorts them.
QVector<int> CStreamlineDataDock::SelectedRows() const
{
    QVector<int> rows;
    for (const QModelIndex &index : m_pSeedTable->selectionModel()->selectedRows(0))
        rows.append(index.row());
    return rows;
}

// Carries the table's selection over to the view, where a line is highlighted by its seed's row.
// With exactly one row selected, the zone box also follows that seed's zone.
void CStreamlineDataDock::onSeedTableSelectionChanged()
{
    CStreamlineSelectable *streamline = FindStreamline();
    if (!streamline)
        return;
    CMultiLineDrawable *drawable = streamline->GetStreamlineDrawable();
    QSet<qint64> rows;
    for (int row : SelectedRows())
        rows.insert(row);
    if (rows.size() == 1) {
        const qint64 zone = streamline->GetSeedZoneId(streamline->GetSeedIdAt(*rows.begin()));
        // The box is only following the selection here, so its change is kept from passing for the
        // user's choice.
        const QSignalBlocker blocker(m_pAddPointZoneCB);
        if (zone < 0) {
            m_pAddPointZoneCB->setCurrentIndex(-1);
        } else {
            const QVector<ISelectable *> zones = ZoneSelectables();
            // Bounded by both counts, because the zones are asked for now while the box was filled
            // at an earlier refresh.
            for (int i = 0; i < zones.size() && i < m_pAddPointZoneCB->count(); ++i) {
                if (zones.at(i)->GetItemId() == zone) {
                    m_pAddPointZoneCB->setCurrentIndex(i);
                    break;
                }
            }
        }
    }
    // An unchanged set skips rebuilding the geometry and the redraw.
    if (rows != drawable->m_SelectedLines) {
        drawable->m_SelectedLines = rows;
        drawable->InvalidateAll();
        RedrawSimulation();
    }
}

// With rows selected, clearing the selection is enough, as the selection change is left to update
// the drawable. The second part handles lines still highlighted with no row selected, which a
// refresh can leave because it drops the selection silently.
void CStreamlineDataDock::ClearSeedHighlight()
{
    if (!SelectedRows().isEmpty()) {
        m_pSeedTable->clearSelection();
        return;
    }
    CStreamlineSelectable *streamline = FindStreamline();
    if (streamline && !streamline->GetStreamlineDrawable()->m_SelectedLines.isEmpty()) {
        streamline->GetStreamlineDrawable()->m_SelectedLines.clear();
        streamline->GetStreamlineDrawable()->InvalidateAll();
        RedrawSimulation();
    }
}

void CStreamlineDataDock::copySelectedSeeds()
{
    QVector<int> rows = SelectedRows();
    if (rows.isEmpty())
        return;
    // Puts the lines in table order, whatever order the rows were selected in.
    std::sort(rows.begin(), rows.end());
    const CStreamlineSelectable *streamline = FindStreamline();
    QStringList lines;
    for (int row : rows) {
        // A row without a seed still gives a line, with point 0, 0, 0 and cell -1, -1, -1.
        const qint64 id = streamline ? streamline->GetSeedIdAt(row) : -1;
        DVector3D point{0.0, 0.0, 0.0};
        IVector3D ijk{-1, -1, -1};
        if (id >= 0) {
            point = streamline->GetSeedPoint(id);
            ijk = streamline->GetSeedIJK(id);
        }
        lines.append(ClipboardLine(point, ijk));
    }
    QApplication::clipboard()->setText(lines.join(QLatin1Char('\n')), QClipboard::Clipboard);
}

void CStreamlineDataDock::cutSelectedSeeds()
{
    if (SelectedRows().isEmpty())
        return;
    // Must come first, as removal takes away both the seeds and the selection that the copy reads.
    copySelectedSeeds();
    RemoveSelectedSeeds();
}

// Adds the parsed points that pass the flow cell test in one call and lists the rest in a message.
// If none passes, the streamline and the table stay as they are.
void CStreamlineDataDock::pasteSeedsFromClipboard()
{
    CStreamlineSelectable *streamline = FindStreamline();
    const QString text = QApplication::clipboard()->text(QClipboard::Clipboard);
    if (!streamline || text.isEmpty())
        return;
    const QVector<DVector3D> parsed = ParsePasted(text);
    QVector<DVector3D> accepted;
    QStringList skipped;
    for (int n = 0; n < parsed.size(); ++n) {
        if (IsPointInFlowCell(parsed.at(n)))
            accepted.append(parsed.at(n));
        else
            skipped.append(QStringLiteral("  \u2022 Pasted entry %1: %2").arg(n + 1).arg(PointText(parsed.at(n))));
    }
    if (!skipped.isEmpty()) {
        const QString head = tr("%1 of %2 pasted seeds were outside every zone and not added (no cell contains "
                                "them, so they can't be integrated):\n\n")
                                 .arg(skipped.size())
                                 .arg(parsed.size());
        IPromptService::Instance().Information(this, tr("Some seeds skipped"), CappedList(head, skipped));
    }
    if (!accepted.isEmpty()) {
        streamline->AddSeeds(accepted);
        RefreshSeedTable();
    }
}

void CStreamlineDataDock::RemoveSelectedSeeds()
{
    CStreamlineSelectable *streamline = FindStreamline();
    const QVector<int> rows = SelectedRows();
    if (!streamline || rows.isEmpty())
        return;
    // All ids are gathered before the first removal, since removing a seed moves the later rows
    // up: with rows 1 and 2 selected, the second seed would be at row 1 after the first is gone.
    QVector<qint64> ids;
    for (int row : rows) {
        const qint64 id = streamline->GetSeedIdAt(row);
        if (id >= 0)
            ids.append(id);
    }
    for (qint64 id : ids)
        streamline->RemoveSeed(id);
    // Done before the refresh, which drops the selection with signals blocked and would leave the
    // highlighted lines in the drawable.
    ClearSeedHighlight();
    RefreshSeedTable();
}

void CStreamlineDataDock::on_m_pRemoveSeedB_clicked()
{
    RemoveSelectedSeeds();
}
