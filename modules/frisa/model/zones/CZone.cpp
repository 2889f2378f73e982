/*
 * Keeps a zone's boundary conditions and envelopes as numbered children of its data pack and reads
 * them through text keys built from the id. A key that is absent reads as a default, which is how
 * full-extent ranges, missing sub-types and solver-following wall functions are expressed. Adding,
 * copying and removing an entry changes the pack first and then brings the selectables into line.
 * New ids come from the end of the child list, so an id has to be taken before the new entry is
 * stored.
 */
#include "modules/frisa/model/zones/CZone.h"

#include "core/items/GridBlockStream.h"
#include "core/items/ISelectableRegistry.h"
#include "data/managers/CGridManager.h"
#include "data/managers/CSolutionManager.h"
#include "modules/frisa/model/vocabulary/FrisaBCVocabulary.h"
#include "modules/frisa/selection/CFrisaBCSelectable.h"
#include "modules/frisa/selection/CFrisaEnvelopeSelectable.h"

#include <QDataStream>
#include <QStringBuilder>

#include <limits>

namespace
{
// Given to SetInt as the default where the value must be stored whatever it is: a BC type or usage
// of 0 differs from it and so leaves a key in the pack.
constexpr qint64 kUnset = 999999;
const QString kBC = QStringLiteral("BC");
const QString kEnvelope = QStringLiteral("Envelope");
const QString kFileIndex = QStringLiteral("Grid.FileIndex");

QString BCKey(qint64 id, const char *name)
{
    return QStringLiteral("BC.") % QString::number(id) % QLatin1Char('.') % QLatin1String(name);
}

// "<entry>.<I, J or K><suffix>", one allocation.
QString CornerKey(const QString &entry, int axis, const char *suffix)
{
    // The axis indexes the letters directly and must be 0, 1 or 2.
    return entry % QLatin1Char('.') % QLatin1Char("IJK"[axis]) % QLatin1String(suffix);
}

// The child pack of that name, or null.
const CDataPack *ChildPack(const CDataPack &pack, const QString &name)
{
    const int at = pack.IndexOfChild(name);
    return at < 0 ? nullptr : &pack.Children[at];
}

// The last of the group's numbered children plus one (1 without any), looked
// for from the end of its list, so that adding to a long list stays cheap.
qint64 NextChildId(const CDataPack &pack, const QString &group)
{
    if (const CDataPack *children = ChildPack(pack, group)) {
        // Children 1, 2 and 5 give 6, so a gap is not refilled, but once 5 is removed the next id
        // is 3. Names that are not decimal numbers are skipped.
        for (int n = children->ChildNames.size() - 1; n >= 0; --n) {
            bool ok = false;
            const int id = children->ChildNames[n].toInt(&ok, 10);
            if (ok)
                return qint64(id) + 1;
        }
    }
    return 1;
}

// Whether the group holds the numbered child, found through the name index.
bool HasChildId(const CDataPack &pack, const QString &group, qint64 id)
{
    const CDataPack *children = ChildPack(pack, group);
    // Child names are parsed as int in NextChildId, so an id beyond that range cannot name a child
    // and is answered without a lookup.
    return children && id >= std::numeric_limits<int>::min() && id <= std::numeric_limits<int>::max() &&
           children->IndexOfChild(QString::number(id)) >= 0;
}

template <typename Selectable> void RemoveAll(const QVector<Selectable *> &selectables)
{
    for (Selectable *selectable : selectables)
        ISelectableRegistry::Instance()->RemoveSelectable(selectable, true);
}
} // namespace

CZone::CZone()
{
    SetItemType(kItemType);
    SetCategory(kCategory);
    SetGridType(1);
}

CZone::~CZone()
{
    // Done here because the ids that name the zone's data are still readable before the base class
    // is destroyed.
    CGridManager::Instance().RemoveGrids(GetSimulationId(), GetId(), GetSubId());
    CSolutionManager::Instance().RemoveSolutions(GetSimulationId(), GetId(), -1);
}

void CZone::WriteContents(QDataStream &out) const
{
    WriteGridBlockContents(*this, out);
}

bool CZone::Load(const QByteArray &bytes, double version)
{
    return LoadGridBlockContents(*this, bytes, version);
}

bool CZone::UnifyFrom(const CItem *source)
{
    if (!source)
        return false;
    // Envelopes are not taken over. The copied BC ranges were made for the other zone's
    // dimensions, which is why ApplyDimensions has to run after the copy.
    SetChild(QStringLiteral("1D"), source->GetChild(QStringLiteral("1D")));
    SetChild(kBC, source->GetChild(kBC));
    SetName(source->GetName(0), 0);
    ApplyDimensions();
    return true;
}

