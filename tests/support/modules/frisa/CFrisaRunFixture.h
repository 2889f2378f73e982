#pragma once

#include "modules/frisa/CFrisaModule.h"
#include "modules/frisa/model/simulation/CFrisaSimulation.h"
#include "support/gui/CRecordingMainWindow.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/CTemporarySettings.h"

#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// A Frisa simulation whose run-directory analysis succeeds when the
// directory holds "global.log"; it records each run-import call, as
// "AnalyzeRunDirectory <directory>", and each display-state restore.
class CAnalysedFrisaSimulation : public CFrisaSimulation
{
public:
    bool AnalyzeRunDirectory(bool createVariables) override;
    bool ReadGlobalLog(const QString &path) override;
    bool ReadSolutionDirectory(const QString &path, double time) override;
    bool ReloadResults() override;
    // Refused while s_bRefuseDisplay is set.
    bool RestoreDisplayState(const QByteArray &state, qint64 viewId, double version) override;

    // Every call of every such simulation, in order.
    static QStringList s_Calls;
    static bool s_bRefuseDisplay;
};

// The Frisa module over a recording main window with one active view, its
// simulations made as CAnalysedFrisaSimulation, a temporary folder and
// scripted prompts, in temporary settings.
class CFrisaRunFixture : public ::testing::Test
{
protected:
    static constexpr qint64 kViewId = 1;

    void SetUp() override;
    void TearDown() override;

    // A new set-up simulation from the module, shown as the active one.
    CFrisaSimulation *NewSimulation();
    CFrisaSimulation *Find(qint64 simulationId) const;
    void MakeActive(qint64 simulationId);
    QString Path(const QString &name) const { return m_Folder.filePath(name); }
    // Zones on the blocks of the wing grid written into the folder (block 0
    // 5 x 4 x 3, block 1 3 x 3 x 2), in the order given.
    bool AddWingZones(CFrisaSimulation &simulation, const QVector<qint64> &blocks = {0, 1});

    CTemporarySettings m_Settings;
    CRecordingMainWindow m_Window;
    CFrisaModule m_Module;
    QTemporaryDir m_Folder;
    CScriptedPromptService m_Prompts;
};
