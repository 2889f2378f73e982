#pragma once

#include "support/gui/CScriptedPromptService.h"

#include <QString>
#include <QTimer>
#include <QtGlobal>

class ISimulation;

// What a target that runs a solver module's analysis sets up per input: a
// main window whose active view is kViewId, shown the simulation it is
// given, and prompts that answer from a script of the target's (none:
// cancel) and are forgotten with the scene. The grid issues dialog a
// loader shows is answered as a user may: its items are deleted, issue by
// issue. When the scene goes, the working directory of its making is
// current again and the simulation, variable, grid and solution registries
// are empty.
class CFuzzSolverScene
{
public:
    static constexpr qint64 kViewId = 1;

    CFuzzSolverScene();
    ~CFuzzSolverScene();
    CFuzzSolverScene(const CFuzzSolverScene &) = delete;
    CFuzzSolverScene &operator=(const CFuzzSolverScene &) = delete;

    // Adds the simulation to the view as its active one; its id.
    qint64 Show(ISimulation *simulation);
    CScriptedPromptService &Prompts() { return m_Prompts; }

private:
    QString m_WorkingFolder;
    CScriptedPromptService m_Prompts;
    QTimer m_DialogAnswer;
};
