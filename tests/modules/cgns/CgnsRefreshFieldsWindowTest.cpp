// "Analyze..." > "CGNS" of a folder whose file is read whole, then its
// "Pressure" field stored again in another file (HDF5 external storage)
// and "Refresh Simulation" of the item panel clicked: the case is read
// again, the field left out and named once in the reload's warning.
#include "support/modules/cgns/CCgnsAnalyzeWindowFixture.h"

#include "core/simulation/ISimulation.h"
#include "data/variables/CVariableManager.h"
#include "support/io/CHostileCgnsStorage.h"

#include <QAbstractButton>

#include <functional>

namespace
{
class CgnsRefreshFieldsWindowTest : public CCgnsAnalyzeWindowFixture
{
protected:
    QAbstractButton *RefreshButton() const
    {
        auto *tabs = m_Window->findChild<CTabWidget *>("m_pSimulationTabList");
        auto *panel = tabs ? qobject_cast<CItemPanel *>(tabs->currentWidget()) : nullptr;
        return panel ? panel->findChild<QAbstractButton *>("m_pRefreshSimulationB") : nullptr;
    }
};

TEST_F(CgnsRefreshFieldsWindowTest, AFieldStoredInAnotherFileSinceTheAnalyzeIsNamedOnceByTheRefresh)
{
    using Uns = CUnstructuredCgnsWriter;
    struct SCase
    {
        const char *name;
        std::function<bool(const QString &path)> write;
        QString title;
    };
    const std::vector<SCase> cases = {
        {"unstructured",
         [](const QString &path) {
             return Uns::Write(path, Uns::WithField(Uns::FlowZone("Box", {"Wall", "far"}), "Pressure", 2));
         },
         "Refresh Simulation"},
        {"structured",
         [](const QString &path) {
             const CCgnsWriter::SZone block = CCgnsWriter::Named(FlowBlock({4, 3, 2}, {}), "Box");
             return CCgnsWriter::Write(path, {CCgnsWriter::MakeBase({block})});
         },
         "CGNS (Structured)"},
    };
    const QString reason = QStringLiteral("Pressure of zone 'Box' in base 'Base' is stored in another file (HDF5 "
                                          "external storage), which the program does not read");
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = Folder(c.name);
        const QString path = folder + "/box.cgns";
        ASSERT_TRUE(c.write(path));
        CScriptedPromptService prompts;
        ISimulation *simulation = Analyze(folder, prompts);
        ASSERT_NE(simulation, nullptr) << Boxes(prompts).join('\n').toStdString();
        ASSERT_TRUE(Boxes(prompts).isEmpty()) << Boxes(prompts).join('\n').toStdString();
        const qint64 simulationId = simulation->GetSimulationId();

        QFile notes(folder + "/notes.txt");
        ASSERT_TRUE(notes.open(QIODevice::WriteOnly) && notes.write(QByteArray(4096, 'x')) == 4096);
        notes.close();
        ASSERT_TRUE(CHostileCgnsStorage::StoreExternally(path, "/Base/Box/FlowSolution/Pressure",
                                                         QFile::encodeName(notes.fileName())));
        QAbstractButton *refresh = RefreshButton();
        ASSERT_NE(refresh, nullptr);
        ASSERT_TRUE(refresh->isVisible());
        const int before = Boxes(prompts).size();
        refresh->click();
        QCoreApplication::processEvents();
        QStringList boxes = Boxes(prompts);
        boxes.erase(boxes.begin(), boxes.begin() + before);
        ASSERT_EQ(boxes.size(), 1) << boxes.join('\n').toStdString();
        EXPECT_EQ(boxes.first(), "warning " + c.title + ": These fields are not read:\n" + reason + ".");
        ASSERT_EQ(CSimulationManager::Instance()->FindSimulation(simulationId), simulation);
        EXPECT_FALSE(simulation->GetItemList(-1).isEmpty());
        // No solution of the field is registered (a variable a reload does
        // not use may stay).
        const qint64 pressure = CVariableManager::Instance()->FindByName(simulationId, "Pressure", 1);
        EXPECT_TRUE(pressure == -1 || !CSolutionManager::Instance().HasSolution(pressure, simulationId));
        CSimulationManager::Instance()->DiscardSimulation(simulationId);
        QCoreApplication::processEvents();
    }
    m_View->makeCurrent();
}
} // namespace
