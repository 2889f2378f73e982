/*
 * Opens the window first, then lets the derived class write its files through WriteCase, and only
 * then analyses them with block 0 chosen. The simulation and its id are set last.
 */
#include "support/view/CPlot3DCaseWindowFixture.h"

#include "core/simulation/ISimulation.h"
#include "support/gui/CScriptedPromptService.h"

void CPlot3DCaseWindowFixture::SetUp()
{
    CModuleWindowFixture::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    ASSERT_TRUE(m_Folder.isValid());
    ASSERT_TRUE(WriteCase());
    CScriptedPromptService prompts;
    ASSERT_TRUE(m_Scene.AnalyzeBlocks(CPlot3DWindowScene::AnalyzeEntry(*m_Window, "PLOT3D"), prompts, {0}));
    m_pSimulation = ActiveSimulation();
    ASSERT_NE(m_pSimulation, nullptr);
    m_nSimulationId = m_pSimulation->GetSimulationId();
}
