// "Analyze..." -> "CGNS" in the real window on unstructured files as
// finite-volume solvers write them (MIXED cells and MIXED face sections,
// coordinates with rind planes): each gives the block the CGNS library
// reads of it, or is refused, once, with the reason.
#include "support/modules/cgns/CCgnsAnalyzeWindowFixture.h"

#include "support/io/CLibraryCgnsGrid.h"
#include "support/io/CSolverLayoutCgnsFiles.h"
#include "support/modules/kelvo/shared/ExpectLibraryGrid.h"

#include <gtest/gtest.h>

namespace {

using CgnsSolverLayoutsWindowTest = CCgnsAnalyzeWindowFixture;

} // namespace

TEST_F(CgnsSolverLayoutsWindowTest, SolverLayoutsGiveTheBlockTheLibraryReads)
{
    int n = 0;
    for (const CSolverLayoutCgnsFiles::SReadable &c : CSolverLayoutCgnsFiles::Readable()) {
        SCOPED_TRACE(c.name);
        const QString folder = Folder(QStringLiteral("layout%1").arg(++n));
        const QString path = folder + "/file.cgns";
        ASSERT_TRUE(c.write(path));
        CScriptedPromptService prompts;
        ISimulation *simulation = Analyze(folder, prompts);
        ASSERT_NE(dynamic_cast<CCgnsUnstructSimulation *>(simulation), nullptr) << Boxes(prompts).join('\n').toStdString();
        EXPECT_TRUE(Boxes(prompts).isEmpty()) << Boxes(prompts).join('\n').toStdString();
        ExpectLibraryGrid(*simulation, path);
        // The conditions' faces drawn, seen at an angle: they lie in the
        // planes x = 0 and y = 0.
        LookAtUnitCubeObliquely(*m_View);
        EXPECT_TRUE(WaitUntil([&] { return Render(m_View) > 0; }));
        CSimulationManager::Instance()->DiscardSimulation(simulation->GetSimulationId());
        QCoreApplication::processEvents();
    }
    m_View->makeCurrent();
}

TEST_F(CgnsSolverLayoutsWindowTest, ACoordinateRindTheStoredValuesDoNotHoldIsRefusedWithTheReason)
{
    int n = 0;
    for (const CForeignCgnsFiles::SRefused &c : CSolverLayoutCgnsFiles::Refused()) {
        SCOPED_TRACE(c.name);
        const QString folder = Folder(QStringLiteral("refused%1").arg(++n));
        ASSERT_TRUE(c.write(folder + "/file.cgns"));
        // The library refuses it too.
        EXPECT_FALSE(CLibraryCgnsGrid().Read(folder + "/file.cgns"));
        CScriptedPromptService prompts;
        EXPECT_EQ(Analyze(folder, prompts), nullptr);
        const QStringList boxes = Boxes(prompts);
        ASSERT_EQ(boxes.size(), 1) << boxes.join('\n').toStdString();
        EXPECT_TRUE(boxes.first().startsWith("critical CGNS")) << boxes.first().toStdString();
        EXPECT_TRUE(boxes.first().contains(c.reason)) << boxes.first().toStdString();
        EXPECT_TRUE(CSimulationManager::Instance()->GetSimulationIdsOfView(m_View->m_nViewId).isEmpty());
    }
    m_View->makeCurrent();
}
