#pragma once

#include "core/items/CItem.h"
#include "core/simulation/ISimulation.h"

#include <QMap>
#include <QPair>
#include <QSet>
#include <QStringList>
#include <QVector>

// A module of its own for the tests: a simulation with two item types.
namespace TestModule
{
constexpr qint64 kModuleType = 42;
constexpr qint64 kBlockType = 1; // gridded item with a field of its own
constexpr qint64 kLogType = 2;   // plain item
constexpr qint64 kBlockCategory = 1;
constexpr qint64 kLogCategory = 32;
} // namespace TestModule

// A block keeps a grid file name beside the base record and shows one test
// selectable per view. Its unify data are the pack string "Settings".
class CTestBlockItem : public CItem
{
public:
    CTestBlockItem();

    void WriteContents(QDataStream &out) const override;
    bool Load(const QByteArray &bytes, double version) override;
    void CreateSelectables(qint64 viewId) override;
    QByteArray GetCompositeGridKey() override;
    QByteArray SaveDisplayRecord(qint64 viewId) const override;
    bool RestoreDisplayRecord(const QByteArray &record, qint64 viewId, double version) override;
    QByteArray GetUnifyData() const override;
    bool UnifyFrom(const CItem *source) override;

    void SetGridKey(const QByteArray &key) { m_GridKey = key; }
    QString GetSettings() const;
    void SetSettings(const QString &settings);

    void GridChanged(const STransformMatrix &transform, bool compose) override
    {
        ++m_nGridChanges;
        // As a gridded item does: the change goes into its own transform.
        SetTransform(compose ? transform.matrix.Multiply(GetTransform()) : transform.matrix);
        CItem::GridChanged(transform, compose);
    }
    qint64 GetNodeCount() const override { return m_nNodeCount; }
    qint64 GetCellCount() const override { return m_nCellCount; }

    QString m_GridFile;
    qint64 m_nNodeCount = 0;
    qint64 m_nCellCount = 0;
    int m_nGridChanges = 0;
    QByteArray m_GridKeyOverride; // when set, the block's composite grid key
    QByteArray m_DisplayRecord;
};

class CTestLogItem : public CItem
{
public:
    CTestLogItem();
};

// Its display state per view is a byte array the test sets; restoring a
// refused state fails half way (the view is left "garbled"). Load rebuilds
// the selectables of every view, as the modules' simulations do.
class CTestSimulation : public ISimulation
{
public:
    CTestSimulation();
    ~CTestSimulation() override;

    bool Load(const QByteArray &bytes, double version) override;
    bool UndoIncludesData() const override { return m_bUndoIncludesData; }

    QByteArray SaveDisplayState(qint64 viewId) const override;
    bool RestoreDisplayState(const QByteArray &state, qint64 viewId, double time) override;
    QJsonObject ExportDisplayJson(qint64 viewId) const override;
    double GetDisplayFileVersion() const override { return 1.0; }
    bool SaveDisplayFile(qint64 viewId) override;
    // Writes "display of view <id>" to the path.
    bool SaveDisplayFileAs(qint64 viewId, const QString &path) override;
    qint64 CreateItem(qint64 itemType, qint64 auxValue, bool createSelectables, int index,
                      qint64 itemId, qint64 subId) override;
    QByteArray SaveRestartData() const override { return m_RestartKey; }
    bool RestoreRestartData(const QByteArray &data) override { return data == m_RestartKey; }
    void DeleteAllItems() override { DeleteItemsOfType(-1); }
    bool HasGeometryItems() const override { return m_bHasGeometryItems; }
    QString GetCloseWarning() const override { return m_CloseWarning; }
    bool CanModifySelection(qint64) const override { return m_bCanModifySelection; }
    void ModifySelection(qint64 viewId) override { m_ModifiedViews.append(viewId); }
    // Records the path and view and shows the path as the view's display state.
    bool LoadDisplayFile(const QString &path, qint64 viewId) override;

    // Creates an item and returns it (null for an unknown type).
    CItem *Add(qint64 itemType, qint64 itemId = -1, qint64 subId = 0);
    // Takes an item of a class made by the test and gives it the next id.
    qint64 AdoptForTest(CItem *item) { return AdoptItem(item, -1, NextItemId(), 0, false); }

    QMap<qint64, QByteArray> m_DisplayStates;
    QSet<QByteArray> m_RefusedDisplayStates;
    bool m_bUndoIncludesData = true;
    QByteArray m_RestartKey;
    QVector<qint64> m_SavedDisplayFileViews;
    bool *m_pDestroyed = nullptr;
    bool m_bHasGeometryItems = false;
    QString m_CloseWarning;
    bool m_bCanModifySelection = false;
    QVector<qint64> m_ModifiedViews;
    // (path, view) of each display file loaded
    QVector<QPair<QString, qint64>> m_LoadedDisplayFiles;
    // The mode an unstructured test module keeps for the simulation.
    qint32 m_nModuleMode = 0;
    // When set, every display file written is noted there as "SaveDisplayFile <view>".
    QStringList *m_pFileLog = nullptr;
};
