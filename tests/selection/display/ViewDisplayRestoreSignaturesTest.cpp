// A view's display, put back block by block (an undo, a cancelled
// colouring, a display file), compares each block's record, which holds the
// signature of the variable the block is coloured by, and the signature
// holds the digest of the simulation's restart record, which grows with its
// blocks. The records of one put-back share one digest; a digest per block
// made the put-back of 10,000 blocks take minutes.
#include "core/simulation/CSimulationManager.h"
#include "data/variables/IVariable.h"
#include "selection/display/CViewDisplayJson.h"
#include "selection/display/CViewDisplayRecord.h"
#include "support/core/CTestSimulation.h"
#include "support/data/VariableBuilders.h"

#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <functional>

namespace
{
constexpr qint64 kViewId = 1;
constexpr int kBlocks = 50;

// Counts the builds of its restart record.
class CCountingSimulation : public CTestSimulation
{
public:
    QByteArray SaveRestartData() const override
    {
        ++m_nRestartRecords;
        return m_RestartKey;
    }

    mutable int m_nRestartRecords = 0;
};

// A block whose display record holds the signature of the variable it is
// coloured by and compares it before it takes another, as the blocks' do.
class CColouredBlock : public CTestBlockItem
{
public:
    explicit CColouredBlock(const IVariable &variable) : m_Variable(variable) {}

    QByteArray Signature() const { return m_Variable.GetSignature(); }
    QByteArray SaveDisplayRecord(qint64) const override { return Signature() + m_DisplayRecord; }
    bool RestoreDisplayRecord(const QByteArray &record, qint64 viewId, double) override
    {
        if (record != SaveDisplayRecord(viewId))
            m_DisplayRecord = record.mid(Signature().size());
        return true;
    }

private:
    const IVariable &m_Variable;
};

class ViewDisplayRestoreSignaturesTest : public VariableTest
{
protected:
    void SetUp() override
    {
        m_pSimulation = new CCountingSimulation();
        m_pSimulation->m_RestartKey = QByteArray(kBlocks * 8, 'g');
        const qint64 simulationId = CSimulationManager::Instance()->AddSimulation(m_pSimulation, kViewId);
        const IVariable *pressure = MakeField(simulationId, "Pressure");
        for (int n = 0; n < kBlocks; ++n) {
            auto *block = new CColouredBlock(*pressure);
            block->SetName(QStringLiteral("block%1").arg(n), 0);
            m_pSimulation->AdoptForTest(block);
            m_Blocks.append(block);
        }
    }

    // The kinds of derived objects none of the view's selectables is.
    static SViewDisplayKinds NoDerivedObjects()
    {
        return ViewDisplayMasks(qint64(1) << 50, qint64(1) << 51, qint64(1) << 52, qint64(1) << 53, 99);
    }

    CCountingSimulation *m_pSimulation = nullptr;
    QVector<CColouredBlock *> m_Blocks;
};

TEST_F(ViewDisplayRestoreSignaturesTest, OnePutBackBuildsTheRestartRecordOnce)
{
    using Blocks = QVector<CColouredBlock *>;
    using Records = QVector<QByteArray>;
    struct SCase
    {
        const char *what;
        std::function<void(CCountingSimulation &, const Blocks &, const Records &)> putBack;
    };
    const SCase cases[] = {
        {"a display record",
         [](CCountingSimulation &simulation, const Blocks &blocks, const Records &records) {
             CViewDisplayRecord::SHead head;
             for (int n = 0; n < blocks.size(); ++n)
                 head.blocks.append({blocks[n]->SaveIdentity(), records[n]});
             EXPECT_TRUE(CViewDisplayRecord::ApplyHead(simulation, head, kViewId, 1.7, NoDerivedObjects()));
         }},
        {"a display file",
         [](CCountingSimulation &simulation, const Blocks &blocks, const Records &records) {
             QJsonArray entries;
             for (int n = 0; n < blocks.size(); ++n) {
                 QJsonObject entry;
                 entry.insert("blockName", blocks[n]->GetName(0));
                 entry.insert("disp", QString::fromLatin1(records[n].toBase64()));
                 entries.append(entry);
             }
             QJsonObject display;
             display.insert("meshBlocks", entries);
             CViewDisplayJson::ApplySelectables(simulation, display, kViewId, 1.7, NoDerivedObjects());
         }},
    };
    for (const SCase &c : cases) {
        Records records;
        for (CColouredBlock *block : m_Blocks)
            records.append(block->Signature() + c.what);
        m_pSimulation->m_nRestartRecords = 0;
        c.putBack(*m_pSimulation, m_Blocks, records);
        for (CColouredBlock *block : m_Blocks)
            ASSERT_EQ(block->m_DisplayRecord, QByteArray(c.what)) << c.what;
        EXPECT_EQ(m_pSimulation->m_nRestartRecords, 1) << c.what;
    }
}
} // namespace
