// The solver dock's numerical choices in the real main window: "Solver..."
// shows the dock, the equation set, method and scheme chosen there reach the
// exported input file, and the window's Undo walks them back one by one.
#include "support/gui/CModuleWindowFixture.h"

#include "modules/frisa/docks/CSolverDataDock.h"
#include "modules/frisa/model/CFrisaSimulation.h"
#include "support/WaitUntil.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/modules/frisa/FrisaWindowSteps.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

namespace
{
class FrisaSolverSchemeWindowTest : public CModuleWindowFixture
{
protected:
    // The list's entry with the caption chosen, as a user picks it.
    bool Choose(const char *list, const QString &caption) const
    {
        auto *box = m_pDock->findChild<QComboBox *>(QLatin1String(list));
        const int index = box ? box->findText(caption) : -1;
        if (index < 0)
            return false;
        box->setCurrentIndex(index);
        QCoreApplication::processEvents();
        return true;
    }

    QString Chosen(const char *list) const
    {
        const auto *box = m_pDock->findChild<QComboBox *>(QLatin1String(list));
        return box ? box->currentText() : QString();
    }

    // "File" > "Export" > "Input File..." into the folder; the solver file's
    // lines.
    QStringList ExportSolverLines(const QString &name)
    {
        QAction *entry = ShownMenuPath(*m_Window, {"File", "Export", "Input File..."});
        if (!entry || !entry->isEnabled())
            return {QStringLiteral("no enabled export entry")};
        CScriptedPromptService prompts;
        const QString path = QDir(m_Folder.path()).filePath(name);
        prompts.Answer(QStringList{path});
        entry->trigger();
        QCoreApplication::processEvents();
        EXPECT_EQ(prompts.Kinds(), (QStringList{"save", "information"}));
        return FileLines(path + QStringLiteral("_solver"));
    }

    bool Undo() const
    {
        QAction *undo = WindowAction(*m_Window, QStringLiteral("Undo"));
        if (!undo || !undo->isEnabled())
            return false;
        undo->trigger();
        QCoreApplication::processEvents();
        return true;
    }

    QTemporaryDir m_Folder;
    CSolverDataDock *m_pDock = nullptr;
};

TEST_F(FrisaSolverSchemeWindowTest, ChoicesReachTheInputFileAndUndoWalksThemBack)
{
    auto *simulation = dynamic_cast<CFrisaSimulation *>(NewSimulation("Frisa"));
    ASSERT_NE(simulation, nullptr);
    m_pDock = m_Window->findChild<CSolverDataDock *>();
    ASSERT_NE(m_pDock, nullptr);
    QAction *solver = ShownMenuPath(*m_Window, {"Simulation", "Solver..."});
    ASSERT_NE(solver, nullptr);
    solver->trigger();
    ASSERT_TRUE(WaitUntil([&] { return m_pDock->isVisible(); }));
    const QString implicitScheme = Chosen("m_pNumericalSchemeCB");
    ASSERT_EQ(Chosen("m_pMethodCB"), "Implicit");
    EXPECT_TRUE(ExportSolverLines("before").contains("-solve equationset turbulent"));

    ASSERT_TRUE(Choose("m_pEquationSetCB", "Laminar"));
    ASSERT_TRUE(Choose("m_pMethodCB", "Explicit"));
    ASSERT_TRUE(Choose("m_pNumericalSchemeCB", "RK3"));
    const QStringList lines = ExportSolverLines("case");
    EXPECT_TRUE(lines.contains("-solve equationset laminar")) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.contains("-solve scheme rk3")) << lines.join('\n').toStdString();

    // Each undo takes back one choice: the scheme, the method, the equation set.
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Chosen("m_pNumericalSchemeCB"), "EXP");
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Chosen("m_pMethodCB"), "Implicit");
    EXPECT_EQ(Chosen("m_pNumericalSchemeCB"), implicitScheme);
    EXPECT_EQ(Chosen("m_pEquationSetCB"), "Laminar");
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Chosen("m_pEquationSetCB"), "Turbulent");
    EXPECT_EQ(Chosen("m_pMethodCB"), "Implicit");
    EXPECT_EQ(Chosen("m_pNumericalSchemeCB"), implicitScheme);
    EXPECT_TRUE(m_pDock->findChild<QWidget *>("m_pTurbModelCB")->isEnabled());
    EXPECT_TRUE(ExportSolverLines("after").contains("-solve equationset turbulent"));
}
} // namespace
