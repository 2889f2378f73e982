// Kelvo's and Tarno's "CGNS..." import of a grid of many zones, made from
// the window's event loop as a user makes it: the import and the first draw
// of every zone read the file through one open of it.
#include "support/gui/CModuleWindowFixture.h"

#include "core/simulation/ISimulation.h"
#include "data/memory/CMemoryManager.h"
#include "io/cgns/file/CCgnsFile.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/WindowGestures.h"
#include "support/io/ManyFlowZoneCgnsFiles.h"

#include <QAction>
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
