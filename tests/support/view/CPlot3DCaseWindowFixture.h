#pragma once

#include "support/gui/CModuleWindowFixture.h"
#include "support/view/CPlot3DWindowScene.h"

#include <QTemporaryDir>

class ISimulation;

// The real main window with one PLOT3D case that the test writes into a
// folder of its own, opened through "Analyze..." > "PLOT3D" with the grid's
// first block, as a user does. A derived SetUp returns at once when the
// test is skipped or failed.
class CPlot3DCaseWindowFixture : public CModuleWindowFixture
{
protected:
    void SetUp() override;
    // Writes the scene's grid and q files into m_Folder; false when it cannot.
    virtual bool WriteCase() = 0;

    QTemporaryDir m_Folder;
    CPlot3DWindowScene m_Scene;
    ISimulation *m_pSimulation = nullptr;
    qint64 m_nSimulationId = -1;
};
