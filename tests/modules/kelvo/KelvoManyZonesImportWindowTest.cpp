// Kelvo's and Tarno's "CGNS..." import of a grid of many zones, made from
// the window's event loop as a user makes it: the import and the first draw
// of every zone read the file through one open of it; so does a time step
// of a run of such files.
#include "support/gui/CModuleWindowFixture.h"

#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "data/memory/CMemoryManager.h"
#include "gui/playback/CTimeDock.h"
#include "io/cgns/file/CCgnsFile.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/WindowGestures.h"
#include "support/io/ManyFlowZoneCgnsFiles.h"

#include <QAction>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>

namespace
{
class KelvoManyZonesImportWindowTest : public CModuleWindowFixture
{
};

TEST_F(KelvoManyZonesImportWindowTest, TheImportAndFirstDrawOfAGridOfManyZonesOpenItOnce)
{
    constexpr qint64 kZones = 40;
    QTemporaryDir root;
    const QString grid = root.filePath("zones.cgns");
    ASSERT_TRUE(WriteManyFlowZones(grid, kZones));
    for (const QString module : {"Tarno", "Kelvo"}) {
        SCOPED_TRACE(module.toStdString());
        ISimulation *simulation = NewSimulation(module);
        ASSERT_NE(simulation, nullptr);
        QAction *import = ShownMenuAction("CGNS...");
        ASSERT_NE(import, nullptr);
        CScriptedPromptService prompts;
        prompts.Answer(grid);
        qint64 loads = 0;
        const QMetaObject::Connection counting = QObject::connect(
            &CMemoryManager::Instance(), &CMemoryManager::MemoryItemLoaded, [&loads] { ++loads; });
        const qint64 opened = CCgnsFile::OpenCount();
        EXPECT_TRUE(RunFromEventLoop([import] { import->trigger(); },
                                     [&] { return simulation->GetItemList(0).size() == kZones && loads >= kZones; }))
            << simulation->GetItemList(0).size() << " zones, " << loads << " loads";
        QObject::disconnect(counting);
        EXPECT_EQ(CCgnsFile::OpenCount() - opened, 1);
        // What the draw read stays: drawn again, the zones open nothing.
        const qint64 drawn = CCgnsFile::OpenCount();
        EXPECT_GT(ScenePixels(), 0);
        EXPECT_EQ(CCgnsFile::OpenCount(), drawn);
        Discard(simulation->GetSimulationId());
    }
}
} // namespace

// A Tarno run of three frames, each a file of many zones, analysed with a
// fixed grid and coloured by "Pressure": the view moved on to the next
// frame reads every zone's field of that frame's file through one open.
TEST_F(KelvoManyZonesImportWindowTest, ATimeStepReadsTheFieldsOfEveryZoneThroughOneOpen)
{
    constexpr qint64 kZones = 40;
    QTemporaryDir root;
    const QString run = root.filePath("run");
    ASSERT_TRUE(QDir().mkpath(run));
    for (int frame = 1; frame <= 3; ++frame)
        ASSERT_TRUE(WriteManyFlowZones(QDir(run).filePath(QString("plate.t%1.cgns").arg(frame)), kZones));
    CScriptedPromptService prompts;
    prompts.Answer(run);
    prompts.Answer(int(QMessageBox::No));
    ISimulation *simulation = AnalyzeThrough("Tarno");
    ASSERT_NE(simulation, nullptr);
    ASSERT_EQ(simulation->GetItemList(0).size(), kZones);
    ASSERT_EQ(simulation->GetTimeCount(), 3);
    ColourEverythingBy("Pressure");
    EXPECT_GT(ScenePixels(), 0);
    const auto viewTime = [&] {
        return CSimulationManager::Instance()->GetSimulationTime(m_nViewId, simulation->GetSimulationId(), true);
    };
    const double first = viewTime();
    auto *time = m_Window->findChild<CTimeDock *>();
    ASSERT_NE(time, nullptr);
    qint64 loads = 0;
    const QMetaObject::Connection counting = QObject::connect(
        &CMemoryManager::Instance(), &CMemoryManager::MemoryItemLoaded, [&loads] { ++loads; });
    const qint64 opened = CCgnsFile::OpenCount();
    EXPECT_TRUE(RunFromEventLoop([time] { time->m_pForwardB->click(); },
                                 [&] { return viewTime() != first && loads >= kZones; }))
        << loads << " loads";
    QObject::disconnect(counting);
    EXPECT_EQ(CCgnsFile::OpenCount() - opened, 1);
    Discard(simulation->GetSimulationId());
}
