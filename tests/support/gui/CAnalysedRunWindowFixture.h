#pragma once

#include "modules/kelvo/model/sources/KelvoImportBrowser.h"
#include "support/gui/AnalysedRunFolders.h"
#include "support/gui/CModuleWindowFixture.h"
#include "support/io/CTextTestDir.h"

#include <QVariantList>

// The real main window analysing a run the test writes: the Kelvo import
// browser answers with its folder, or with its file as the only frame.
class CAnalysedRunWindowFixture : public CModuleWindowFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the run into m_Run; false when it cannot.
    bool WriteRun(const SAnalysedRun &run);
    // "Analyze..." of the run's module with the run's answers, then the
    // answers given; the analysed simulation, else null. The current
    // folder is put back.
    ISimulation *AnalyzeRun(const SAnalysedRun &run, CScriptedPromptService &prompts,
                            const QVariantList &then = {});
    // Triggers the window's command of the caption; false when it has none
    // or it is disabled.
    bool Trigger(const QString &caption) const;
    // The texts of the simulations' tabs, in order.
    QStringList SimulationTabs() const;

    CTextTestDir m_Dir;
    QString m_Run;

private:
    KelvoImportBrowser m_Previous;
};
