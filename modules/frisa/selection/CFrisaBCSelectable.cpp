/*
 * Shows a boundary condition as a range on a zone face, together with a partner surface for the
 * types that join opposite faces. The BC type drives it: it decides whether the partner is visible
 * and whether it stands on the far side. Each setter changes the face's own surface, then the
 * partner, and then tells the selectable manager. The class also supplies the texts for status bar
 * and list, and an identity record made of the face and the BC id.
 */
#include "modules/frisa/selection/CFrisaBCSelectable.h"

#include "foundation/NameLists.h"
#include "foundation/pack/CByteArrayReadStream.h"
#include "modules/frisa/model/vocabulary/FrisaBCVocabulary.h"
#include "selection/CSelectableManager.h"
#include "view/drawables/surface/CSurfaceDrawable.h"

#include <QDataStream>

namespace
{
// A type outside the vocabulary gives an empty caption.
QString TypeCaption(qint32 bcType)
{
    return FrisaBCTypeNames().value(bcType);
}
} // namespace

// The partner starts as a copy of the face's own surface, which the base class has made by then,
// and is placed afterwards. With registerNow false, registering is left to the caller.
CFrisaBCSelectable::CFrisaBCSelectable(qint64 mask, qint64 simulationId, qint64 viewId, qint64 itemId, qint32 face,
                                       qint32 bcType, qint64 bcId, bool registerNow)
    : CFaceSelectable(mask, simulationId, viewId, itemId, face, false), m_nBCType(bcType), m_nBCId(bcId)
{
    SetUnifyType(bcType);
    const CSurfaceDrawable *surface = GetSurfaceDrawable();
    m_pPartner = new CSurfaceDrawable(simulationId, viewId, itemId, surface->GetConstAxis(),
                                      surface->GetConstIndices(), surface->GetRangeStart(), surface->GetRangeEnd());
    AddOwnDrawable(m_pPartner);
    PlacePartner();
    // The display type is chosen from the BC type only here; a later SetBCType leaves it as it is.
    if (bcType == 0)
        SetDisplayType(2, false);
    if (registerNow)
        Register();
}

void CFrisaBCSelectable::PlacePartner()
{
    const qint32 axis = GetConstDirection();
    const qint64 at = GetConstIndex(axis);
    // The fallback (1, 1, 1) serves when the zone's dimensions are not available.
    const qint64 last = ItemDimensions(IVector3D{1, 1, 1}).At(axis);
    // Node numbers count from 1, hence the + 1: on an axis of 33 nodes the face at 1 puts the
    // partner at 33, and the face at 33 puts it at 1. For other types the partner lies on the face
    // itself and is hidden.
    m_pPartner->SetConstIndex(axis, JoinsOppositeFace() ? last - at + 1 : at);
    m_pPartner->SetForceInvisible(!JoinsOppositeFace());
}

// The type has to be stored before PlacePartner runs, which reads it to decide on place and
// visibility.
void CFrisaBCSelectable::SetBCType(qint32 bcType)
{
    m_nBCType = bcType;
    SetUnifyType(bcType);
    PlacePartner();
    CSelectableManager::Instance()->UpdateSelectable(this);
}

// The base takes any face number, but one outside 0 to 5 leaves the partner untouched. For a valid
// face the partner is turned to the new direction first and then placed along it.
void CFrisaBCSelectable::SetBlockFace(qint64 face)
{
    CSurfaceSelectable::SetBlockFace(face);
    if (face < 0 || face > 5)
        return;
    m_pPartner->SetConstDirection(GetConstDirection());
    PlacePartner();
    CSelectableManager::Instance()->UpdateSelectable(this);
}

void CFrisaBCSelectable::SetConstDirection(qint32 direction)
{
    CSurfaceSelectable::SetConstDirection(direction);
    m_pPartner->SetConstDirection(direction);
    CSelectableManager::Instance()->UpdateSelectable(this);
}

// Goes through SetConstIndex for each axis, so the partner gets its matching index on all three.
void CFrisaBCSelectable::SetConstIndices(const IVector3D &indices)
{
    for (qint32 axis = 0; axis < 3; ++axis)
        SetConstIndex(axis, indices.At(axis));
}

void CFrisaBCSelectable::SetConstIndex(qint32 axis, qint64 index)
{
    GetSurfaceDrawable()->SetConstIndex(axis, index);
    // A joining type sends the partner to an end of the axis: with 33 nodes, index 1 gives 33 and
    // any other index gives 1. Other types keep both surfaces at the same index.
    qint64 partner = index;
    if (JoinsOppositeFace())
        partner = index == 1 ? ItemDimensions(IVector3D{1, 1, 1}).At(axis) : 1;
    m_pPartner->SetConstIndex(axis, partner);
    CSelectableManager::Instance()->UpdateSelectable(this);
}

// Face and partner share one range and differ only in their constant index, so the range setters
// pass the same values to both.
void CFrisaBCSelectable::SetRangeStartComponent(qint32 axis, qint64 value)
{
    GetSurfaceDrawable()->SetIndex(axis, value);
    m_pPartner->SetIndex(axis, value);
    CSelectableManager::Instance()->UpdateSelectable(this);
}

void CFrisaBCSelectable::SetRangeStart(const IVector3D &start)
{
    GetSurfaceDrawable()->SetIndices(start);
    m_pPartner->SetIndices(start);
    CSelectableManager::Instance()->UpdateSelectable(this);
}

