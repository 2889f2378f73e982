/*
 * Represents one whole face of a structured block as a surface that can be selected, named, saved
 * and compared with other faces. RenewBlockFaces creates the set of six for an item, or resets the
 * faces the manager already holds, and hangs them under the item's main selectable. The face
 * number runs through everything else: it picks the display name, completes the saved identity and
 * selects the side of the grid that TouchesFace tests.
 */
#include "selection/selectables/CFaceSelectable.h"

#include "core/simulation/CSimulationManager.h"
#include "data/grid/IGrid.h"
#include "data/managers/CGridManager.h"
#include "data/memory/TDisposeHandle.h"
#include "data/variables/CVariableManager.h"
#include "data/variables/IVariable.h"
#include "foundation/NameLists.h"
#include "foundation/pack/CByteArrayReadStream.h"
#include "selection/CSelectableManager.h"
#include "selection/selectables/ItemTexts.h"
#include "view/drawables/IDrawable.h"

#include <QDataStream>

CFaceSelectable::CFaceSelectable(qint64 mask, qint64 simulationId, qint64 viewId, qint64 itemId, qint32 face,
                                 bool registerNow)
    : CSurfaceSelectable(mask, simulationId, viewId, itemId, face, false)
{
    StartWithSharedSettings([this] {
        SetBaseDataDockMask(0);
        SetColumnCount(2);
    });
    // Assigned after the shared settings and before registration, so the object registers with the
    // face the caller asked for.
    m_nBlockFace = face;
    if (registerNow)
        Register();
}

// Can be called repeatedly: new faces register themselves, so the next call finds them through the
// manager and resets them instead of adding six more. Creation happens when the item has none at
// all; a smaller set is reset as it stands.
void CFaceSelectable::RenewBlockFaces(ISelectable &main, qint64 mask, const IVector3D &dimensions)
{
    const qint64 viewId = main.GetViewId();
    const qint64 simulationId = main.GetSimulationId();
    const qint64 itemId = main.GetItemId();
    const QVector<ISelectable *> faces =
        CSelectableManager::Instance()->GetItemSelectables(viewId, simulationId, itemId, mask);
    if (faces.isEmpty()) {
        for (qint32 face = 0; face < 6; ++face)
            main.AddChild(new CFaceSelectable(mask, simulationId, viewId, itemId, face, true), false);
        return;
    }
    for (ISelectable *selectable : faces) {
        if (auto *face = dynamic_cast<CSurfaceSelectable *>(selectable)) {
            // The range first spans the whole block, for instance 1,1,1 to 11,21,31, and the
            // unchanged face number is then set again on top of it. Keep that order, so that the
            // face is applied to the new range.
            face->SetRangeStart(IVector3D{1, 1, 1});
            face->SetRangeEnd(dimensions);
            face->SetBlockFace(face->GetBlockFace());
        }
        main.AddChild(selectable, false);
    }
}

std::pair<double, double> CFaceSelectable::GetDrawableValueRange(IDrawable &drawable) const
{
    IVariable *variable = CVariableManager::Instance()->FindVariable(drawable.GetScalarVariable());
    if (variable && GetItemId() != -1) {
        const VariableRange range = variable->GetValueRange(GetViewId(), GetSimulationId(), GetItemId());
        // A range whose lower end lies above its upper end holds no values and is passed over, as
        // is one with a NaN. The drawable's own range then serves, as it does without a variable
        // or an item.
        if (range.first <= range.second)
            return {range.first, range.second};
    }
    return drawable.GetValueRange();
}

QString CFaceSelectable::FaceName() const
{
    const qint64 face = GetBlockFace();
    const QStringList &names = StructuredFaceNames();
    // The bounds are checked on the 64-bit value before it is narrowed to an index. The face
    // number -1 gives a null string.
    return face >= 0 && face < names.size() ? names.at(int(face)) : QString();
}

QString CFaceSelectable::GetStatusbarString() const
{
    // The numbers decide the places, not the order of the arguments: the face name goes in front
    // and the item's status into the brackets.
    return QStringLiteral("Face %2 [%1]").arg(ItemStatusText(GetSimulationId(), GetItemId()), FaceName());
}

QString CFaceSelectable::GetColumnText(qint64 column) const
{
    if (column == 0)
        return ItemColumnText(GetSimulationId(), GetItemId(), 0, GetColumnCount());
    if (column == 1)
        return FaceName();
    return QStringLiteral(" ");
}

ISelectable *CFaceSelectable::Clone(qint64 viewId, qint64 itemId) const
{
    auto *clone = new CFaceSelectable(GetMask(), GetSimulationId(), viewId, itemId, qint32(GetBlockFace()), true);
    clone->CopyPropertiesFrom(*this);
    clone->LoadDisplaySettings(SaveDisplaySettings(), 1.7);
    return clone;
}

// Builds on the CSelectable identity, not on one of CSurfaceSelectable, and MatchesIdentity hands
// the inner record to the same class. Changing one side alone would stop saved faces from being
// recognised.
QByteArray CFaceSelectable::SaveIdentity() const
{
    QByteArray record;
    QDataStream out(&record, QIODevice::WriteOnly);
    out << CSelectable::SaveIdentity() << GetBlockFace();
    return record;
}

bool CFaceSelectable::MatchesIdentity(const QByteArray &record) const
{
    CByteArrayReadStream inReader(record);
    QDataStream &in = inReader.Stream();
    QByteArray base;
    qint64 face = -1;
    in >> base >> face;
    // The stream status is tested first, so a short record is refused before its values are used.
    // Bytes left over refuse it as well, which keeps a longer record of another kind from matching
    // by its beginning.
    return in.status() == QDataStream::Ok && in.atEnd() && CSelectable::MatchesIdentity(base) &&
           face == GetBlockFace();
}

bool CFaceSelectable::TouchesFace(const CFaceSelectable &other) const
{
    const qint64 a = GetBlockFace();
    const qint64 b = other.GetBlockFace();
    if (a == -1 || b == -1)
        return false;
    const double time = CSimulationManager::Instance()->GetSimulationTime(GetViewId(), GetSimulationId(), false);
    CGridManager &grids = CGridManager::Instance();
    // Both grids are fetched for the same time, that of this face's view, so that moving blocks
    // are compared at one instant. The handles dispose of the grids on every way out, including
    // the early returns.
    TDisposeHandle<IGrid> own(grids.GetTransformedGrid(GetSimulationId(), GetItemId(), time));
    TDisposeHandle<IGrid> theirs(grids.GetTransformedGrid(other.GetSimulationId(), other.GetItemId(), time));
    if (!own || !theirs)
        return false;
    // Tries each pairing of the two indices from 0 to 3, up to 16 calls, and ends at the first
    // match. Faces that do not meet cost all 16.
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            if (own->MatchFace(int(a), i, theirs.Get(), int(b), j))
                return true;
        }
    }
    return false;
}
