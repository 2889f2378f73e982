// The display state records and display files of the Kelvo simulation.
#include "modules/kelvo/shared/model/CKelvoSimulation.h"

#include "core/items/CItem.h"
#include "core/items/ISelectable.h"
#include "io/stl/StlGeometryEntries.h"
#include "modules/kelvo/shared/model/CKelvoDisplayState.h"
#include "selection/display/CViewDisplayJson.h"
#include "selection/selectables/CSelectable.h"

#include <QJsonArray>

namespace
{
// Saves and restores how a view shows the simulation, either as a byte record through
// CKelvoDisplayState or as JSON. The JSON form adds the visibility of structural points to what
// CViewDisplayJson writes, matched by zone name and not by item id. Display files use the JSON
// form: DisplayFileHooks hands ApplyDisplayJson to them as the step that applies a record.
const QString kZoneName = QStringLiteral("ZoneName");
} // namespace

QByteArray CKelvoSimulation::SaveDisplayState(qint64 viewId) const
{
    return CKelvoDisplayState::Save(*this, viewId);
}

bool CKelvoSimulation::RestoreDisplayState(const QByteArray &state, qint64 viewId, double time)
{
    return CKelvoDisplayState::Apply(*this, state, viewId, time);
}

QJsonObject CKelvoSimulation::ExportDisplayJson(qint64 viewId) const
{
    QJsonObject display = CViewDisplayJson::Export(*this, viewId, CKelvoDisplayState::Masks());
    QJsonArray aeroPoints;
    for (const CItem *item : GetItemList(StructuralPointsItemType)) {
        const QString zoneName = item->GetString(kZoneName, QString());
        // Items without a zone name could not be found again, and those without a main selectable
        // in this view have no visibility to store, so both are left out. The itemName is written
        // along but not used by ApplyDisplayJson.
        const auto *main = dynamic_cast<const CSelectable *>(item->GetMainSelectable(viewId));
        if (!zoneName.isEmpty() && main)
            aeroPoints.append(QJsonObject{
                {"zoneName", zoneName}, {"itemName", item->GetName(0)}, {"visible", main->IsVisible(false)}});
    }
    display.insert("aeroPoints", aeroPoints);
    return display;
}

bool CKelvoSimulation::ApplyDisplayJson(const QJsonObject &display, qint64 viewId, double version)
{
    // A refusal here returns before the structural points and the geometry are touched.
    if (!CViewDisplayJson::ApplySelectables(*this, display, viewId, version, CKelvoDisplayState::Kinds(*this, viewId)))
        return false;
    QMap<QString, bool> zones;
    for (const QJsonValue &value : display.value("aeroPoints").toArray()) {
        const QJsonObject element = value.toObject();
        const QString zoneName = element.value("zoneName").toString();
        // An entry without a visible value counts as shown, and of two entries for one zone the
        // later one holds.
        if (!zoneName.isEmpty())
            zones.insert(zoneName, element.value("visible").toBool(true));
    }
    // Called even with no entries, so a record without aeroPoints shows all structural points that
    // have a main selectable in the view.
    ApplyStructuralVisibility(zones, viewId);
    RestoreStlGeometryItems(this, GeometryItemType, display.value("geometries").toArray(), viewId, version, 0);
    return true;
}

// Gives the map that ApplyStructuralVisibility takes. Items that share a zone name share one
// entry, which holds the state of the last of them.
QMap<QString, bool> CKelvoSimulation::CollectStructuralVisibility(qint64 viewId) const
{
    QMap<QString, bool> zones;
    for (const CItem *item : GetItemList(StructuralPointsItemType)) {
        const QString zoneName = item->GetString(kZoneName, QString());
        const auto *main = dynamic_cast<const CSelectable *>(item->GetMainSelectable(viewId));
        if (!zoneName.isEmpty() && main)
            zones.insert(zoneName, main->IsVisible(false));
    }
    return zones;
}

void CKelvoSimulation::ApplyStructuralVisibility(const QMap<QString, bool> &zones, qint64 viewId)
{
    for (const CItem *item : GetItemList(StructuralPointsItemType)) {
        // A zone missing from the map is shown, so points that were added after the map was
        // collected do not stay hidden.
        if (ISelectable *main = item->GetMainSelectable(viewId))
            main->SetVisible(zones.value(item->GetString(kZoneName, QString()), true), false);
    }
}

CDisplayFile::SHooks CKelvoSimulation::DisplayFileHooks(qint64 viewId)
{
    CDisplayFile::SHooks hooks;
    // The view id is copied into the hook, but the simulation is held by pointer, so the hooks
    // must not be used after it is gone.
    hooks.apply = [this, viewId](const QJsonObject &display, double version) {
        return ApplyDisplayJson(display, viewId, version);
    };
    return hooks;
}

bool CKelvoSimulation::SaveDisplayFile(qint64 viewId)
{
    // The result of Save counts as success if it is not empty.
    return !m_DisplayWrites.Save(*this, viewId, DisplayFileHooks(viewId)).isEmpty();
}

void CKelvoSimulation::NoteDisplayShown(qint64 viewId)
{
    // Goes through m_DisplayWrites like both ways of saving, so all three work on the same state.
    // Loading and choosing a file call CDisplayFile directly.
    m_DisplayWrites.NoteShown(*this, viewId, DisplayFileHooks(viewId));
}

bool CKelvoSimulation::WritesDisplayFile() const
{
    return CDisplayFile::Writes(*this);
}

bool CKelvoSimulation::SaveDisplayFileAs(qint64 viewId, const QString &path)
{
    return m_DisplayWrites.SaveAs(*this, viewId, path, DisplayFileHooks(viewId));
}

bool CKelvoSimulation::LoadDisplayFile(const QString &path, qint64 viewId)
{
    return CDisplayFile::Load(*this, path, viewId, DisplayFileHooks(viewId));
}

bool CKelvoSimulation::ChooseDisplayFile(qint64 viewId)
{
    return CDisplayFile::Choose(*this, viewId, DisplayFileHooks(viewId));
}
