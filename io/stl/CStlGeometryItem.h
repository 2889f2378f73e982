#pragma once

#include "core/items/CItem.h"
#include "foundation/geometry/DMatrix4x4.h"
#include "foundation/geometry/STransformMatrix.h"
#include "io/stl/StlMesh.h"

#include <QJsonObject>
#include <QString>

// One STL file shown in the views: its path, the mesh read from it, a
// display scale and the item transform. The mesh is not part of the pack;
// it is read from the file whenever the pack names a file the mesh did not
// come from.
class CStlGeometryItem : public CItem
{
public:
    CStlGeometryItem();
    ~CStlGeometryItem() override;

    // A new item of the type in the simulation when the simulation makes
    // geometry items for it; whatever else it made is deleted again.
    static CStlGeometryItem *CreateIn(ISimulation &simulation, qint64 itemType);

    void Assign(const CDataPack &source) override;
    bool Load(const QByteArray &bytes, double version) override;

    // Stores the path and names the item after the file's base name.
    void SetStlFile(const QString &path);
    void SetStlFileAndMesh(const QString &path, const StlMesh &mesh);
    QString GetStlFile() const;

    const StlMesh &GetMesh() const { return m_Mesh; }
    // True when the last read found no readable file.
    bool IsMissing() const { return m_bMissing; }

    double GetScale() const;
    void SetScale(double scale);

    // Empty for view -1 and for a view without the item's selectable.
    QJsonObject SaveDisplayJson(qint64 viewId) const override;
    // False for view -1.
    bool RestoreDisplayJson(const QJsonObject &json, qint64 viewId, double time) override;
    // Reads the mesh again from "Grid.AbsoluteFileName".
    void UpdateGridFileNames() override;
    // Applies a transform change (composed after the current transform, or
    // replacing it), keeps the scale in step with uniform scalings, then
    // passes the change on as every item does.
    void GridChanged(const STransformMatrix &change, bool compose) override;

protected:
    // The item is shown by one geometry selectable per view.
    ISelectable *MakeMainSelectable(qint64 viewId) override;

private:
    StlMesh m_Mesh;
    bool m_bMissing = false;
    QString m_MeshPath; // the file the mesh was read from
};

// The scale after a transform change: multiplied (compose) or set (replace)
// by the factor of a change that rotates and scales uniformly; otherwise
// kept (compose) or 1 (replace).
double ExtractUniformScale(double previousScale, const DMatrix4x4 &matrix, bool compose);
