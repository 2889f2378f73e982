#pragma once

#include "core/simulation/ISimulation.h"

#include <QByteArray>
#include <QJsonObject>
#include <QVector>

// The simulation of the Frisa module: the chimera set-up as items, and the
// data read back from a run. Its analysis kind is 0 for a set-up
// simulation, 2 for the analysis of a run directory.
class CFrisaSimulation : public ISimulation
{
public:
    static constexpr qint64 kSimulationType = 0;
    static constexpr int kOrdinalCount = 9;

    // Named "FRISA".
    CFrisaSimulation();
    ~CFrisaSimulation() override;

    qint64 GetAnalysisKind() const { return m_nAnalysisKind; }
    void SetAnalysisKind(qint64 kind) { m_nAnalysisKind = kind; }
    bool IsSetUp() const { return m_nAnalysisKind == 0; }
    qint64 GetBatchFlag() const { return m_nBatchFlag; }
    void SetBatchFlag(qint64 flag) { m_nBatchFlag = flag; }
    // The counter's value, which it then passes; -1 for an index that names
    // no counter.
    qint64 NextItemOrdinal(int index);
    QVector<qint64> GetItemOrdinals() const { return m_ItemOrdinals; }
    void SetContinueRun(bool continueRun) { m_bContinueRun = continueRun; }
    bool IsContinueRun() const { return m_bContinueRun; }

    // The display state comes with the display records: until then an empty
    // record, which restores as nothing to do.
    QByteArray SaveDisplayState(qint64 viewId) const override;
    bool RestoreDisplayState(const QByteArray &state, qint64 viewId, double time) override;
    QJsonObject ExportDisplayJson(qint64 viewId) const override;
    double GetDisplayFileVersion() const override { return 1.0; }
    bool SaveDisplayFile(qint64 viewId) override;
    // The chimera items come with their factory: -1 until then.
    qint64 CreateItem(qint64 itemType, qint64 auxValue, bool createSelectables, int index, qint64 itemId,
                      qint64 subId) override;
    bool SupportsDerivedVariables() const override { return true; }

private:
    qint64 m_nAnalysisKind = 0;
    qint64 m_nBatchFlag = 0;
    QVector<qint64> m_ItemOrdinals = QVector<qint64>(kOrdinalCount, 0);
    bool m_bContinueRun = false;
};
