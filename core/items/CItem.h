#pragma once

#include "foundation/geometry/DMatrix4x4.h"
#include "foundation/geometry/IVector3D.h"
#include "foundation/geometry/STransformMatrix.h"
#include "foundation/pack/CDataPack.h"

#include <QByteArray>
#include <QJsonObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>

class ISelectable;
class ISimulation;
class QDataStream;

// Base of every object a simulation holds. The settings live in the pack;
// the fields beside it identify the item. Items refer to one another only
// by id and find each other through the simulation manager.
class CItem : public CDataPack
{
public:
    // Item ids run from 1 to kMaxId; -1 stands for none.
    static constexpr qint64 kMaxId = 2147483647;
    static bool IsValidId(qint64 id) { return id >= 1 && id <= kMaxId; }
    // The id moved by the offset, or -1 when that leaves the valid ids.
    static qint64 OffsetId(qint64 id, qint64 offset);

    CItem();
    ~CItem() override;

    void Assign(const CDataPack &source) override;
    // The bytes WriteContents writes; final, so that a record written
    // straight into a larger stream always equals the item's Save.
    QByteArray Save() const final;
    bool Load(const QByteArray &bytes, double version) override;
    // Writes the item's record into the stream, whose device must be
    // seekable. Items that keep more than the base record extend it here.
    virtual void WriteContents(QDataStream &out) const;

    virtual bool UnifyFrom(const CItem *source);
    virtual QByteArray GetUnifyData() const;
    virtual void ApplyDimensions();
    virtual void SetIsSimulationClosing(bool closing);
    virtual bool IsSimulationClosing() const;
    virtual QByteArray SaveDisplayRecord(qint64 viewId) const;
    virtual bool RestoreDisplayRecord(const QByteArray &record, qint64 viewId, double version);
    // The same, given what SaveDisplayRecord gives now (`shown`), which an
    // item may compare its parts with instead of saving them again.
    virtual bool RestoreDisplayRecordOver(const QByteArray &record, qint64 viewId, double version,
                                          const QByteArray &shown);
    virtual QJsonObject SaveDisplayJson(qint64 viewId) const;
    virtual bool RestoreDisplayJson(const QJsonObject &json, qint64 viewId, double version);

    virtual void SetSimulationId(qint64 id) { m_nSimulationId = id; }
    virtual qint64 GetSimulationId() const { return m_nSimulationId; }
    virtual void SetId(qint64 id) { m_nId = id; }
    virtual qint64 GetId() const { return m_nId; }
    virtual void SetSubId(qint64 id) { m_nSubId = id; }
    virtual qint64 GetSubId() const { return m_nSubId; }
    virtual void SetItemType(qint64 type) { m_nItemType = type; }
    virtual qint64 GetItemType() const { return m_nItemType; }
    virtual void SetAuxValue(qint64 value) { m_nAuxValue = value; }
    virtual qint64 GetAuxValue() const { return m_nAuxValue; }
    virtual void SetCategory(qint64 bit) { m_nCategory = bit; }
    virtual qint64 GetCategory() const { return m_nCategory; }
    virtual void SetName(const QString &name, int index);
    virtual QString GetName(int index) const;
    virtual void SetNameCount(qint64 count) { m_nNameCount = count; }
    virtual qint64 GetNameCount() const { return m_nNameCount; }
    virtual void SetIsLinked(bool linked);
    virtual bool IsLinked() const;
    virtual QString GetDisplayName() const;

    virtual bool HasHistory() const { return false; }
    virtual QString GetHistoryTitle() const { return QString(); }
    virtual QStringList GetHistoryColumnNames() const { return QStringList(); }
    virtual qint64 GetHistoryRowCount() const { return 0; }
    virtual QVariantList GetHistoryData() const { return QVariantList(); }
    virtual QVariantList GetHistoryLabels() const { return QVariantList(); }
    virtual bool IsHistoryColumnEnabled(int column) const;

