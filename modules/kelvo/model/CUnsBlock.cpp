/*
 * Keeps a block's boundary conditions in its "BC" child pack and one face selectable per condition
 * and view in step with them. The pack decides which conditions exist; the faces are not stored in
 * the block but looked up in the selectable registry by item, mask and condition id. AddBC and
 * CreateSelectables both remove faces that no longer belong before making new ones. Display
 * records are handed to CUnsBlockDisplay.
 */
#include "modules/kelvo/model/CUnsBlock.h"

#include "core/items/ISelectableRegistry.h"
#include "core/simulation/CSimulationManager.h"
#include "data/managers/CGridManager.h"
#include "foundation/geometry/STransformMatrix.h"
#include "modules/kelvo/model/CUnsBlockDisplay.h"
#include "selection/selectables/CKelvoBCSelectable.h"

namespace
{
const QString kGridFile = QStringLiteral("Grid.AbsoluteFileName");
const QString kBC = QStringLiteral("BC");
} // namespace

CUnsBlock::CUnsBlock()
{
    SetItemType(kItemType);
    SetCategory(kCategory);
}

QString CUnsBlock::GetGridFile() const { return GetString(kGridFile, QString()); }

void CUnsBlock::SetGridFile(const QString &path) { SetString(kGridFile, path, QString()); }

QVector<qint64> CUnsBlock::GetBCIds() const { return GetChildIds(kBC); }

qint64 CUnsBlock::AddBC(const QString &name, qint64 bcType, bool createSelectables)
{
    const QVector<qint64> ids = GetBCIds();
    qint64 bcId = 1;
    // Takes the highest id plus one, so gaps are not refilled: ids 1, 2 and 5 give 6, and an empty
    // pack gives 1.
    for (const qint64 id : ids)
        bcId = qMax(bcId, id + 1);
    const QString prefix = QStringLiteral("BC.%1.").arg(bcId);
    SetString(prefix + QStringLiteral("Name"), name, QString());
    SetInt(prefix + QStringLiteral("BCType"), bcType, 0);
    SetInt(prefix + QStringLiteral("BCSubType"), 1, 1);
    // An empty name of a wall keeps no value, yet the id is listed.
    if (!GetChildIds(kBC).contains(bcId))
        SetChild(QStringLiteral("BC.%1").arg(bcId), CDataPack());
    ISelectableRegistry *registry = ISelectableRegistry::Instance();
    // If the condition with the highest id was removed, its number is given out again, and faces
    // still registered under it would pass for those of the new condition. View -1 covers every
    // view.
    for (ISelectable *stale : GetBCSelectables(-1, bcId))
        registry->RemoveSelectable(stale, true);
    if (createSelectables) {
        for (const qint64 viewId : CSimulationManager::Instance()->GetViewIds(GetSimulationId())) {
            // The id -1 stands for all views, so no face is made for it.
            if (viewId != -1)
                CreateBCSelectable(viewId, bcId);
        }
    }
    return bcId;
}

QVector<ISelectable *> CUnsBlock::GetBCSelectables(qint64 viewId, qint64 bcId) const
{
    QVector<ISelectable *> faces;
    for (ISelectable *selectable : ISelectableRegistry::Instance()->GetItemSelectables(viewId, GetSimulationId(), GetId(), kBCMask)) {
        // The cast narrows the mask's matches to boundary-condition faces, whose index can then be
        // compared with the id.
        const auto *face = dynamic_cast<const CUnstructuredBCSelectable *>(selectable);
        if (face && face->GetBCIndex() == bcId)
            faces.append(selectable);
    }
    return faces;
}

// The pointer is not kept here; later calls find the face through the registry. Without a main
// selectable in the view, the face is left without a parent.
void CUnsBlock::CreateBCSelectable(qint64 viewId, qint64 bcId)
{
    auto *face = new CKelvoBCSelectable(kBCMask, GetSimulationId(), viewId, GetId(), bcId, true);
    if (ISelectable *main = GetMainSelectable(viewId))
        face->SetParent(main, true);
}

// The base call has to come first, because it provides the main selectable that CreateBCSelectable
// looks up as the parent of each face.
void CUnsBlock::CreateSelectables(qint64 viewId)
{
    // For view -1 the base comes back here for each view.
    CItem::CreateSelectables(viewId);
    if (viewId == -1)
        return;
    // Faces whose id is no longer in the pack are removed first, then missing ones are made.
    // Conditions that already have a face are skipped, so calling this again for the same view
    // adds no duplicates.
    const QVector<qint64> bcIds = GetBCIds();
    ISelectableRegistry *registry = ISelectableRegistry::Instance();
    for (ISelectable *selectable : ISelectableRegistry::Instance()->GetItemSelectables(viewId, GetSimulationId(), GetId(), kBCMask)) {
        const auto *face = dynamic_cast<const CUnstructuredBCSelectable *>(selectable);
        if (face && !bcIds.contains(face->GetBCIndex()))
            registry->RemoveSelectable(selectable, true);
    }
    for (const qint64 bcId : bcIds) {
        if (GetBCSelectables(viewId, bcId).isEmpty())
            CreateBCSelectable(viewId, bcId);
    }
}

// The item's own transform is updated first because the grid manager is given the result of
// GetTransform, not the argument. With compose, the new matrix is multiplied on the left of the
// stored one. The base class still receives the original transform and flag, not the composed
// matrix.
void CUnsBlock::GridChanged(const STransformMatrix &transform, bool compose)
{
    SetTransform(compose ? transform.matrix.Multiply(GetTransform()) : transform.matrix);
    CGridManager::Instance().SetItemTransform(GetSimulationId(), GetId(), STransformMatrix::FromMatrix(GetTransform()));
    CItem::GridChanged(transform, compose);
}

QByteArray CUnsBlock::SaveDisplayRecord(qint64 viewId) const
{
    return CUnsBlockDisplay::SaveRecord(*this, viewId);
}

bool CUnsBlock::RestoreDisplayRecord(const QByteArray &record, qint64 viewId, double version)
{
    return CUnsBlockDisplay::RestoreRecord(*this, record, viewId, version);
}

QJsonObject CUnsBlock::SaveDisplayJson(qint64 viewId) const
{
    return CUnsBlockDisplay::SaveJson(*this, viewId);
}

bool CUnsBlock::RestoreDisplayJson(const QJsonObject &json, qint64 viewId, double version)
{
    return CUnsBlockDisplay::RestoreJson(*this, json, viewId, version);
}

void CUnsBlock::WriteBlockSection(QTextStream &) const {}
