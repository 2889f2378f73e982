#pragma once

#include "core/items/CItem.h"
#include "core/items/IGridFileRelink.h"

#include <QHash>
#include <QPair>
#include <QSet>
#include <QString>
#include <QVector>

class QTextStream;

// One unstructured grid file of a Kelvo simulation (item type 0, category
// 1): the grid file in "Grid.AbsoluteFileName" and the boundary conditions
// in the child pack "BC" ("BC.%1.Name", "BC.%1.BCType", "BC.%1.BCSubType").
// Each boundary condition shows in each view through one face selectable
// (mask 2), a secondary child of the block's main selectable there.
class CUnsBlock : public CItem, public IGridFileRelink
{
public:
    static constexpr qint64 kItemType = 0;
    static constexpr qint64 kCategory = 1;
    static constexpr qint64 kBCMask = 2;

    static constexpr double kNotSet = 999999;

    CUnsBlock();
    ~CUnsBlock() override;

    // "Grid.Scale", kNotSet when not set (storing kNotSet removes it).
    virtual void SetGridScale(double scale);
    virtual double GetGridScale() const;

    QString GetGridFile() const;
    void SetGridFile(const QString &path);
    // "Grid.ZoneName": the name of the CGNS zone the block was made of,
    // empty when unknown (cases saved before it was kept).
    QString GetGridZoneName() const;
    void SetGridZoneName(const QString &name);
    // The boundary and face-section names the CGNS file gives the block's
    // zone (every zone for a block of the whole file, whose sub-id is 0),
    // over the files a layout names.
    QSet<QString> BoundaryNamesIn(const QString &grid) const;

    // A CGNS file that lacks the block's zone (by number, and by name when
    // known) or holds none of its boundary conditions is not its grid.
    QString GridFileRefusal(const QString &file) const override;
    // A file whose zone has another number of vertices or cells than the
    // block's grid had is another mesh: taken all the same (a refined grid
    // of the same patches), its conditions kept by name, and told.
    QString TakeGridFile(const QString &file) override;
    // Keeps the vertex and cell counts of the zone of the block's CGNS grid
    // file ("Grid.ZoneVertices", "Grid.ZoneCells"), against which a grid
    // taken later is compared; nothing when the file does not tell them.
    void RecordGridSize();

    // A new boundary condition, numbered one past the last of "BC" (1 for
    // the first), of subtype 1; its id. Face selectables left registered
    // under that id go; with createSelectables new ones are made in every
    // view.
    qint64 AddBC(const QString &name, qint64 bcType, bool createSelectables);
    // AddBC of each (name, type) in turn without selectables, reading the
    // block's conditions once; their ids.
    QVector<qint64> AddBCs(const QVector<QPair<QString, qint64>> &conditions);
    // Boundary conditions of the names, as AddBC without selectables for
    // each in turn; the id of the first (the others follow it).
    qint64 AddBCs(const QStringList &names, qint64 bcType);
    QVector<qint64> GetBCIds() const;
    // Whether one of its boundary conditions is a wall ("BCType" 0).
    bool HasWallBC() const;
    // Whether the condition's faces are shown: a wall's are, and every
    // condition's of a block without a wall (HasWallBC), so that a grid
    // that reads is drawn.
    bool ShowsBCFaces(qint64 bcId, bool blockHasWall) const;
    // "BC.%1.BCType"; refreshes the condition's faces in the item panel.
    void SetBCType(qint64 bcId, qint64 bcType);
    // "BC.%1.IsDistance": 0 off, 1 on, 2 not set.
    qint64 GetBCIsDistance(qint64 bcId) const;
    // The face selectables of the boundary condition in the view (-1: every
    // view of the simulation).
    QVector<ISelectable *> GetBCSelectables(qint64 viewId, qint64 bcId) const;
    // The face selectables of every condition in the view (-1: every view),
    // by condition id, found in one pass.
    QHash<qint64, QVector<ISelectable *>> GetBCSelectablesById(qint64 viewId) const;

    // The face selectables of the condition in the view (-1: every view),
    // made when missing, children of the block's main selectable there.
    void CreateBCSelectables(qint64 viewId, qint64 bcId);

    // The block's "--uns" section and its boundary conditions' "--bc"
    // sections of the input file; nothing without the simulation.
    void WriteBlockSection(QTextStream &out) const;
    // One "--bc" section; nothing for a condition without keyword.
    void WriteBCSection(qint64 bcId, QTextStream &out) const;
    // The keyword of the condition's "-type" line, empty when it has none.
    QString GetBCKeyword(qint64 bcId) const;
    // The "-prefix" path of the grid: the remote name for a remote run,
    // written as stored, else the local one made absolute; blanks as "?".
    QString GetGridPrefix() const;
    // Why the input file cannot name the block's grid: the grid file
    // (the local one unless a remote run names a remote one) is missing;
    // empty when it can.
    QString MissingGridRefusal() const;

    // Linked blocks share the "1D" pack and their name.
    bool UnifyFrom(const CItem *source) override;
    QByteArray GetUnifyData() const override;

    // Saved with the grid file's name as the simulation file sees it.
    void WriteContents(QDataStream &out) const override;
    bool Load(const QByteArray &bytes, double version) override;
    // Finds the grid file by its absolute name or, when that is gone, by
    // its name relative to the simulation file, and registers it; grid
    // status 0 when neither is an unstructured grid.
    void UpdateGridFileNames() override;
    qint64 GetNodeCount() const override;
    qint64 GetCellCount() const override;

    // The main selectable, then one face selectable per boundary condition
    // that has none in the view; faces of conditions no longer held go.
    void CreateSelectables(qint64 viewId) override;
    // The settings of the boundary-condition faces in the view (CUnsBlockDisplay).
    QByteArray SaveDisplayRecord(qint64 viewId) const override;
    bool RestoreDisplayRecord(const QByteArray &record, qint64 viewId, double version) override;
    QJsonObject SaveDisplayJson(qint64 viewId) const override;
    bool RestoreDisplayJson(const QJsonObject &json, qint64 viewId, double version) override;
    // Composes the transform in front of "Grid.Transform" (or replaces it),
    // places the grids by it, then passes the change on.
    void GridChanged(const STransformMatrix &transform, bool compose) override;

protected:
    // A registered face selectable of the condition in the view.
    virtual ISelectable *NewBCSelectable(qint64 viewId, qint64 bcId) const;

private:
    // The vertex and cell counts of the block's zone in the unstructured
    // CGNS file (or the files its layout names); false when it tells none.
    bool ReadZoneSize(const QString &file, qint64 &vertices, qint64 &cells) const;
    qint64 GridCount(bool cells) const;
    void ShowTransform() const;
};
