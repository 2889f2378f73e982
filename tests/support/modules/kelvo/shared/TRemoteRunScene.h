#pragma once

#include "core/simulation/CSimulationManager.h"
#include "core/startup/CWidgetManager.h"
#include "support/core/ManagerReset.h"
#include "support/gui/CRecordingMainWindow.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/remote/CSshTestFixture.h"

#include <QStringList>
#include <QVector>

// A simulation of an unstructured solver set to run on servers of the
// test's sshd, shown in view 1 of a recording main window, with a scripted
// prompt service that records every box.
template <class Simulation> class TRemoteRunScene : public CSshTestFixture
{
protected:
    void SetUp() override
    {
        CSshTestFixture::SetUp();
        m_Window.m_nActiveViewId = 1;
        CWidgetManager::Instance()->Register(&m_Window, CWidgetManager::MainWindowType);
        m_pSimulation = new Simulation();
        m_nSimulationId = CSimulationManager::Instance()->AddSimulation(m_pSimulation, 1);
        m_pSimulation->SetBool("Run.IsRemoteServer", true, false);
    }
    void TearDown() override
    {
        ResetSimulationManager();
        CSshTestFixture::TearDown();
    }

    // Key-file servers of the names, listed with the counts.
    void SetServers(const QStringList &names, const QVector<qint64> &counts)
    {
        QVector<qint64> ids;
        for (const QString &name : names)
            ids.append(AddKeyFileServer(name));
        m_pSimulation->SetIntList("Run.RemoteServerIdList", ids, {});
        m_pSimulation->SetIntList("Run.RemoteServerProcessCountList", counts, {});
    }
    QString Path(const QString &name) const { return m_Local.filePath(name); }
    // The boxes shown so far as "title: text".
    QStringList Boxes() const
    {
        QStringList boxes;
        for (const CScriptedPromptService::SPrompt &prompt : m_Prompts.Prompts())
            boxes.append(prompt.title + ": " + prompt.text);
        return boxes;
    }

    CRecordingMainWindow m_Window;
    CScriptedPromptService m_Prompts;
    Simulation *m_pSimulation = nullptr;
    qint64 m_nSimulationId = -1;
};
