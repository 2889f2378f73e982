/*
 * Drives the main window through analysing a run that the test first writes to disk. SetUp swaps
 * in an import browser callback that answers from m_Run, which it reads when called, so WriteRun
 * has to come before AnalyzeRun. AnalyzeRun queues the prompt answers, triggers the module's entry
 * through the base fixture and puts the current folder back.
 */
#include "support/gui/CAnalysedRunWindowFixture.h"

#include "gui/widgets/CTabWidget.h"
#include "support/gui/WindowGestures.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

void CAnalysedRunWindowFixture::SetUp()
{
    CModuleWindowFixture::SetUp();
    m_Previous = SetKelvoImportBrowser([this](const QString &, bool, SKelvoSourceSelection &selection) {
        if (QFileInfo(m_Run).isFile()) {
            selection.folder = QFileInfo(m_Run).absolutePath();
            selection.frames = {{0, m_Run}};
        } else {
            selection.folder = m_Run;
            selection.caseText = QDir::toNativeSeparators(m_Run);
        }
        return true;
    });
}

void CAnalysedRunWindowFixture::TearDown()
{
    // Put back before the base tear-down, because the callback captures this fixture.
    SetKelvoImportBrowser(m_Previous);
    CModuleWindowFixture::TearDown();
}

bool CAnalysedRunWindowFixture::WriteRun(const SAnalysedRun &run)
{
    m_Run = run.write(m_Dir);
    return !m_Run.isEmpty();
}

ISimulation *CAnalysedRunWindowFixture::AnalyzeRun(const SAnalysedRun &run, CScriptedPromptService &prompts,
                                                   const QVariantList &then)
{
    run.answer(prompts, m_Run);
    // Queued behind the run's own answers, since the script is used up in order.
    for (const QVariant &answer : then)
        prompts.Answer(answer);
    ISimulation *analysed = AnalyzeThrough(run.module);
    QDir::setCurrent(m_WorkingFolder);
    return analysed;
}

bool CAnalysedRunWindowFixture::Trigger(const QString &caption) const
{
    QAction *action = FindWindowCommand(*m_Window, caption);
    if (!action || !action->isEnabled())
        return false;
    action->trigger();
    QCoreApplication::processEvents();
    return true;
}

QStringList CAnalysedRunWindowFixture::SimulationTabs() const
{
    auto *tabs = m_Window->findChild<CTabWidget *>("m_pSimulationTabList");
    QStringList texts;
    // Without the tab widget the loop never starts and the list stays empty.
    for (int n = 0; tabs && n < tabs->count(); ++n)
        texts.append(tabs->tabText(n));
    return texts;
}
