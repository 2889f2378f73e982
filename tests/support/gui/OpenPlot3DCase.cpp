/*
 * Finds the window's PLOT3D entry, then lets a scene that holds both paths run it against scripted
 * prompts living only for this call.
 */
#include "support/gui/OpenPlot3DCase.h"

#include "support/gui/CScriptedPromptService.h"
#include "support/view/CPlot3DWindowScene.h"

#include <QAction>

bool OpenPlot3DCase(CMainWindow &window, const QString &grid, const QString &q)
{
    QAction *entry = CPlot3DWindowScene::AnalyzeEntry(window, "PLOT3D");
    if (!entry)
        return false;
    CPlot3DWindowScene scene;
    scene.grid = grid;
    scene.q = q;
    CScriptedPromptService prompts;
    return scene.AnalyzeBlocks(entry, prompts, {0});
}
