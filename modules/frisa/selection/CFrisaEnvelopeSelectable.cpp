/*
 * Keeps a zone's index box in two places at once: as the start and end corners held here, and as
 * six surface drawables that show it. The corner setters work axis by axis, and a changed value
 * goes to the stored corner, then to the faces, then to the selectable manager as an update. The
 * text methods and Clone read the stored corners, so these have to stay in step with the faces.
 * The face array is indexed as 2 x axis for the min face and 2 x axis + 1 for the max face.
 */
#include "modules/frisa/selection/CFrisaEnvelopeSelectable.h"

#include "selection/CSelectableManager.h"
#include "selection/selectables/ItemTexts.h"
#include "view/drawables/surface/CSurfaceDrawable.h"

namespace
{
QString Triple(const IVector3D &v, const QString &separator)
{
    return QStringList{QString::number(v.i), QString::number(v.j), QString::number(v.k)}.join(separator);
}
} // namespace

CFrisaEnvelopeSelectable::CFrisaEnvelopeSelectable(qint64 mask, qint64 simulationId, qint64 viewId, qint64 itemId,
                                                   const IVector3D &start, const IVector3D &end, qint64 envelopeId,
                                                   bool registerNow)
    : CSelectable(mask, simulationId, viewId, itemId, false), m_Start(start), m_End(end), m_nEnvelopeId(envelopeId)
{
    SetUnifyType(0);
    SetColumnCount(2);
    // Face 3, for example, gives axis 1 and is odd, so it lies at the end corner: Jmax. Every face
    // also receives the full start-to-end range.
    for (int face = 0; face < 6; ++face) {
        const qint32 axis = face / 2;
        m_Faces[face] = new CSurfaceDrawable(simulationId, viewId, itemId, axis, face % 2 == 0 ? start : end,
                                             start, end);
    }
    // Own drawables in the order display records follow: the min faces, then the max faces.
    for (int face : {0, 2, 4, 1, 3, 5})
        AddOwnDrawable(m_Faces[face]);
    // Registering comes last, when the six faces already exist and are owned.
    if (registerNow)
        Register();
}

// Goes through the component setter, so a corner that differs on all three axes sends three
// updates to the manager.
void CFrisaEnvelopeSelectable::SetEnvelopeStart(const IVector3D &start)
{
    for (qint32 axis = 0; axis < 3; ++axis)
        SetEnvelopeStartComponent(axis, start.At(axis));
}

void CFrisaEnvelopeSelectable::SetEnvelopeStartComponent(qint32 axis, qint64 value)
{
    // The axis must be 0 to 2, since it also picks the face below.
    if (m_Start.At(axis) == value)
        return;
    m_Start.At(axis) = value;
    // The start bounds the extent of all six faces, but just the min face of this axis lies on it,
    // so that face alone has its constant index moved too.
    for (CSurfaceDrawable *face : m_Faces)
        face->SetIndex(axis, value);
    m_Faces[2 * axis]->SetConstIndex(axis, value);
    CSelectableManager::Instance()->UpdateSelectable(this);
}

void CFrisaEnvelopeSelectable::SetEnvelopeEnd(const IVector3D &end)
{
    for (qint32 axis = 0; axis < 3; ++axis)
        SetEnvelopeEndComponent(axis, end.At(axis));
}

void CFrisaEnvelopeSelectable::SetEnvelopeEndComponent(qint32 axis, qint64 value)
{
    if (m_End.At(axis) == value)
        return;
    m_End.At(axis) = value;
    for (CSurfaceDrawable *face : m_Faces)
        face->SetIndexLimit(axis, value);
    // For axis 2 this is face 5, Kmax; face 4 stays on the start plane.
    m_Faces[2 * axis + 1]->SetConstIndex(axis, value);
    CSelectableManager::Instance()->UpdateSelectable(this);
}

qint64 CFrisaEnvelopeSelectable::GetItemOrder() const
{
    // Zone 3 in envelope 2 gives 20003, so the default groups by envelope first as long as item
    // ids stay below 10000.
    return GetInt(QStringLiteral("ItemOrder"), GetItemId() + 10000 * m_nEnvelopeId);
}

QString CFrisaEnvelopeSelectable::GetStatusbarString() const
{
    // The placeholders are numbered by argument, so the item text, passed first, is printed last.
    // The three-argument arg() replaces them in one pass, so a percent sign in that text is not
    // expanded again.
    return QStringLiteral("Envelope (%2) - (%3) [%1]")
        .arg(ItemStatusText(GetSimulationId(), GetItemId()), Triple(m_Start, QStringLiteral(" , ")),
             Triple(m_End, QStringLiteral(" , ")));
}

QString CFrisaEnvelopeSelectable::GetColumnText(qint64 column) const
{
    if (column == 0)
        return ItemColumnText(GetSimulationId(), GetItemId(), 0, GetColumnCount());
    if (column == 1)
        return QStringLiteral("(%1)-(%2)").arg(Triple(m_Start, QStringLiteral(",")), Triple(m_End, QStringLiteral(",")));
    return QStringLiteral(" ");
}

ISelectable *CFrisaEnvelopeSelectable::Clone(qint64 viewId, qint64 itemId) const
{
    return FinishClone(
        new CFrisaEnvelopeSelectable(GetMask(), GetSimulationId(), viewId, itemId, m_Start, m_End, m_nEnvelopeId, true));
}
