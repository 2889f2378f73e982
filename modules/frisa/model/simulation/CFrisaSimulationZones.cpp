/*
 * Turns grid files into zones, and adds boundary conditions and envelopes to the zones selected in
 * a view. An import checks and measures the files first, then creates the zones, and only then
 * builds their selectables. The two creation methods start from the view's selection and find the
 * zones through the item ids of the selectables. What they add is looked up again as selectables
 * of the same view, so that it can be selected and opened.
 */
#include "modules/frisa/model/simulation/CFrisaSimulation.h"

#include "core/preferences/CPreferences.h"
#include "data/managers/CGridManager.h"
#include "foundation/IPromptService.h"
#include "gui/dialogs/CListDialog.h"
#include "io/detection/GridFileDetection.h"
#include "io/detection/Plot3DRefusal.h"
#include "modules/frisa/model/zones/CZone.h"
#include "modules/frisa/selection/CFrisaBCSelectable.h"
#include "modules/frisa/selection/CFrisaEnvelopeSelectable.h"
#include "selection/CSelectableManager.h"

#include <QCoreApplication>

#include <utility>

namespace
{
// The selection comes first, so the double click acts on a selectable that is already the only
// selected one.
void SelectAndOpen(qint64 viewId, qint64 simulationId, ISelectable *selectable)
{
    CSelectableManager::Instance()->SelectOnly(viewId, simulationId, selectable);
    selectable->DoubleClicked();
}
} // namespace

// Returns the id of the new zone, or -1 when the created item is not a CZone. Dimensions of 65, 33
// and 17 give the description (65 x 33 x 17). The selectables are left to the caller.
qint64 CFrisaSimulation::AddGridZone(const QString &fileName, qint64 blockIndex, const IVector3D &dimensions)
{
    const qint64 id = CreateItem(CZone::kItemType, -1, false, -1, -1, 0);
    auto *zone = dynamic_cast<CZone *>(FindItem(id, -1));
    if (!zone)
        return -1;
    zone->SetGridAbsoluteFileName(fileName);
    zone->SetGridFileIndex(blockIndex);
    zone->SetDimensions(dimensions);
    zone->SetDescription(QStringLiteral("(%1 x %2 x %3)").arg(dimensions.i).arg(dimensions.j).arg(dimensions.k));
    // The grid is registered under the ids of the zone, so the zone has to exist by now.
    CGridManager::Instance().AddStructuredGrid(GetSimulationId(), id, zone->GetSubId(), fileName, blockIndex, -1.0,
                                               dimensions, IVector3D{1, 1, 1});
    return id;
}

// False means that no zone was created: a cancelled file dialog, one unloadable file or an empty
// choice of blocks ends the import before the first AddGridZone.
bool CFrisaSimulation::ImportGridZones()
{
    const QStringList files = IPromptService::Instance().GetOpenFileNames(
        nullptr, QStringLiteral("Select grid file(s)"), QString(),
        QCoreApplication::translate("CFrisaSimulation", "Grid Files (*.xyz *.x);; All Files (*)"));
    if (files.isEmpty())
        return false;
    // A file the grid reader cannot load would give zones without geometry.
    for (const QString &file : files) {
        const QString reason = DescribeUnloadableStructuredGrid(file);
        if (!reason.isEmpty()) {
            IPromptService::Instance().Critical(nullptr, QStringLiteral("Grid File Error"),
                                                QStringLiteral("The selected file is not valid grid file\n\n%1")
                                                    .arg(reason));
            return false;
        }
    }
    // Entry f belongs to files[f], as does entry f of chosen; the creation loop relies on the
    // three lists running in parallel.
    QVector<std::vector<IVector3D>> dimensions;
    for (const QString &file : files)
        dimensions.append(ReadGridDimensions(file));
    QVector<QVector<qint64>> chosen;
    if (files.size() == 1) {
        chosen.append(SelectGridsToImport(files.first()));
        if (chosen.first().isEmpty())
            return false;
    } else {
        // With several files nobody is asked and whole files are taken: files of 2 and 3 blocks
        // give {0, 1} and {0, 1, 2}, so five zones. One file without blocks stops the import for
        // all of them.
        for (const std::vector<IVector3D> &blocks : std::as_const(dimensions)) {
            if (blocks.empty())
                return false;
            QVector<qint64> all;
            for (qint64 n = 0; n < qint64(blocks.size()); ++n)
                all.append(n);
            chosen.append(all);
        }
    }
    QVector<qint64> ids;
    for (int f = 0; f < files.size(); ++f) {
        for (const qint64 block : std::as_const(chosen[f])) {
            const std::vector<IVector3D> &blocks = dimensions[f];
            // A chosen index outside the blocks that were read gives default dimensions instead of
            // an access past the end.
            const IVector3D dims = block >= 0 && block < qint64(blocks.size()) ? blocks[size_t(block)] : IVector3D{};
            ids.append(AddGridZone(files[f], block, dims));
        }
    }
    // A second pass, so all zones of the import exist before the first selectables are built.
    for (const qint64 id : std::as_const(ids)) {
        if (auto *zone = dynamic_cast<CZone *>(FindItem(id, -1))) {
            zone->UpdateGridHandedness();
            zone->CreateSelectables(-1);
        }
    }
    return true;
}

