/*
 * Saves and restores how a block's boundary-condition faces are drawn in one view, as bytes or as
 * JSON. Saving walks the faces in the block's order of conditions and writes the condition id
 * beside the face's settings. Restoring finds faces by that id, loads their settings, and then
 * removes the block's other faces from the view. The removal has to come last because it spares
 * just the faces gathered while loading. A view id of -1 stands for no view: saving gives an empty
 * result and restoring succeeds without touching a face.
 */
#include "modules/kelvo/shared/model/CUnsBlockDisplay.h"

#include "core/items/ISelectableRegistry.h"
#include "foundation/pack/CByteArrayReadStream.h"
#include "foundation/pack/CCheckedStreamReader.h"
#include "modules/kelvo/shared/model/CUnsBlock.h"
#include "selection/selectables/CSelectable.h"

#include <QDataStream>
#include <QHash>
#include <QJsonArray>
#include <QPair>
#include <QSet>
#include <QVector>

namespace
{
// The face selectables of the block in the view by condition, found in one
// walk of its selectables.
class CConditionFaces
{
public:
    CConditionFaces(const CUnsBlock &block, qint64 viewId)
    {
        if (viewId == -1)
            return;
        const QHash<qint64, QVector<ISelectable *>> faces = block.GetBCSelectablesById(viewId);
        for (auto condition = faces.begin(); condition != faces.end(); ++condition) {
            // The entry is made even when none of the condition's faces is a CSelectable, so a
            // condition can be present with an empty list; Of tests for that.
            QVector<CSelectable *> &own = m_Faces[condition.key()];
            for (ISelectable *face : condition.value()) {
                if (auto *selectable = dynamic_cast<CSelectable *>(face))
                    own.append(selectable);
            }
        }
    }

    // Each face with its condition, in the block's order of conditions.
    QVector<QPair<qint64, CSelectable *>> InOrder(const CUnsBlock &block) const
    {
        QVector<QPair<qint64, CSelectable *>> faces;
        if (m_Faces.isEmpty())
            return faces;
        // QHash keeps no dependable order, so the block's id list sets it. A condition without
        // faces in this view yields an empty list and adds nothing.
        for (const qint64 bcId : block.GetBCIds()) {
            for (CSelectable *face : m_Faces.value(bcId))
                faces.append({bcId, face});
        }
        return faces;
    }

    // The first face of the condition, or null.
    CSelectable *Of(qint64 bcId) const
    {
        const auto found = m_Faces.constFind(bcId);
        return found == m_Faces.constEnd() || found->isEmpty() ? nullptr : found->first();
    }

private:
    // Collected once by the constructor and not owned here; look nothing up after
    // RemoveFacesOtherThan has run.
    QHash<qint64, QVector<CSelectable *>> m_Faces;
};

// Removes the block's face selectables of the view that are not among the kept ones.
void RemoveFacesOtherThan(const CUnsBlock &block, qint64 viewId, const QSet<const ISelectable *> &kept)
{
    ISelectableRegistry *registry = ISelectableRegistry::Instance();
    for (ISelectable *face :
         registry->GetItemSelectables(viewId, block.GetSimulationId(), block.GetId(), CUnsBlock::kBCMask)) {
        if (!kept.contains(face))
            registry->RemoveSelectable(face, true);
    }
}
} // namespace

QByteArray CUnsBlockDisplay::SaveRecord(const CUnsBlock &block, qint64 viewId)
{
    if (viewId == -1)
        return QByteArray();
    const QVector<QPair<qint64, CSelectable *>> faces = CConditionFaces(block, viewId).InOrder(block);
    QByteArray record;
    QDataStream out(&record, QIODevice::WriteOnly);
    // A view without faces still gives eight bytes holding 0, on which RestoreRecord removes the
    // faces it finds, whereas an empty record leaves them alone.
    out << qint64(faces.size());
    for (const auto &face : faces)
        out << face.first << face.second->SaveDisplaySettings();
    return record;
}

bool CUnsBlockDisplay::RestoreRecord(CUnsBlock &block, const QByteArray &record, qint64 viewId, double version)
{
    if (viewId == -1 || record.isEmpty())
        return true;
    CByteArrayReadStream reader(record);
    CCheckedStreamReader in(reader.Stream());
    qint64 count = 0;
    // An entry takes at least 12 bytes: eight for the id and four for the length QDataStream puts
    // before a byte array.
    if (!in.ReadCount64(count, 12))
        return false;
    // The entries are all read before a face is touched, so a record that ends early is refused
    // with the view unchanged.
    QVector<QPair<qint64, QByteArray>> entries;
    for (qint64 n = 0; n < count; ++n) {
        qint64 bcId = 0;
        QByteArray settings;
        if (!in.Read(bcId) || !in.ReadByteArray(settings))
            return false;
        entries.append({bcId, settings});
    }
    const CConditionFaces faces(block, viewId);
    QSet<const ISelectable *> restored;
    for (const auto &entry : entries) {
        CSelectable *face = faces.Of(entry.first);
        if (!face)
            continue;
        if (!face->LoadDisplaySettings(entry.second, version))
            return false;
        // Kept as an ISelectable pointer, the type the registry hands out, so that the later
        // lookup compares like addresses.
        restored.insert(face);
    }
    RemoveFacesOtherThan(block, viewId, restored);
    return true;
}

QJsonObject CUnsBlockDisplay::SaveJson(const CUnsBlock &block, qint64 viewId)
{
    if (viewId == -1)
        return QJsonObject();
    QJsonArray bcs;
    for (const auto &face : CConditionFaces(block, viewId).InOrder(block))
        bcs.append(QJsonObject{{"bcIndex", double(face.first)}, {"drawables", face.second->WriteDrawablesJson()}});
    return QJsonObject{{"bcs", bcs}};
}

bool CUnsBlockDisplay::RestoreJson(CUnsBlock &block, const QJsonObject &object, qint64 viewId, double version)
{
    if (viewId == -1)
        return true;
    const CConditionFaces faces(block, viewId);
    QSet<const ISelectable *> restored;
    // Without a "bcs" array the loop restores nothing, and the removal below then clears the
    // block's faces from the view.
    for (const QJsonValue &value : object.value("bcs").toArray()) {
        const QJsonObject entry = value.toObject();
        // JSON numbers are doubles, hence the cast back to an id; a missing or non-numeric bcIndex
        // is looked up as condition 0.
        CSelectable *face = faces.Of(qint64(entry.value("bcIndex").toDouble(0)));
        if (!face)
            continue;
        if (!face->ReadDrawablesJson(entry.value("drawables").toArray(), version))
            return false;
        restored.insert(face);
    }
    RemoveFacesOtherThan(block, viewId, restored);
    return true;
}
