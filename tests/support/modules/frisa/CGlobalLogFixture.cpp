/*
 * SetUp adds a simulation whose "Directory" is the temporary folder; ReadRun writes a log there
 * and reads it back. TearDown clears the grid and simulation managers, which outlive a single
 * test.
 */
#include "support/modules/frisa/CGlobalLogFixture.h"

#include "data/managers/CGridManager.h"
#include "support/core/ManagerReset.h"

void CGlobalLogFixture::SetUp()
{
    ASSERT_TRUE(m_Folder.isValid());
    m_pSimulation = CFrisaTestSimulation::Added(kViewId);
    m_pSimulation->SetString(QStringLiteral("Directory"), m_Folder.path(), QString());
}

void CGlobalLogFixture::TearDown()
{
    CGridManager::Instance().Clear();
    ResetSimulationManager();
}

bool CGlobalLogFixture::ReadRun(const CFrisaRunWriter &run)
{
    // A failed write ends the expression, so the simulation is not asked to read a log that was
    // not written.
    return CFrisaRunWriter::WriteLog(Path("global.log"), {run.Run()}) &&
           m_pSimulation->ReadGlobalLog(Path("global.log"));
}

qint64 CGlobalLogFixture::AddZone(const QString &name, const IVector3D &dims)
{
    auto *zone = new CZone();
    zone->SetAnalyzeName(name);
    const qint64 id = m_pSimulation->Add(zone, name);
    zone->SetDimensions(dims);
    return id;
}