void CFrisaBCSelectable::SetRangeEndComponent(qint32 axis, qint64 value)
{
    GetSurfaceDrawable()->SetIndexLimit(axis, value);
    m_pPartner->SetIndexLimit(axis, value);
    CSelectableManager::Instance()->UpdateSelectable(this);
}

void CFrisaBCSelectable::SetRangeEnd(const IVector3D &end)
{
    GetSurfaceDrawable()->SetIndexLimits(end);
    m_pPartner->SetIndexLimits(end);
    CSelectableManager::Instance()->UpdateSelectable(this);
}

// A stored "ItemOrder" wins. Otherwise type 3 in zone 12 gives 30012, which sorts by type first
// and by zone within a type while zone ids stay below 10000.
qint64 CFrisaBCSelectable::GetItemOrder() const
{
    return GetInt(QStringLiteral("ItemOrder"), GetItemId() + qint64(qint32(10000 * m_nBCType)));
}

// Without a direction letter the word is empty rather than a bare "dim".
QString CFrisaBCSelectable::DirectionWord() const
{
    const QString letter = DirectionLetter();
    return letter.isEmpty() ? QString() : letter + QStringLiteral("dim");
}

// The text in brackets is the first argument although it stands last in the pattern. Both
// arguments are filled in one step, so a percent sign in either is not taken for a placeholder.
QString CFrisaBCSelectable::GetStatusbarString() const
{
    const QString inner = JoinsOppositeFace() ? DirectionWord() : CFaceSelectable::GetStatusbarString();
    return QStringLiteral("Boundary %2 [%1]").arg(inner, TypeCaption(m_nBCType));
}

QString CFrisaBCSelectable::GetColumnText(qint64 column) const
{
    if (column == 0)
        return CFaceSelectable::GetColumnText(0);
    if (column != 1)
        return QStringLiteral(" ");
    const qint64 face = GetBlockFace();
    const QString place = JoinsOppositeFace() ? DirectionWord() : StructuredFaceNames().value(int(face));
    // Without the zone every triple reads (1, 1, 1).
    const bool found = ItemDimensions(IVector3D{-1, -1, -1}).i != -1;
    // The fallback -1 above is no possible dimension, so it tells a missing zone from one with a
    // single node. Without the zone, start, end and dimensions are all 1, and both axes below
    // count as fully covered.
    const IVector3D dims = ItemDimensions(IVector3D{1, 1, 1});
    const IVector3D start = found ? GetRangeStart() : IVector3D{1, 1, 1};
    const IVector3D end = found ? GetRangeEnd() : IVector3D{1, 1, 1};
    QStringList axes;
    const qint32 d = GetConstDirection();
    // Takes the two axes that span the face, in cyclic order: for a constant J (1) these are K (2)
    // and then I (0).
    for (const qint32 axis : {(d + 1) % 3, (d + 2) % 3}) {
        // An axis covered in full adds no text. On a J axis of 33 nodes, 1 to 33 stays blank while
        // 5 to 20 gives "J = 5,20".
        if (start.At(axis) == 1 && end.At(axis) == dims.At(axis))
            axes.append(QString());
        else
            axes.append(QStringLiteral("%1 = %2,%3")
                            .arg(QLatin1String("IJK").at(axis))
                            .arg(start.At(axis))
                            .arg(end.At(axis)));
    }
    return QStringLiteral("%1 @ %2 %3 %4").arg(TypeCaption(m_nBCType), place, axes.at(0), axes.at(1));
}

// The clone registers in its constructor and is filled afterwards. The range goes through this
// class's setters, so its partner follows, and the display settings come last, over those the
// constructor chose.
ISelectable *CFrisaBCSelectable::Clone(qint64 viewId, qint64 itemId) const
{
    auto *clone = new CFrisaBCSelectable(GetMask(), GetSimulationId(), viewId, itemId, qint32(GetBlockFace()),
                                         m_nBCType, m_nBCId, true);
    clone->CopyPropertiesFrom(*this);
    clone->SetRangeStart(GetRangeStart());
    clone->SetRangeEnd(GetRangeEnd());
    clone->LoadDisplaySettings(SaveDisplaySettings(), 1.7);
    return clone;
}

// The face identity is written as one byte array, so MatchesIdentity can take it out whole before
// reading the BC id. Both methods must keep the same order.
QByteArray CFrisaBCSelectable::SaveIdentity() const
{
    QByteArray record;
    QDataStream out(&record, QIODevice::WriteOnly);
    out << CFaceSelectable::SaveIdentity() << m_nBCId;
    return record;
}

bool CFrisaBCSelectable::MatchesIdentity(const QByteArray &record) const
{
    CByteArrayReadStream inReader(record);
    QDataStream &in = inReader.Stream();
    QByteArray face;
    qint64 bcId = -1;
    in >> face;
    // A record that cannot be read, or that belongs to another face, is rejected before the BC id
    // is looked at.
    if (in.status() != QDataStream::Ok || !CFaceSelectable::MatchesIdentity(face))
        return false;
    in >> bcId;
    // The status is checked along with the id, so a record that ends early never matches through
    // whatever value the failed read left.
    return in.status() == QDataStream::Ok && bcId == m_nBCId;
}