    virtual qint64 GetNodeCount() const { return 0; }
    virtual qint64 GetCellCount() const { return 0; }
    virtual QByteArray GetGridKey();
    virtual QByteArray GetCompositeGridKey();
    virtual void ClearGridKeys();
    virtual QByteArray SaveIdentity() const;
    virtual bool MatchesIdentity(const QByteArray &identity, qint64 idOffset) const;
    virtual bool IsContainer() const;
    virtual void SetIsContainer(bool container);
    virtual QString GetDescription() const;
    virtual void SetDescription(const QString &description);
    virtual IVector3D GetDimensions() const { return m_Dimensions; }
    virtual void SetDimensions(const IVector3D &dimensions) { m_Dimensions = dimensions; }
    virtual qint64 GetGridStatus() const { return m_nGridStatus; }
    virtual void SetGridStatus(qint64 status) { m_nGridStatus = status; }
    virtual void UpdateGridFileNames() {}
    // "Grid.AbsoluteFileName" and "Grid.RelativeFileName" of a block item; an
    // empty name removes the entry.
    void SetGridAbsoluteFileName(const QString &name);
    void SetGridRelativeFileName(const QString &name);
    virtual qint64 GetGridType() const;
    virtual void SetGridType(qint64 code);
    virtual DMatrix4x4 GetTransform() const;
    virtual void SetTransform(const DMatrix4x4 &transform);
    virtual void SetConvert(const IVector3D &flags, bool apply);
    virtual IVector3D GetConvert() const;
    virtual void SetCellPointTolerance(double tolerance);
    virtual double GetCellPointTolerance() const;
    virtual void ApplyConvertAxis(int axis);

    // Selectables of the item in the views, found in the selectable manager
    // by simulation id and item id. View -1 stands for every view of the
    // simulation.
    virtual ISelectable *GetMainSelectable(qint64 viewId) const;
    virtual void SelectMainSelectable(qint64 viewId);
    virtual void CreateSelectables(qint64 viewId);
    virtual void RemoveSelectables(qint64 viewId);
    virtual void SetSelectableParent(CItem *parent);
    virtual void UpdateSelectableHierarchy(qint64 viewId);
    virtual void RefreshSelectables(qint64 mask);

    // Item tree and dependencies, all kept as ids in the pack.
    virtual qint64 GetParentId() const;
    virtual void SetParentId(qint64 parentId, bool quiet);
    virtual void DetachFromParent();
    virtual QVector<qint64> GetChildIds(qint64 itemType, bool recursive) const;
    // The pack's child ids by path stay reachable beside the item ids.
    using CDataPack::GetChildIds;
    virtual void AddChild(qint64 childId, bool quiet);
    virtual void RemoveChild(qint64 childId);
    virtual void ClearChildren(bool quiet);
    virtual QVector<qint64> GetDependedItemIds() const;
    virtual void AddDependedItem(qint64 itemId);
    virtual void RemoveDependedItem(qint64 itemId);
    virtual void NotifyDependedItems(qint32 change);
    virtual void OnDependencyChanged(qint64 itemId, qint32 change);
    virtual void ForgetItem(qint64 itemId);
    // ForgetItem of each of the ids, which are sorted and unique; looks only
    // this item's own links up among them.
    virtual void ForgetItems(const QVector<qint64> &sortedIds);
    virtual void OffsetIds(qint64 offset);
    // Passes a grid change down the tree and invalidates the drawings.
    virtual void GridChanged(const STransformMatrix &transform, bool compose);

    // The simulation that holds this item, or null when the manager has none
    // under the item's simulation id.
    ISimulation *FindSimulation() const;

protected:
    // The registered selectable that CreateSelectables makes for a view that
    // has none; items shown by a selectable class of their own replace it.
    virtual ISelectable *MakeMainSelectable(qint64 viewId);

    // Caches that gridded items fill on first use.
    QByteArray m_GridKey;
    QByteArray m_CompositeGridKey;

private:
    void CollectChildIds(qint64 itemType, QVector<qint64> &ids, QSet<qint64> &visited) const;
    // The composite key record of the children's keys, or empty; not kept.
    QByteArray CombineChildKeys();
    QVector<qint64> GetViewIds() const;
    QVector<ISelectable *> GetSelectables(qint64 viewId, qint64 mask) const;
    void ReportMissingSimulation() const;
    void UpdateContainerDescription(int childCount);

    qint64 m_nSimulationId = -1;
    qint64 m_nId = -1;
    qint64 m_nSubId = 0;
    qint64 m_nItemType = -1;
    qint64 m_nAuxValue = -1;
    qint64 m_nCategory = 0;
    QStringList m_Names;
    qint64 m_nNameCount = 1;
    IVector3D m_Dimensions;
    qint64 m_nGridStatus = -1;
    bool m_bPassingGridChange = false;
};
