/*
 * Registers a new simulation with the shared manager before each test and resets that manager
 * afterwards, so that no test sees the items of another. The scripted prompt service is held for
 * the whole test, and Boxes reads back what it recorded.
 */
#include "support/modules/tarno/CTarnoScene.h"

#include "core/simulation/CSimulationManager.h"
#include "modules/tarno/model/CTarnoUnsBlock.h"
#include "support/core/ManagerReset.h"

#include <QDir>

void CTarnoScene::SetUp()
{
    ASSERT_TRUE(m_Folder.isValid());
    m_pPrompts = std::make_unique<CScriptedPromptService>();
    m_pSimulation = new CTarnoSimulation();
    m_nSimulationId = CSimulationManager::Instance()->AddSimulation(m_pSimulation, kViewId);
}

void CTarnoScene::TearDown()
{
    m_pPrompts.reset();
    // The clock is set on the class, not on the simulation, so one left here would carry over into
    // the next test.
    CTarnoSimulation::SetInputFileClock(nullptr);
    ResetSimulationManager();
}

QString CTarnoScene::Path(const QString &name) const
{
    return QDir(m_Folder.path()).filePath(name);
}

CTarnoUnsBlock *CTarnoScene::AddBlock(const QString &name, const QString &gridPath)
{
    const qint64 id = m_pSimulation->CreateItem(CTarnoSimulation::BlockItemType, 0, true, -1, -1, 0);
    // The cast gives null for a missing item as well as for one of another type.
    auto *block = dynamic_cast<CTarnoUnsBlock *>(m_pSimulation->FindItem(id, -1));
    if (!block)
        return nullptr;
    block->SetName(name, 0);
    block->SetGridFile(gridPath);
    return block;
}

QStringList CTarnoScene::Boxes() const
{
    QStringList boxes;
    for (const CScriptedPromptService::SPrompt &prompt : m_pPrompts->Prompts())
        boxes.append(prompt.title + ": " + prompt.text);
    return boxes;
}
