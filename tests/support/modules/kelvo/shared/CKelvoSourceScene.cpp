/*
 * Puts one simulation and a recording window into the process-wide managers, and gives tests
 * helpers that write input files into a temporary folder and read back what the user would have
 * seen. TearDown empties the simulation, variable, grid and solution managers, because those
 * singletons outlive a test and would carry its data into the next.
 */
#include "support/modules/kelvo/shared/CKelvoSourceScene.h"

#include "core/simulation/CSimulationManager.h"
#include "core/startup/CWidgetManager.h"
#include "data/managers/CGridManager.h"
#include "data/managers/CSolutionManager.h"
#include "support/core/ManagerReset.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

void CKelvoSourceScene::SetUp()
{
    ASSERT_TRUE(m_Folder.isValid());
    m_WorkingFolder = QDir::currentPath();
    m_Window.m_nActiveViewId = kViewId;
    CWidgetManager::Instance()->Register(&m_Window, CWidgetManager::MainWindowType);
    m_pPrompts = std::make_unique<CScriptedPromptService>();
    // Called from SetUp rather than a constructor, so a derived scene's override takes effect.
    m_pSimulation = MakeSimulation();
    m_nSimulationId = CSimulationManager::Instance()->AddSimulation(m_pSimulation, kViewId);
    m_Window.m_nActiveSimulationId = m_nSimulationId;
}

void CKelvoSourceScene::TearDown()
{
    m_pPrompts.reset();
    // The temporary folder goes with the fixture, after TearDown, so a test that moved into it has
    // left by then.
    QDir::setCurrent(m_WorkingFolder);
    ResetSimulationManager();
    ResetVariableManager();
    CGridManager::Instance().Clear();
    CSolutionManager::Instance().Clear();
}

QString CKelvoSourceScene::Path(const QString &name) const { return QDir(m_Folder.path()).filePath(name); }

QString CKelvoSourceScene::WriteCgns(const QString &name, const std::vector<CCgnsWriter::SZone> &zones) const
{
    const QString path = Path(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    EXPECT_TRUE(CUnstructuredCgnsWriter::WriteZones(path, zones)) << path.toStdString();
    return path;
}

QString CKelvoSourceScene::WriteBases(const QString &name, const std::vector<CCgnsWriter::SBase> &bases) const
{
    const QString path = Path(name);
    EXPECT_TRUE(CCgnsWriter::Write(path, bases)) << path.toStdString();
    return path;
}

QString CKelvoSourceScene::WriteLayout(const QString &name, const QStringList &cgnsFiles) const
{
    const QString path = Path(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Only the bare file name is listed, so "sub/a.cgns" becomes "a.cgns", whatever folder it was
    // written to.
    for (const QString &cgns : cgnsFiles)
        file.write(QFileInfo(cgns).fileName().toUtf8() + "\n");
    return path;
}

QStringList CKelvoSourceScene::Boxes() const
{
    QStringList boxes;
    for (const CScriptedPromptService::SPrompt &prompt : m_pPrompts->Prompts())
        boxes.append(prompt.title + ": " + prompt.text);
    return boxes;
}

QStringList CKelvoSourceScene::StatusTexts() const
{
    QStringList texts;
    for (const QString &call : m_Window.m_Calls) {
        if (call.startsWith("ShowStatusMessage "))
            texts.append(call.mid(int(qstrlen("ShowStatusMessage "))));
    }
    return texts;
}

// The first simulation is not removed here and the window's active ids are not set; only the
// scene's own pointer and id move on.
void CKelvoSourceScene::Renew()
{
    m_pSimulation = MakeSimulation();
    m_nSimulationId = CSimulationManager::Instance()->AddSimulation(m_pSimulation, kViewId + 1);
}
