#pragma once

#include "core/items/CItem.h"

#include <QString>

class QTextStream;
#include <QVector>

// One unstructured grid file of a Kelvo simulation (item type 0, category
// 1): the grid file in "Grid.AbsoluteFileName" and the boundary conditions
// in the child pack "BC" ("BC.%1.Name", "BC.%1.BCType", "BC.%1.BCSubType").
// Each boundary condition shows in each view through one face selectable
// (mask 2), a secondary child of the block's main selectable there.
class CUnsBlock : public CItem
{
public:
    static constexpr qint64 kItemType = 0;
    static constexpr qint64 kCategory = 1;
    static constexpr qint64 kBCMask = 2;

    CUnsBlock();

    QString GetGridFile() const;
    void SetGridFile(const QString &path);

    // A new boundary condition, numbered one past the last of "BC" (1 for
    // the first), of subtype 1; its id. Face selectables left registered
    // under that id go; with createSelectables new ones are made in every
    // view.
    qint64 AddBC(const QString &name, qint64 bcType, bool createSelectables);
    QVector<qint64> GetBCIds() const;
    // The face selectables of the boundary condition in the view (-1: every
    // view of the simulation).
    QVector<ISelectable *> GetBCSelectables(qint64 viewId, qint64 bcId) const;

    // The block's "--uns" section and its boundary conditions' "--bc"
    // sections of the input file; nothing yet.
    void WriteBlockSection(QTextStream &out) const;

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

private:
    void CreateBCSelectable(qint64 viewId, qint64 bcId);
};
