#pragma once

#include "data/grid/IGrid.h"
#include "selection/selectables/CSelectable.h"

#include <QString>

#include <memory>

class CItem;

// One boundary condition of an unstructured block in one view: the patch
// of its name (a boundary's, else a face section's; FindBoundaryPatch), or,
// when the name names neither, the patch with 1-based index n as entry
// n - 1 of the grid's boundary list; shown by one boundary drawable
// (wireframe at first), cut by planes and measured along directions. Face
// nodes outside the grid are left out of both. It never registers itself;
// its derived classes do.
class CUnstructuredBCSelectable : public CSelectable
{
    Q_OBJECT

public:
    CUnstructuredBCSelectable(qint64 mask, qint64 simulationId, qint64 viewId, qint64 itemId, qint64 bcIndex,
                              const QString &boundaryName);

    void IntersectWithPlane(double time, const DVector4D &plane, SGridCutOutput &out) const override;
    std::pair<double, double> GetExtentAlongDirection(const DVector3D &direction, double time) const override;
    virtual qint64 GetBCIndex() const { return m_nBCIndex; }

    // The base identity, then the BC index, which tells the BCs of one block
    // apart. A record of the base identity alone, as written before, matches
    // every BC of its block.
    QByteArray SaveIdentity() const override;
    bool MatchesIdentity(const QByteArray &record) const override;

    // The patch's faces in the grid, or null without a grid or for a name
    // that names nothing and an index outside the boundary list; a face
    // section's are gathered into `gathered`.
    const GridBoundaryFaces *FindBCFaces(IGrid *grid, std::shared_ptr<const GridBoundaryFaces> &gathered) const;

protected:
    // The type column: "<type> @ <block>", the block too, as BCs of several
    // blocks share their names.
    static QString TypeAtBlockText(const QString &type, const CItem &blockItem);

private:
    qint64 m_nBCIndex;
    QString m_BoundaryName;
};

// "BC.%1.Name" of the block item, empty by default.
QString GetBCName(const CItem &blockItem, qint64 bcIndex);
// "BC.%1.BCType" of the block item, 0 by default.
qint64 GetBCType(const CItem &blockItem, qint64 bcIndex);
