// An unstructured CGNS folder analysed in the real main window, closed from
// its tab: results that cannot be saved ask nothing about unsaved data,
// only about their display file, and, shown as the analysis left them,
// write none.
#include "support/gui/CModuleWindowFixture.h"

#include "core/simulation/CSimulationManager.h"
#include "modules/kelvo/model/sources/CCgnsUnstructSimulation.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/io/CUnstructuredCgnsWriter.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace
{
class CgnsUnstructCloseWindowTest : public CModuleWindowFixture
{
protected:
    // One partition file of one flow zone with a pressure field, listed by
    // the frame's layout file.
    static bool WriteLayoutFolder(const QString &folder)
    {
        using Uns = CUnstructuredCgnsWriter;
        QFile layout(folder + "/flow-t10.fvlayout");
        return Uns::Write(folder + "/part-t10.cgns",
                          Uns::WithField(Uns::FlowZone("wing", {"Wall", "far"}), "Pressure", 2)) &&
               layout.open(QIODevice::WriteOnly) && layout.write("part-t10.cgns\n") > 0;
    }

    QTemporaryDir m_Root;
};
} // namespace

TEST_F(CgnsUnstructCloseWindowTest, ClosingUntouchedResultsAsksOnlyAboutTheDisplayFile)
{
    ASSERT_TRUE(m_Root.isValid());
    ASSERT_TRUE(WriteLayoutFolder(m_Root.path()));
    CScriptedPromptService prompts;
    prompts.Answer(QStringList{m_Root.path()});
    auto *simulation = dynamic_cast<CCgnsUnstructSimulation *>(AnalyzeThrough("CGNS"));
    ASSERT_NE(simulation, nullptr) << prompts.Titles().join(", ").toStdString();
    const qint64 id = simulation->GetSimulationId();
    EXPECT_EQ(simulation->GetCloseWarning(), QString());
    for (const QString &command : {QStringLiteral("Save"), QStringLiteral("Save As...")}) {
        QAction *action = ShownMenuAction(command);
        ASSERT_NE(action, nullptr) << command.toStdString();
        EXPECT_FALSE(action->isEnabled()) << command.toStdString();
    }

    CScriptedPromptService closing;
    closing.Answer(1); // "Close"
    ASSERT_TRUE(CloseTab(id));
    ASSERT_EQ(closing.Prompts().size(), 1) << closing.Titles().join(", ").toStdString();
    EXPECT_EQ(closing.Prompts().first().text,
              QString("Would you like to save '%1' display file with a different name?").arg("CGNS"));
    EXPECT_EQ(CSimulationManager::Instance()->FindSimulation(id), nullptr);
    EXPECT_TRUE(QDir(m_Root.path()).entryList({"*.disp"}, QDir::Files).isEmpty());
}
