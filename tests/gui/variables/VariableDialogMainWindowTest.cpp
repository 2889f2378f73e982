// The variable dialog over the running main window: a variable of the
// simulation opened from its file is created through the expression dialog,
// picked and stored in the settings.
#include "gui/mainwindow/CMainWindow.h"
#include "gui/variables/CExpressionDialog.h"
#include "gui/variables/CVariableDialog.h"

#include "core/modules/CModuleRegistry.h"
#include "core/preferences/CPreferences.h"
#include "core/simulation/CSimulationManager.h"
#include "data/variables/CVariableManager.h"
#include "data/variables/IVariable.h"
#include "support/core/CTestModule.h"
#include "support/core/ManagerReset.h"
#include "support/data/VariableBuilders.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/CTemporarySettings.h"

#include <QDataStream>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

class VariableDialogMainWindowTest : public ::testing::Test
{
protected:
    // Runs before the first fixture object exists, so the module is already registered when the
    // member m_Window is constructed.
    static void SetUpTestSuite() { RegisterModules(GetModuleRegistry(), {&CTestModule::Create}); }
    static void TearDownTestSuite() { UnregisterModules(GetModuleRegistry()); }
    void SetUp() override
    {
        ASSERT_TRUE(m_Directory.isValid());
        // A subfolder keeps the settings apart from the simulation file, which is written to the
        // same temporary directory.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_Directory.filePath("settings"));
        CPreferences::Instance().SetCustomVariables(SCustomVariableLists());
        // The module is shared by the whole suite, so its flag is set again for each test.
        Module()->m_bCanOpen = true;
    }
    void TearDown() override
    {
        // The window goes first, while the simulations and variables it shows still exist. The
        // managers are emptied after that.
        m_Window.reset();
        ResetVariableManager();
        ResetSimulationManager();
        CPreferences::Instance().SetCustomVariables(SCustomVariableLists());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    }
    static CTestModule *Module()
    {
        // The cast is valid because SetUpTestSuite registers CTestModule under this name.
        return static_cast<CTestModule *>(FindModuleByName(GetModuleRegistry(), "TestModule"));
    }
    // Returns an empty path when the file cannot be opened. On success the data is flushed when
    // the QFile is destroyed on return, so the caller can open the path at once.
    QString WriteSimulationFile()
    {
        const QString path = m_Directory.filePath("wing.morva");
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return QString();
        QDataStream stream(&file);
        // The module's name comes first, then two doubles, in the binary form of QDataStream.
        stream << QStringLiteral("TestModule") << 1.0 << 1.0;
        return path;
    }

    // The window stores its recent files and layout there.
    CTemporarySettings m_Settings;
    QTemporaryDir m_Directory;
    // Declared after m_Settings and so constructed after it, which means the window finds the
    // temporary settings already in place.
    std::unique_ptr<CMainWindow> m_Window = std::make_unique<CMainWindow>();
};

TEST_F(VariableDialogMainWindowTest, AFormulaCreatedForTheActiveSimulationIsPickedAndStored)
{
    m_Window->SlotOpenSimulation(WriteSimulationFile());
    // The new simulation is reached through the active view, as a user would see it; -1 would mean
    // that the view shows none.
    const qint64 simulation = m_Window->GetSimulationIdOfView(m_Window->GetActiveViewId());
    ASSERT_NE(simulation, -1);
    MakeField(simulation, "Pressure");
    MakeField(simulation, "Density");

    // Stands in for the user: types the name, activates Pressure, types the slash, activates
    // Density and presses OK. Activating a row inserts its name in angle brackets, which together
    // gives "<Pressure> / <Density>". The dialog is shown but not executed, so the lambda runs
    // straight through and returns the result.
    const CVariableDialog::ExpressionDialogOpener previous =
        CVariableDialog::SetExpressionDialogOpener([](CExpressionDialog &dialog) {
            dialog.show();
            auto *tree = dialog.findChild<QTreeWidget *>("m_pInputTree");
            auto *formula = dialog.findChild<QTextEdit *>("m_pExpressionT");
            QTest::keyClicks(dialog.findChild<QLineEdit *>("m_pVariableNameE"), "ratio");
            const QList<QTreeWidgetItem *> pressure = tree->findItems("Pressure", Qt::MatchExactly);
            // A missing row is skipped instead of dereferenced; the check of the formula then
            // fails, not the whole run.
            if (!pressure.isEmpty())
                emit tree->itemActivated(pressure.first(), 0);
            QTest::keyClicks(formula, " / ");
            const QList<QTreeWidgetItem *> density = tree->findItems("Density", Qt::MatchExactly);
            if (!density.isEmpty())
                emit tree->itemActivated(density.first(), 0);
            QTest::mouseClick(dialog.findChild<QPushButton *>("m_pOKB"), Qt::LeftButton);
            return dialog.result() == QDialog::Accepted;
        });

    CVariableDialog picker(m_Window.get());
    picker.SetValueKindFilter(0);
    picker.SetSimulation(simulation);
    picker.SetBrowseMode(false);
    picker.show();
    auto *tree = picker.findChild<QTreeWidget *>("m_pVariableTree");
    // Just the two fields: without constants or formulas there is no separator row yet.
    ASSERT_EQ(tree->topLevelItemCount(), 2);

    CScriptedPromptService prompts;
    prompts.Answer(0); // Vertex Variable
    QTest::mouseClick(picker.findChild<QPushButton *>("m_pCreateB"), Qt::LeftButton);
    // Restored right after the click and before the next assertion, since a failing ASSERT leaves
    // the test and would keep the static opener replaced for later ones.
    CVariableDialog::SetExpressionDialogOpener(previous);
    EXPECT_EQ(prompts.Kinds(), QStringList{"menu"});

    // The 1 is the location chosen in the menu, vertices. -1 means that no such variable exists.
    const qint64 id = CVariableManager::Instance()->FindByName(simulation, "ratio", 1);
    ASSERT_NE(id, -1);
    EXPECT_EQ(CVariableManager::Instance()->FindVariable(id)->GetFormula(false, false), "<Pressure> / <Density>");
    const QList<QTreeWidgetItem *> rows = tree->findItems("ratio", Qt::MatchExactly);
    ASSERT_EQ(rows.size(), 1);
    // Formulas sort behind the file variables and their separator, so the only formula is the last
    // row.
    EXPECT_EQ(tree->topLevelItem(tree->topLevelItemCount() - 1), rows.first());

    const QRect rect = tree->visualItemRect(rows.first());
    // The click goes to the viewport, which receives the mouse events of an item view and whose
    // coordinates visualItemRect uses.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    QTest::mouseClick(picker.findChild<QPushButton *>("m_pOKB"), Qt::LeftButton);
    EXPECT_EQ(picker.result(), QDialog::Accepted);
    EXPECT_EQ(picker.GetSelectedId(), id);

    // A QSettings object of its own reads what was really stored, not what the preferences hold in
    // memory.
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, "BRELIN", "MORVA");
    EXPECT_EQ(settings.value("variable/name").toStringList(), QStringList{"ratio"});
    EXPECT_EQ(settings.value("variable/formula").toStringList(), QStringList{"<Pressure> / <Density>"});
    // The 0 is the position of the formula in the stored lists, here the only one. Its inputs are
    // stored by name.
    EXPECT_EQ(settings.value("variable/usedvar0").toStringList(), (QStringList{"Pressure", "Density"}));
}

} // namespace
