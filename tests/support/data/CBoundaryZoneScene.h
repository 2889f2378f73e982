#pragma once

#include "support/data/CInMemoryGridReaders.h"

#include "data/managers/CGridManager.h"

#include <QString>

class CTestSimulation;

// An open test simulation with one block item whose unstructured zone, with
// its boundary patches, is served from memory through the grid manager: the
// registered front is a CGNS zone storage filled by in-memory readers. Takes
// everything down again when it goes.
class CBoundaryZoneScene
{
public:
    static constexpr qint64 kItem = 4;

    CBoundaryZoneScene(qint64 viewId, const CInMemoryGridReaders::SZone &zone);
    ~CBoundaryZoneScene();
    CBoundaryZoneScene(const CBoundaryZoneScene &) = delete;
    CBoundaryZoneScene &operator=(const CBoundaryZoneScene &) = delete;

    qint64 SimulationId() const { return m_nSimulationId; }
    CTestSimulation *Simulation() const { return m_pSimulation; }
    int LoadCount() const { return m_Readers.LoadCount(m_File, 0); }
    CInMemoryGridReaders &Readers() { return m_Readers; }
    // Zone fronts that exist, over every scene.
    static int LiveFronts();

private:
    CInMemoryGridReaders m_Readers;
    CGridManager::GridFrontFactory m_PreviousFactory;
    qint64 m_nSimulationId = -1;
    CTestSimulation *m_pSimulation = nullptr;
    QString m_File;
};
