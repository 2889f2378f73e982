// "Analyze..." > "CGNS" of a folder holding one file of many zones, made
// from the window's event loop as a user makes it: the Analyze and the
// first draw of every block read the file through one open of it, the
// colouring of every block by "Pressure" through one more at most, and
// "Refresh Simulation" after the file was written anew reads what it holds
// now, through one open too.
#include "support/modules/cgns/CCgnsAnalyzeWindowFixture.h"

#include "data/memory/CMemoryManager.h"
#include "data/variables/CVariableManager.h"
#include "support/gui/ReloadGestures.h"
#include "support/io/ManyFlowZoneCgnsFiles.h"
#include "support/io/ManyZoneCgnsFiles.h"

#include <functional>

namespace
{
class CgnsManyZonesOpenWindowTest : public CCgnsAnalyzeWindowFixture
{
};

TEST_F(CgnsManyZonesOpenWindowTest, TheFirstDrawOfAFileOfManyZonesOpensItOnceAndARefreshSeesItWrittenAnew)
{
    struct SCase
    {
        const char *name;
        std::function<bool(const QString &, qint64)> write;
    };
    const std::vector<SCase> cases = {
        {"structured", &WriteManyStructuredZones},
        {"unstructured", &WriteManyFlowZones},
    };
    constexpr qint64 kZones = 40;
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = Folder(c.name);
        const QString path = folder + "/zones.cgns";
        ASSERT_TRUE(c.write(path, kZones));
        QAction *entry = FindToolButtonEntry(*m_Window, "Analyze...", "CGNS");
        ASSERT_NE(entry, nullptr);
        CScriptedPromptService prompts;
        prompts.Answer(QStringList{folder});
        qint64 loads = 0;
        const QMetaObject::Connection counting = QObject::connect(
            &CMemoryManager::Instance(), &CMemoryManager::MemoryItemLoaded, [&loads] { ++loads; });
        const auto shown = [&] { return CSimulationManager::Instance()->FindViewSimulation(m_View->m_nViewId); };
        const auto blocks = [&] { return shown() ? shown()->GetItemList(0).size() : -1; };
        const qint64 opened = CCgnsFile::OpenCount();
        // The Analyze, then the view's first draw loads every block's grid.
        ASSERT_TRUE(RunFromEventLoop([entry] { entry->trigger(); }, [&] { return blocks() == kZones && loads >= kZones; }))
            << Boxes(prompts).join('\n').toStdString();
        EXPECT_TRUE(Boxes(prompts).isEmpty()) << Boxes(prompts).join('\n').toStdString();
        EXPECT_EQ(CCgnsFile::OpenCount() - opened, 1);
        const qint64 simulationId = shown()->GetSimulationId();
        // What the draw read stays: drawn again, the blocks open nothing.
        const qint64 drawn = CCgnsFile::OpenCount();
        EXPECT_GT(Render(m_View), 0);
        EXPECT_EQ(CCgnsFile::OpenCount(), drawn);

        // Every block coloured by "Pressure": the value range and the
        // draw read each block's field through one open at most (none
        // where the first draw read them).
        QAction *selectAll = ShownMenuEntry(*m_Window, "Select All");
        QLineEdit *scalar = m_Window->GetVariableCommands()->Widgets().scalarField;
        ASSERT_TRUE(selectAll && scalar);
        const qint64 coloured = CCgnsFile::OpenCount();
        loads = 0;
        const auto colour = [&] {
            selectAll->trigger();
            scalar->setText("Pressure");
            emit scalar->editingFinished();
        };
        const auto byPressure = [&] {
            const qint64 pressure = CVariableManager::Instance()->FindByName(simulationId, "Pressure", 1);
            return pressure != -1 && shown()->GetViewScalarVariable(m_View->m_nViewId) == pressure &&
                   loads >= kZones;
        };
        ASSERT_TRUE(RunFromEventLoop(colour, byPressure)) << Boxes(prompts).join('\n').toStdString();
        EXPECT_LE(CCgnsFile::OpenCount() - coloured, 1);

        // The file written anew with half the zones: the refresh and its
        // draw read them, not the zones of the file read before, through
        // one open.
        ASSERT_TRUE(QFile::remove(path));
        ASSERT_TRUE(c.write(path, kZones / 2));
        loads = 0;
        const qint64 refreshed = CCgnsFile::OpenCount();
        ASSERT_TRUE(RunFromEventLoop([&] { ClickReloadButton(*m_Window, m_View->m_nViewId, simulationId); },
                                     [&] { return blocks() == kZones / 2 && loads >= kZones / 2; }))
            << Boxes(prompts).join('\n').toStdString() << " blocks " << blocks();
        EXPECT_EQ(CCgnsFile::OpenCount() - refreshed, 1);
        QObject::disconnect(counting);
        EXPECT_TRUE(Boxes(prompts).isEmpty()) << Boxes(prompts).join('\n').toStdString();
        CSimulationManager::Instance()->DiscardSimulation(simulationId);
        QCoreApplication::processEvents();
    }
    m_View->makeCurrent();
}
} // namespace
