// A variable the user makes on analysed results in the real main window,
// written in the expression editor of the Variables dialog and shown on
// everything, travels with the saved simulation. A Kelvo simulation of a
// CGNS source reads its data again on open: the dialog lists the variable
// and the same faces are coloured by it. A Tarno run opens without its
// results: the variable is named as one that could not be made again.
#include "support/gui/CAnalysedRunWindowFixture.h"

#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "data/variables/CVariableManager.h"
#include "data/variables/IVariable.h"
#include "gui/commands/CVariableCommands.h"
#include "gui/variables/CExpressionDialog.h"
#include "gui/variables/CVariableDialog.h"
#include "modules/kelvo/shared/model/CUnsBlock.h"
#include "selection/CSelectableManager.h"
#include "selection/selectables/CSelectable.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/TModalDialogDriver.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>

#include <algorithm>

namespace
{
const QString kName = QStringLiteral("twice");

struct SCase
{
    const SAnalysedRun &(*run)();
    // The variable of the run's data the formula doubles.
    const char *field;
    // Whether the opened simulation has that data.
    bool dataOnOpen;
};

class RunUserVariablesWindowTest : public CAnalysedRunWindowFixture, public ::testing::WithParamInterface<SCase>
{
protected:
    // The serials of the simulation's boundary faces in the view coloured
    // by the variable.
    QVector<qint64> ColouredBy(qint64 simulationId, qint64 variableId) const
    {
        QVector<qint64> serials;
        for (ISelectable *selectable : CSelectableManager::Instance()->GetSelectableList(m_nViewId, simulationId)) {
            const auto *own = dynamic_cast<const CSelectable *>(selectable);
            if (own && own->GetMask() == CUnsBlock::kBCMask && own->GetScalarVariable() == variableId)
                serials.append(selectable->GetSerial());
        }
        return serials;
    }

    // Scalar ... > Create > Vertex Variable with the formula typed in the
    // expression editor, then the dialog closed; the rows it listed then.
    QStringList MakeVertexVariable(CScriptedPromptService &prompts, const QString &formula)
    {
        const CVariableDialog::ExpressionDialogOpener previous =
            CVariableDialog::SetExpressionDialogOpener([&formula](CExpressionDialog &dialog) {
                dialog.show();
                QTest::keyClicks(dialog.findChild<QLineEdit *>("m_pVariableNameE"), kName);
                QTest::keyClicks(dialog.findChild<QTextEdit *>("m_pExpressionT"), formula);
                QTest::mouseClick(dialog.findChild<QPushButton *>("m_pOKB"), Qt::LeftButton);
                return dialog.result() == QDialog::Accepted;
            });
        QStringList rows;
        TModalDialogDriver<CVariableDialog> driver([&](CVariableDialog *dialog) {
            prompts.Answer(0); // Vertex Variable
            QTest::mouseClick(dialog->findChild<QPushButton *>("m_pCreateB"), Qt::LeftButton);
            rows = Rows(*dialog);
            QTest::mouseClick(dialog->findChild<QPushButton *>("m_pCloseB"), Qt::LeftButton);
        });
        m_Window->GetVariableCommands()->Widgets().browseScalar->trigger();
        EXPECT_TRUE(driver.Driven());
        CVariableDialog::SetExpressionDialogOpener(previous);
        return rows;
    }

    // The rows the Variables dialog lists, read as it opens.
    QStringList ListedVariables()
    {
        QStringList rows;
        TModalDialogDriver<CVariableDialog> driver([&](CVariableDialog *dialog) {
            rows = Rows(*dialog);
            QTest::mouseClick(dialog->findChild<QPushButton *>("m_pCloseB"), Qt::LeftButton);
        });
        m_Window->GetVariableCommands()->Widgets().browseScalar->trigger();
        EXPECT_TRUE(driver.Driven());
        return rows;
    }

