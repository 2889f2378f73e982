// Finding a saved coordinate surface again among the surfaces of a view.
#include "selection/selectables/CCoordinateSurfaceSelectable.h"

#include "foundation/pack/CByteArrayReadStream.h"
#include "selection/cuts/CPlaneIntersector.h"

#include <QDataStream>
#include <QUuid>

// Returns false only for a record to be refused: an invalid id, one already seen, or one that
// several candidates share. A surface that is merely not found returns true with `out` null. The
// caller keeps `seenIds` across calls, which is how an id repeated in a second record is noticed.
bool CCoordinateSurfaceSelectable::FindByPersistentId(const QVector<ISelectable *> &candidates, int fallback,
                                                      const QJsonObject &object, QSet<QString> &seenIds,
                                                      ISelectable *&out)
{
    out = nullptr;
    const QString key = QStringLiteral("persistentId");
    const QString id = object.value(key).toString();
    // A key that is present must hold a valid UUID other than the null one; only a record without
    // the key goes on to the fallback position.
    if (object.contains(key) && QUuid(id).isNull()) {
        qWarning("CCoordinateSurfaceSelectable: invalid saved surface identity");
        return false;
    }
    if (!id.isEmpty()) {
        if (seenIds.contains(id)) {
            qWarning("CCoordinateSurfaceSelectable: duplicate saved surface identity");
            return false;
        }
        seenIds.insert(id);
    }
    QStringList ids;
    for (ISelectable *candidate : candidates) {
        const auto *surface = dynamic_cast<const CCoordinateSurfaceSelectable *>(candidate);
        // Other selectables add an empty entry, which keeps `ids` aligned with `candidates`, so a
        // position in one list is valid in the other.
        ids << (surface ? surface->GetPersistentId() : QString());
    }
    int position = -1;
    if (!id.isEmpty()) {
        position = ids.indexOf(id);
        // An id at positions 1 and 3 is ambiguous; an id nobody has gives -1 from both searches
        // and passes on as not found.
        if (position != ids.lastIndexOf(id)) {
            qWarning("CCoordinateSurfaceSelectable: ambiguous saved surface identity");
            return false;
        }
    } else if (fallback >= 0 && fallback < candidates.size()) {
        position = fallback;
    }
    // The cast is needed for the fallback position, which may hold a selectable of another kind.
    if (position != -1 && dynamic_cast<CCoordinateSurfaceSelectable *>(candidates[position]))
        out = candidates[position];
    return true;
}

bool CCoordinateSurfaceSelectable::FindBySavedDisplay(const QVector<ISelectable *> &candidates, int fallback,
                                                      const QByteArray &record, QSet<QString> &seenIds,
                                                      ISelectable *&out)
{
    out = nullptr;
    CByteArrayReadStream inReader(record);
    QDataStream &in = inReader.Stream();
    QByteArray base;
    QByteArray references;
    QString persistentId;
    in >> base >> references;
    // A record may end after the two arrays; no key is then inserted below, and the fallback
    // position decides.
    const bool withId = !in.atEnd();
    if (withId)
        in >> persistentId;
    if (in.status() != QDataStream::Ok) {
        qWarning("CCoordinateSurfaceSelectable: invalid saved surface display");
        return false;
    }
    QJsonObject object;
    if (withId)
        object.insert(QStringLiteral("persistentId"), persistentId);
    return FindByPersistentId(candidates, fallback, object, seenIds, out);
}

QByteArray CCoordinateSurfaceSelectable::SaveIdentity() const
{
    QByteArray record;
    QDataStream out(&record, QIODevice::WriteOnly);
    out << CSelectable::SaveIdentity() << m_pIntersector->SavePlane() << m_PersistentId;
    return record;
}

bool CCoordinateSurfaceSelectable::MatchesIdentity(const QByteArray &record) const
{
    CByteArrayReadStream inReader(record);
    QDataStream &in = inReader.Stream();
    QByteArray base;
    QByteArray plane;
    in >> base >> plane;
    if (in.status() != QDataStream::Ok || !CSelectable::MatchesIdentity(base))
        return false;
    // A record without an id is compared by its plane. With an id, the plane is read but not
    // compared, so a surface still matches after its plane has moved.
    if (in.atEnd())
        return m_pIntersector->MatchesSavedPlane(plane);
    QString persistentId;
    in >> persistentId;
    return in.status() == QDataStream::Ok && persistentId == m_PersistentId;
}