QByteArray CZone::GetUnifyData() const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // These are the same three parts that UnifyFrom copies, so a part added to one belongs in the
    // other as well.
    out << GetChild(QStringLiteral("1D")).Save() << GetChild(kBC).Save() << GetName(0);
    return bytes;
}

void CZone::ApplyDimensions()
{
    const IVector3D dims = GetDimensions();
    const qint64 d[3] = {dims.i, dims.j, dims.k};
    // The asterisk reaches every numbered child of the group. With 33 nodes along I, a stored IEnd
    // of 50 becomes 33, the value an absent key would read as.
    for (const QString &entry : {kBC, kEnvelope}) {
        for (int axis = 0; axis < 3; ++axis) {
            const QChar letter = QLatin1String("IJK").at(axis);
            ClampInt(QStringLiteral("%1.*.%2Start").arg(entry).arg(letter), 1, d[axis], 1);
            ClampInt(QStringLiteral("%1.*.%2End").arg(entry).arg(letter), 1, d[axis], d[axis]);
        }
    }
}

qint64 CZone::GetNodeCount() const
{
    const IVector3D d = GetDimensions();
    return d.i * d.j * d.k;
}

qint64 CZone::GetCellCount() const
{
    const IVector3D d = GetDimensions();
    // A direction of one node counts as one cell, so a 65 x 33 x 1 surface grid has 64 * 32 * 1 =
    // 2048 cells. The node count is tested first because this minimum would otherwise give a zone
    // without nodes one cell.
    const auto cells = [](qint64 n) { return std::max<qint64>(n - 1, 1); };
    return GetNodeCount() > 0 ? cells(d.i) * cells(d.j) * cells(d.k) : 0;
}

void CZone::OffsetIds(qint64 offset)
{
    OffsetChildIds(QStringLiteral("2D.*.*"), offset);
    OffsetChildIds(QStringLiteral("Envelope.*.SubjectIdList.*"), offset);
    CFrisaItem::OffsetIds(offset);
}

qint64 CZone::GetCropCount() const
{
    return m_CropStarts.size();
}

bool CZone::IsCropped() const
{
    // A single piece counts as uncropped, since it is written like the whole zone.
    return GetCropCount() > 1;
}

QVector<qint64> CZone::GetBCIds() const
{
    return GetChildIds(kBC);
}

QVector<qint64> CZone::GetEnvelopeIds() const
{
    return GetChildIds(kEnvelope);
}

bool CZone::HasBC(qint64 bcId) const
{
    return HasChildId(*this, kBC, bcId);
}

bool CZone::HasEnvelope(qint64 envelopeId) const
{
    return HasChildId(*this, kEnvelope, envelopeId);
}

int CZone::EnvelopeIndex(qint64 envelopeId) const
{
    return int(GetEnvelopeIds().indexOf(envelopeId));
}

qint32 CZone::GetBCFace(qint64 bcId) const
{
    return qint32(GetInt(BCKey(bcId, "FaceIndex"), 0));
}

qint32 CZone::GetBCType(qint64 bcId) const
{
    return qint32(GetInt(BCKey(bcId, "BCType"), 0));
}

qint64 CZone::GetBCSubType(qint64 bcId) const
{
    return GetInt(BCKey(bcId, "BCSubType"), -1);
}

qint64 CZone::GetBCWallFunction(qint64 bcId) const
{
    // A BC without the key reads as 2, which WriteZoneBCLines replaces with the solver's wall
    // function.
    return GetInt(BCKey(bcId, "WallFunc"), 2);
}

IVector3D CZone::ReadCorner(const QString &entry, const char *suffix, const IVector3D &unset) const
{
    IVector3D corner;
    // Each coordinate falls back on its own, so a corner may mix stored and default values.
    for (int axis = 0; axis < 3; ++axis)
        corner.At(axis) = GetInt(CornerKey(entry, axis, suffix), unset.At(axis));
    return corner;
}

IVector3D CZone::GetBCStart(qint64 bcId) const
{
    return ReadCorner(QStringLiteral("BC.") % QString::number(bcId), "Start", IVector3D{1, 1, 1});
}

IVector3D CZone::GetBCEnd(qint64 bcId) const
{
    return ReadCorner(QStringLiteral("BC.") % QString::number(bcId), "End", GetDimensions());
}

IVector3D CZone::GetEnvelopeStart(qint64 envelopeId) const
{
    return ReadCorner(QStringLiteral("Envelope.%1").arg(envelopeId), "Start", IVector3D{1, 1, 1});
}