    static QStringList Rows(CVariableDialog &dialog)
    {
        QStringList rows;
        auto *tree = dialog.findChild<QTreeWidget *>("m_pVariableTree");
        for (QTreeWidgetItemIterator row(tree); *row; ++row)
            rows.append((*row)->text(0));
        return rows;
    }

};

TEST_P(RunUserVariablesWindowTest, AVariableMadeOnTheRunComesBackWithTheSavedSimulation)
{
    const SAnalysedRun &run = GetParam().run();
    ASSERT_TRUE(WriteRun(run));
    CScriptedPromptService prompts;
    ISimulation *analysed = AnalyzeRun(run, prompts);
    ASSERT_NE(analysed, nullptr) << prompts.Titles().join(", ").toStdString();
    const qint64 id = analysed->GetSimulationId();
    const QString field = GetParam().field;
    ASSERT_NE(CVariableManager::Instance()->FindByName(id, field, 1), -1);

    const QString formula = QStringLiteral("2*<%1>").arg(field);
    EXPECT_TRUE(MakeVertexVariable(prompts, formula).contains(kName));
    const qint64 made = CVariableManager::Instance()->FindByName(id, kName, 1);
    ASSERT_NE(made, -1) << prompts.Titles().join(", ").toStdString();
    ASSERT_NO_FATAL_FAILURE(ColourEverythingBy(kName));
    const QVector<qint64> coloured = ColouredBy(id, made);
    ASSERT_FALSE(coloured.isEmpty());

    const QString saved = m_Dir.Path("case");
    prompts.Answer(QStringList{saved});
    QAction *saveAs = ShownMenuAction("Save As...");
    ASSERT_NE(saveAs, nullptr);
    saveAs->trigger();
    QCoreApplication::processEvents();
    ASSERT_TRUE(QFileInfo::exists(saved + ".morva")) << prompts.Titles().join(", ").toStdString();
    {
        CScriptedPromptService closing;
        closing.SetOnPrompt([&closing](const CScriptedPromptService::SPrompt &prompt) {
            const bool display = prompt.text.contains("display file with a different name");
            closing.Answer(display ? QVariant(1) : QVariant(int(QMessageBox::Yes))); // "Close", not saved: Yes
        });
        ASSERT_TRUE(CloseTab(id));
        ASSERT_EQ(CSimulationManager::Instance()->FindSimulation(id), nullptr);
    }
    ASSERT_EQ(CVariableManager::Instance()->FindByName(id, kName, 1), -1);

    CScriptedPromptService opening;
    opening.SetOnPrompt([&opening](const CScriptedPromptService::SPrompt &prompt) {
        if (prompt.title == "Select Display File")
            opening.Answer(QVariant()); // "Skip"
    });
    ISimulation *opened = OpenThroughMenu(opening, saved + ".morva");
    ASSERT_NE(opened, nullptr) << opening.Titles().join(", ").toStdString();
    const qint64 reopenedId = opened->GetSimulationId();
    const qint64 reopened = CVariableManager::Instance()->FindByName(reopenedId, kName, 1);
    const auto warning = std::find_if(opening.Prompts().begin(), opening.Prompts().end(),
                                      [](const auto &prompt) { return prompt.title == "Variables"; });
    if (!GetParam().dataOnOpen) {
        ASSERT_NE(warning, opening.Prompts().end()) << opening.Titles().join(", ").toStdString();
        EXPECT_EQ(warning->text.toStdString(),
                  QString("These variables of %1 could not be made again, as a variable their formula uses is not in "
                          "the data set or the name is taken:\n%2 (%3)")
                      .arg(opened->GetName(), kName, formula)
                      .toStdString());
        EXPECT_EQ(reopened, -1);
        return;
    }
    EXPECT_EQ(warning, opening.Prompts().end()) << warning->text.toStdString();
    ASSERT_NE(reopened, -1) << opening.Titles().join(", ").toStdString();
    EXPECT_EQ(CVariableManager::Instance()->FindVariable(reopened)->GetFormula(false, false), formula);
    EXPECT_TRUE(ListedVariables().contains(kName));
    EXPECT_EQ(ColouredBy(reopenedId, reopened).size(), coloured.size());
}

std::string CaseName(const ::testing::TestParamInfo<SCase> &info)
{
    return std::string(info.param.run().module) + (info.param.dataOnOpen ? "Source" : "Run");
}

INSTANTIATE_TEST_SUITE_P(Runs, RunUserVariablesWindowTest,
                         ::testing::Values(SCase{KelvoCase, "Density", true}, SCase{TarnoRun, "T", false}),
                         CaseName);
} // namespace
