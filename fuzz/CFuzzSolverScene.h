#pragma once

#include <QString>
#include <QtGlobal>

class ISimulation;

// What a target that runs a solver module's analysis sets up per input: a
// main window whose active view is kViewId, shown the simulation it is
// given. When the scene goes, the working directory of its making is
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

private:
    QString m_WorkingFolder;
};
