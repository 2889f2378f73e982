#pragma once

#include "core/CItem.h"
#include "core/ISimulation.h"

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

// A block keeps a grid file name beside the base record and shows one
// selectable per view.
class CTestBlockItem : public CItem
{
public:
    CTestBlockItem();

    QByteArray Save() const override;
    bool Load(const QByteArray &bytes, double version) override;
    void CreateSelectables(qint64 viewId) override;
    QByteArray GetCompositeGridKey() override;
    QByteArray SaveDisplayRecord(qint64 viewId) const override;
    bool RestoreDisplayRecord(const QByteArray &record, qint64 viewId, double version) override;

    QString m_GridFile;
    QByteArray m_GridKeyOverride; // when set, the block's own grid key
    QByteArray m_DisplayRecord;
};

class CTestLogItem : public CItem
{
public:
    CTestLogItem();
};

class CTestSimulation : public ISimulation
{
public:
    CTestSimulation();
    ~CTestSimulation() override;

    QByteArray SaveDisplayState(qint64 viewId) const override;
    bool RestoreDisplayState(const QByteArray &state, qint64 viewId, double time) override;
    QJsonObject ExportDisplayJson(qint64 viewId) const override;
    double GetDisplayFileVersion() const override { return 1.0; }
    bool SaveDisplayFile(qint64 viewId) override;
    qint64 CreateItem(qint64 itemType, qint64 auxValue, bool createSelectables, int index,
                      qint64 itemId, qint64 subId) override;
    QByteArray SaveRestartData() const override { return m_RestartKey; }
    bool RestoreRestartData(const QByteArray &data) override { return data == m_RestartKey; }
    void DeleteAllItems() override { DeleteItemsOfType(-1); }

    // Creates an item and returns it (null for an unknown type).
    CItem *Add(qint64 itemType, qint64 itemId = -1, qint64 subId = 0);
    // Takes an item of a class made by the test and gives it the next id.
    qint64 AdoptForTest(CItem *item) { return AdoptItem(item, -1, NextItemId(), 0, false); }

    QByteArray m_RestartKey;
    QVector<qint64> m_SavedDisplayFileViews;
    bool *m_pDestroyed = nullptr;
};