// The selection is reduced to pairs of zone id and block face, and each pair is applied to its
// zone and the items linked to it. A single pair opens the new boundary condition; several are
// selected together and the first is opened.
void CFrisaSimulation::CreateBoundaryConditions(qint64 viewId, qint32 bcType)
{
    CSelectableManager *manager = CSelectableManager::Instance();
    // A zone selected as a whole names no face, so the preference supplies one, with 4 as the
    // fallback.
    const qint64 defaultFace = CPreferences::Instance().GetInt(QStringLiteral("Data.DefaultFace"), 4);
    QVector<std::pair<qint64, qint32>> pairs;
    for (ISelectable *zone : manager->GetSelectedSelectables(viewId, GetSimulationId(), CZone::kCategory)) {
        if (zone->GetMask() == CZone::kCategory)
            pairs.append({zone->GetItemId(), qint32(defaultFace)});
    }
    for (ISelectable *selectable : manager->GetSelectedSelectables(viewId, GetSimulationId(), CZone::kFaceMask)) {
        const auto *face = dynamic_cast<const CSurfaceSelectable *>(selectable);
        if (!face || selectable->GetMask() != CZone::kFaceMask)
            continue;
        const std::pair<qint64, qint32> pair{selectable->GetItemId(), qint32(face->GetBlockFace())};
        // A zone and one of its faces can both be selected: with default face 4, zone 7 and its
        // face 4 make one pair, not two.
        if (!pairs.contains(pair))
            pairs.append(pair);
    }
    QVector<std::pair<qint64, qint32>> done;
    qint64 lastBC = -1;
    for (const auto &pair : std::as_const(pairs)) {
        QVector<CItem *> zones{FindItem(pair.first, -1)};
        zones += GetLinkedItems(pair.first, true);
        for (CItem *item : std::as_const(zones)) {
            auto *zone = dynamic_cast<CZone *>(item);
            // Linked zones can be reached more than once. If 7 and 8 are linked both ways and both
            // selected on face 4, the pair of 7 serves both, and the pair of 8 then finds nothing
            // left to do.
            if (!zone || done.contains({zone->GetId(), pair.second}))
                continue;
            done.append({zone->GetId(), pair.second});
            lastBC = zone->AddBC(pair.second, bcType, true);
        }
    }
    if (pairs.size() == 1) {
        const auto *zone = dynamic_cast<const CZone *>(FindItem(pairs.first().first, -1));
        const QVector<CFrisaBCSelectable *> found = zone ? zone->FindBCSelectables(viewId, lastBC)
                                                         : QVector<CFrisaBCSelectable *>();
        if (!found.isEmpty()) {
            SelectAndOpen(viewId, GetSimulationId(), found.first());
            RedrawAllViews();
            return;
        }
    } else if (pairs.size() > 1) {
        QVector<ISelectable *> result;
        for (const auto &pair : std::as_const(done)) {
            const auto *zone = dynamic_cast<const CZone *>(FindItem(pair.first, -1));
            if (!zone)
                continue;
            for (const qint64 id : zone->GetBCIds()) {
                // Takes the first boundary condition of this face and type; the break below limits
                // each zone face to one entry in the selection.
                if (zone->GetBCFace(id) != pair.second || zone->GetBCType(id) != bcType)
                    continue;
                const QVector<CFrisaBCSelectable *> found = zone->FindBCSelectables(viewId, id);
                if (!found.isEmpty())
                    result.append(found.first());
                break;
            }
        }
        if (!result.isEmpty()) {
            manager->SetSelection(viewId, GetSimulationId(), result);
            result.first()->DoubleClicked();
        }
    }
    RedrawAllViews();
}

void CFrisaSimulation::CreateEnvelopes(qint64 viewId)
{
    // Collected before any envelope is added, because the number of selected zones decides whether
    // the new envelope is opened.
    QVector<ISelectable *> zones;
    for (ISelectable *selectable :
         CSelectableManager::Instance()->GetSelectedSelectables(viewId, GetSimulationId(), CZone::kCategory)) {
        if (selectable->GetMask() == CZone::kCategory)
            zones.append(selectable);
    }
    for (ISelectable *selected : std::as_const(zones)) {
        auto *zone = dynamic_cast<CZone *>(FindItem(selected->GetItemId(), -1));
        if (!zone)
            continue;
        // The envelope starts as the whole block: index 1 up to the zone's dimensions in each
        // direction.
        const qint64 id = zone->AddEnvelope(IVector3D{1, 1, 1}, zone->GetDimensions(), true);
        const QVector<CFrisaEnvelopeSelectable *> found = zone->FindEnvelopeSelectables(viewId, id);
        if (found.isEmpty())
            continue;
        found.first()->SetDisplayType(1, false);
        if (zones.size() == 1)
            SelectAndOpen(viewId, GetSimulationId(), found.first());
    }
    RedrawAllViews();
}
