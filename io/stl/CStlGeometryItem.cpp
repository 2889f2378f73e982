/*
 * The pack holds the path and scale; the mesh lives beside it with the path it was last read for,
 * and Load compares the two paths to decide whether to read the file. SetStlFile changes just the
 * pack and the name, so the old mesh stays until UpdateGridFileNames runs or a Load finds the
 * paths apart. Transform changes pass through ExtractUniformScale, and display state goes as JSON
 * through the view's main selectable.
 */
#include "io/stl/CStlGeometryItem.h"

#include "core/items/ISelectable.h"
#include "core/items/ISelectableRegistry.h"
#include "core/simulation/ISimulation.h"
#include "io/stl/StlReader.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace
{
const QString kFileName = QStringLiteral("Grid.AbsoluteFileName");
const QString kScale = QStringLiteral("Geometry.Scale");
const QString kDrawables = QStringLiteral("drawables");

DVector3D Column(const DMatrix4x4 &m, int c)
{
    return DVector3D{m.At(0, c), m.At(1, c), m.At(2, c)};
}

// The gap is measured against the smaller value at 1e-12: for lengths near 2, a gap of 1e-11
// differs (10 > 2) and one of 1e-12 does not (1 < 2).
bool DiffersRelatively(double a, double b)
{
    return std::fabs(a - b) * 1e12 > std::min(a, b);
}
} // namespace

CStlGeometryItem::CStlGeometryItem() = default;

CStlGeometryItem::~CStlGeometryItem() = default;

CStlGeometryItem *CStlGeometryItem::CreateIn(ISimulation &simulation, qint64 itemType)
{
    const qint64 id = simulation.CreateItem(itemType, -1, false, -1, -1, 0);
    if (id < 0)
        return nullptr;
    auto *item = dynamic_cast<CStlGeometryItem *>(simulation.FindItem(id, 0));
    if (!item)
        simulation.DeleteItem(id, 0);
    return item;
}

void CStlGeometryItem::Assign(const CDataPack &source)
{
    // A copy of another geometry item takes its mesh instead of reading the
    // file again.
    if (const auto *other = dynamic_cast<const CStlGeometryItem *>(&source)) {
        m_Mesh = other->m_Mesh;
        m_bMissing = other->m_bMissing;
        // The path must travel with the mesh, or the next Load of the same file would read it
        // again.
        m_MeshPath = other->m_MeshPath;
    }
    CItem::Assign(source);
}

bool CStlGeometryItem::Load(const QByteArray &bytes, double version)
{
    if (!CItem::Load(bytes, version))
        return false;
    // An item recreated from saved bytes (undo, redo, opening a file) has
    // no mesh yet.
    if (GetStlFile() != m_MeshPath)
        UpdateGridFileNames();
    return true;
}

void CStlGeometryItem::SetStlFile(const QString &path)
{
    SetString(kFileName, path, QString());
    // Just the last suffix goes, so "part.v2.stl" names the item "part.v2"; an empty path keeps
    // the name.
    const QString baseName = QFileInfo(path).completeBaseName();
    if (!baseName.isEmpty())
        SetName(baseName, 0);
}

void CStlGeometryItem::SetStlFileAndMesh(const QString &path, const StlMesh &mesh)
{
    SetStlFile(path);
    m_Mesh = mesh;
    m_bMissing = false;
    m_MeshPath = path;
}

QString CStlGeometryItem::GetStlFile() const
{
    return GetString(kFileName, QString());
}

double CStlGeometryItem::GetScale() const
{
    return GetDouble(kScale, 1.0);
}

void CStlGeometryItem::SetScale(double scale)
{
    SetDouble(kScale, scale, 1.0);
}

QJsonObject CStlGeometryItem::SaveDisplayJson(qint64 viewId) const
{
    QJsonObject object;
    if (viewId == -1)
        return object;
    if (const ISelectable *selectable = GetMainSelectable(viewId))
        object.insert(kDrawables, selectable->WriteDrawablesJson());
    return object;
}

bool CStlGeometryItem::RestoreDisplayJson(const QJsonObject &json, qint64 viewId, double time)
{
    if (viewId == -1)
        return false;
    ISelectable *selectable = GetMainSelectable(viewId);
    // Without a selectable or saved drawables nothing is applied, yet the call still succeeds.
    if (selectable && json.contains(kDrawables))
        selectable->ReadDrawablesJson(json.value(kDrawables).toArray(), time);
    return true;
}

void CStlGeometryItem::UpdateGridFileNames()
{
    m_bMissing = false;
    m_Mesh.Clear();
    const QString path = GetStlFile();
    // Noted before the read is tried, so that a Load naming the same missing file does not try
    // again; a direct call does.
    m_MeshPath = path;
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        m_bMissing = true;
        return;
    }
    StlReadResult result;
    if (ReadStl(result, path))
        m_Mesh = result.Mesh;
    else
        m_bMissing = true;
}

void CStlGeometryItem::GridChanged(const STransformMatrix &change, bool compose)
{
    const DMatrix4x4 &m = change.matrix;
    // Taken from the change alone, not from the composed transform, which already contains earlier
    // scalings.
    const double scale = ExtractUniformScale(GetScale(), m, compose);
    SetTransform(compose ? m.Multiply(GetTransform()) : m);
    SetScale(scale);
    CItem::GridChanged(change, compose);
}

ISelectable *CStlGeometryItem::MakeMainSelectable(qint64 viewId)
{
    return ISelectableRegistry::Instance()->MakeStlGeometrySelectable(GetCategory(), GetSimulationId(), viewId,
                                                                     GetId());
}

double ExtractUniformScale(double previousScale, const DMatrix4x4 &matrix, bool compose)
{
    const double previous = compose ? previousScale : 1.0;
    DVector3D columns[3] = {Column(matrix, 0), Column(matrix, 1), Column(matrix, 2)};
    const double a = columns[0].Length();
    const double b = columns[1].Length();
    const double c = columns[2].Length();
    // Written as !(a > 0.0) so that NaN is turned away too, and a zero column before it is
    // normalized. A zero b or c fails the comparison below.
    if (!(a > 0.0) || !std::isfinite(a) || !std::isfinite(b) || !std::isfinite(c))
        return previous;
    if (DiffersRelatively(a, b) || DiffersRelatively(a, c))
        return previous;
    for (DVector3D &column : columns)
        column = column.Normalized();
    // Equal lengths alone would let a shear through. On unit columns the dot products are cosines,
    // so the limit does not depend on the scale.
    if (std::fabs(columns[0].Dot(columns[1])) > 1e-12 || std::fabs(columns[0].Dot(columns[2])) > 1e-12 ||
        std::fabs(columns[1].Dot(columns[2])) > 1e-12)
        return previous;
    // A uniform factor of 3 on a previous scale of 2 gives 6 when composing and 3 when replacing.
    return a * previous;
}