IVector3D CZone::GetEnvelopeEnd(qint64 envelopeId) const
{
    return ReadCorner(QStringLiteral("Envelope.%1").arg(envelopeId), "End", GetDimensions());
}

void CZone::StoreRange(const QString &entry, const IVector3D &start, const IVector3D &end)
{
    // The ends are compared with the present dimensions. In a 65 x 33 x 17 zone the box (1,1,1) to
    // (65,20,17) needs only JEnd = 20; the other five values are defaults.
    const IVector3D dims = GetDimensions();
    for (int axis = 0; axis < 3; ++axis)
        SetInt(CornerKey(entry, axis, "Start"), start.At(axis), 1);
    for (int axis = 0; axis < 3; ++axis)
        SetInt(CornerKey(entry, axis, "End"), end.At(axis), dims.At(axis));
}

QString CZone::GetGridAbsoluteFileName() const
{
    return GetString(QStringLiteral("Grid.AbsoluteFileName"), QString());
}

qint64 CZone::GetGridFileIndex() const
{
    return GetInt(kFileIndex, -1);
}

void CZone::SetGridFileIndex(qint64 index)
{
    SetInt(kFileIndex, index, -1);
}

qint64 CZone::AddBC(qint32 face, qint32 bcType, bool createSelectables)
{
    const qint64 id = NextChildId(*this, kBC);
    const QStringList subTypes = FrisaBCSubTypeNames(unsigned(bcType), unsigned(face));
    // The face goes in first because SetBCFace accepts an id that does not exist yet. No range key
    // is written, so GetBCStart and GetBCEnd report the full extent.
    SetBCFace(id, face);
    if (HasBC(id)) {
        SetInt(BCKey(id, "BCType"), bcType, kUnset);
        for (CFrisaBCSelectable *selectable : FindBCSelectables(-1, id))
            selectable->SetBCType(bcType);
    }
    // A type without sub-types gets -1, which equals the default. A wall starts with 2, for which
    // the writer picks noslip or impermeable from the solver settings; other types start with
    // their first sub-type.
    SetInt(BCKey(id, "BCSubType"), subTypes.isEmpty() ? -1 : (bcType == 0 ? 2 : 0), -1);
    if (createSelectables)
        UpdateBCSelectable(-1, id);
    return id;
}

qint64 CZone::AddEnvelope(const IVector3D &start, const IVector3D &end, bool createSelectables)
{
    const qint64 id = NextChildId(*this, kEnvelope);
    // Storing the usage makes the child exist, which SetEnvelopeRange requires, as it ignores
    // unknown ids. The range alone could not do it, because a full-extent box stores no key.
    SetInt(QStringLiteral("Envelope.%1.Usage").arg(id), 0, kUnset);
    SetEnvelopeRange(id, start, end);
    if (createSelectables)
        UpdateEnvelopeSelectable(-1, id);
    return id;
}

void CZone::RemoveBC(qint64 bcId)
{
    if (!HasBC(bcId))
        return;
    CDataPack::RemoveChild(QStringLiteral("BC.%1").arg(bcId));
    // The -1 covers every view, so that no selectable is left standing for an entry the pack no
    // longer has.
    RemoveAll(FindBCSelectables(-1, bcId));
}

void CZone::RemoveEnvelope(qint64 envelopeId)
{
    if (!HasEnvelope(envelopeId))
        return;
    CDataPack::RemoveChild(QStringLiteral("Envelope.%1").arg(envelopeId));
    RemoveAll(FindEnvelopeSelectables(-1, envelopeId));
}

qint64 CZone::DuplicateBC(qint64 bcId)
{
    if (!HasBC(bcId))
        return -1;
    const qint64 id = NextChildId(*this, kBC);
    // The whole child is copied, so every setting and the range carry over. Unlike AddBC, the copy
    // gets its selectables in every view without being asked.
    SetChild(QStringLiteral("BC.%1").arg(id), GetChild(QStringLiteral("BC.%1").arg(bcId)));
    UpdateBCSelectable(-1, id);
    return id;
}

qint64 CZone::DuplicateEnvelope(qint64 envelopeId)
{
    if (!HasEnvelope(envelopeId))
        return -1;
    const qint64 id = NextChildId(*this, kEnvelope);
    // Usage and subject list come along with the box, so the copy cuts the same items as its
    // source.
    SetChild(QStringLiteral("Envelope.%1").arg(id), GetChild(QStringLiteral("Envelope.%1").arg(envelopeId)));
    UpdateEnvelopeSelectable(-1, id);
    return id;
}
