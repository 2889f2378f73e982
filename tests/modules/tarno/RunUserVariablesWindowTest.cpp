// A variable the user makes on analysed results in the real main window,
// written in the expression editor of the Variables dialog and shown on
// everything, travels with the saved simulation. A Kelvo simulation of a
// CGNS source reads its data again on open: the dialog lists the variable
// and the same faces are coloured by it. A Tarno run opens without its
// results: the variable is named as one that could not be made again.
// Coloured by a variable of the data or by one the user made, every
// selectable of an opened Kelvo simulation, the blocks and structural points
// as well as the boundary faces, shows what it showed when it was saved.
// A chain of 40 variables, each made on the next, comes back whole through
// "Save As...", "Open...", "Save" and "Open..." again; twelve variables a
// reopened Tarno run cannot make again are named in a warning of the first
// ten and the count of the rest.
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
#include "support/gui/CShownMessageBoxes.h"
#include "support/gui/TModalDialogDriver.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMultiMap>
#include <QPushButton>
#include <QRegularExpression>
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

class CUserVariableWindowFixture : public CAnalysedRunWindowFixture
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

    // Scalar ... > Create > Vertex Variable with the formula typed (or
    // pasted) in the expression editor, then the dialog closed; the rows it
    // listed then.
    QStringList MakeVertexVariable(CScriptedPromptService &prompts, const QString &formula,
                                   const QString &name = kName, bool paste = false)
    {
        const CVariableDialog::ExpressionDialogOpener previous =
            CVariableDialog::SetExpressionDialogOpener([&formula, &name, paste](CExpressionDialog &dialog) {
                dialog.show();
                QTest::keyClicks(dialog.findChild<QLineEdit *>("m_pVariableNameE"), name);
                auto *expression = dialog.findChild<QTextEdit *>("m_pExpressionT");
                if (paste) {
                    QApplication::clipboard()->setText(formula);
                    expression->setFocus();
                    QTest::keyClick(expression, Qt::Key_V, Qt::ControlModifier);
                } else {
                    QTest::keyClicks(expression, formula);
                }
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

    // Each selectable of the simulation in the view, by its mask and
    // status text: its scalar variable's name, its display type and
    // whether it is coloured by geometry.
    QMultiMap<QString, QString> ShownDisplays(qint64 simulationId) const
    {
        QMultiMap<QString, QString> shown;
        for (ISelectable *selectable : CSelectableManager::Instance()->GetSelectableList(m_nViewId, simulationId)) {
            const auto *own = dynamic_cast<const CSelectable *>(selectable);
            if (!own)
                continue;
            const IVariable *variable = CVariableManager::Instance()->FindVariable(own->GetScalarVariable());
            shown.insert(QStringLiteral("%1 %2").arg(own->GetMask()).arg(own->GetStatusbarString()),
                              QStringLiteral("%1, type %2%3")
                                  .arg(variable ? variable->GetName() : QStringLiteral("none"))
                                  .arg(own->GetDisplayType())
                                  .arg(own->GetGeometricColor() ? ", geometric" : ""));
        }
        return shown;
    }

    QString SavedPath() const { return m_Dir.Path("case"); }

    // "Save As..." to "case" in the test's folder, then the tab closed;
    // false (with a failure) when the simulation is still there.
    bool SaveAndClose(CScriptedPromptService &prompts, qint64 id)
    {
        const QString saved = SavedPath();
        prompts.Answer(QStringList{saved});
        QAction *saveAs = ShownMenuAction("Save As...");
        EXPECT_NE(saveAs, nullptr);
        if (!saveAs)
            return false;
        saveAs->trigger();
        QCoreApplication::processEvents();
        EXPECT_TRUE(QFileInfo::exists(saved + ".morva")) << prompts.Titles().join(", ").toStdString();
        return CloseSaved(id);
    }

    // The tab closed, "Close" for the display file and Yes for what is not
    // saved; false (with a failure) when the simulation is still there.
    bool CloseSaved(qint64 id)
    {
        CScriptedPromptService closing;
        closing.AnswerYesWithoutDisplayFile();
        EXPECT_TRUE(CloseTab(id));
        if (CSimulationManager::Instance()->FindSimulation(id)) {
            ADD_FAILURE() << "the closed simulation is still there";
            return false;
        }
        return true;
    }

    // "Save" of the opened simulation, then the tab closed; false (with a
    // failure) when the simulation is still there.
    bool SaveInPlaceAndClose(qint64 id)
    {
        CScriptedPromptService saving;
        QAction *save = ShownMenuAction("Save");
        EXPECT_NE(save, nullptr);
        if (!save)
            return false;
        save->trigger();
        QCoreApplication::processEvents();
        EXPECT_TRUE(saving.Kinds().filter("warning").isEmpty()) << saving.Titles().join(", ").toStdString();
        return CloseSaved(id);
    }

    // The saved file opened through "Open..." with its display file
    // skipped; the opened simulation, else null (with a failure).
    ISimulation *OpenSaved(CScriptedPromptService &opening)
    {
        opening.SetOnPrompt([&opening](const CScriptedPromptService::SPrompt &prompt) {
            if (prompt.title == "Select Display File")
                opening.Answer(QVariant()); // "Skip"
        });
        ISimulation *opened = OpenThroughMenu(opening, SavedPath() + ".morva");
        EXPECT_NE(opened, nullptr) << opening.Titles().join(", ").toStdString();
        return opened;
    }
};

class RunUserVariablesWindowTest : public CUserVariableWindowFixture, public ::testing::WithParamInterface<SCase>
{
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

    ASSERT_TRUE(SaveAndClose(prompts, id));
    ASSERT_EQ(CVariableManager::Instance()->FindByName(id, kName, 1), -1);
    CScriptedPromptService opening;
    ISimulation *opened = OpenSaved(opening);
    ASSERT_NE(opened, nullptr);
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

struct SColouring
{
    const char *name;
    // The variable everything is coloured by; made by the user as twice
    // "Density" when it is not in the data.
    const char *variable;
    bool made;
};

class SavedDisplayWindowTest : public CUserVariableWindowFixture, public ::testing::WithParamInterface<SColouring>
{
};

TEST_P(SavedDisplayWindowTest, EverySelectableShowsItsSavedVariableAgain)
{
    ASSERT_TRUE(WriteRun(KelvoCase()));
    CScriptedPromptService prompts;
    ISimulation *analysed = AnalyzeRun(KelvoCase(), prompts);
    ASSERT_NE(analysed, nullptr) << prompts.Titles().join(", ").toStdString();
    const qint64 id = analysed->GetSimulationId();
    const QString variable = GetParam().variable;
    if (GetParam().made) {
        EXPECT_TRUE(MakeVertexVariable(prompts, "2*<Density>").contains(variable));
    }
    ASSERT_NE(CVariableManager::Instance()->FindByName(id, variable, 1), -1);
    ASSERT_NO_FATAL_FAILURE(ColourEverythingBy(variable));
    const QMultiMap<QString, QString> shown = ShownDisplays(id);
    // Blocks (1), their faces (2) and structural points (256), each
    // coloured by the variable.
    for (const qint64 mask : {qint64(1), CUnsBlock::kBCMask, qint64(256)}) {
        const QStringList kind = shown.keys().filter(QRegularExpression(QStringLiteral("^%1 ").arg(mask)));
        EXPECT_FALSE(kind.isEmpty()) << mask;
        for (const QString &key : kind)
            EXPECT_TRUE(shown.value(key).startsWith(variable + ",")) << key.toStdString();
    }

    ASSERT_TRUE(SaveAndClose(prompts, id));
    CScriptedPromptService opening;
    ISimulation *opened = OpenSaved(opening);
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(opening.Kinds().filter("warning").isEmpty()) << opening.Titles().join(", ").toStdString();
    const QMultiMap<QString, QString> reopened = ShownDisplays(opened->GetSimulationId());
    EXPECT_EQ(QStringList(reopened.keys()).join(", ").toStdString(), QStringList(shown.keys()).join(", ").toStdString());
    for (const QString &key : shown.uniqueKeys()) {
        EXPECT_EQ(QStringList(reopened.values(key)).join("; ").toStdString(),
                  QStringList(shown.values(key)).join("; ").toStdString())
            << key.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Colourings, SavedDisplayWindowTest,
                         ::testing::Values(SColouring{"DataVariable", "Density", false},
                                           SColouring{"UserVariable", "twice", true}),
                         [](const ::testing::TestParamInfo<SColouring> &info) { return info.param.name; });

class UserVariableChainWindowTest : public CUserVariableWindowFixture
{
protected:
    // Each of "v0" to "v39" with its formula and how many variables it
    // depends on, as the registry holds them in the simulation.
    static QStringList Chain(qint64 simulationId)
    {
        QStringList chain;
        for (int n = 0; n < kChain; ++n) {
            const qint64 id = CVariableManager::Instance()->FindByName(simulationId, QStringLiteral("v%1").arg(n), 1);
            const IVariable *variable = CVariableManager::Instance()->FindVariable(id);
            chain.append(variable ? QStringLiteral("v%1 = %2 over %3")
                                        .arg(n)
                                        .arg(variable->GetFormula(false, false))
                                        .arg(variable->GetDependencyIds(true).size())
                                  : QStringLiteral("v%1 missing").arg(n));
        }
        return chain;
    }

    static constexpr int kChain = 40;
};

TEST_F(UserVariableChainWindowTest, AChainOfVariablesMadeOneOnTheNextComesBackWhole)
{
    ASSERT_TRUE(WriteRun(KelvoCase()));
    CScriptedPromptService prompts;
    ISimulation *analysed = AnalyzeRun(KelvoCase(), prompts);
    ASSERT_NE(analysed, nullptr) << prompts.Titles().join(", ").toStdString();
    qint64 id = analysed->GetSimulationId();
    // v39 = <Density>+1 first, then each on the one made before it.
    for (int n = kChain - 1; n >= 0; --n) {
        const QString used = n + 1 < kChain ? QStringLiteral("v%1").arg(n + 1) : QStringLiteral("Density");
        MakeVertexVariable(prompts, QStringLiteral("<%1>+1").arg(used), QStringLiteral("v%1").arg(n));
    }
    QStringList expected;
    for (int n = 0; n < kChain; ++n)
        expected.append(QStringLiteral("v%1 = <%2>+1 over %3")
                            .arg(n)
                            .arg(n + 1 < kChain ? QStringLiteral("v%1").arg(n + 1) : QStringLiteral("Density"))
                            .arg(kChain - n));
    ASSERT_EQ(Chain(id).join("\n").toStdString(), expected.join("\n").toStdString());

    ASSERT_TRUE(SaveAndClose(prompts, id));
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "saved as" : "saved in place");
        CScriptedPromptService opening;
        ISimulation *opened = OpenSaved(opening);
        ASSERT_NE(opened, nullptr);
        EXPECT_TRUE(opening.Kinds().filter("warning").isEmpty()) << opening.Titles().join(", ").toStdString();
        id = opened->GetSimulationId();
        EXPECT_EQ(Chain(id).join("\n").toStdString(), expected.join("\n").toStdString());
        EXPECT_TRUE(ListedVariables().contains("v0"));
        ASSERT_TRUE(SaveInPlaceAndClose(id));
    }
}
TEST_F(UserVariableChainWindowTest, AWarningOfManyVariablesNamesTheFirstTenAndCountsTheRest)
{
    ASSERT_TRUE(WriteRun(TarnoRun()));
    CScriptedPromptService prompts;
    ISimulation *analysed = AnalyzeRun(TarnoRun(), prompts);
    ASSERT_NE(analysed, nullptr) << prompts.Titles().join(", ").toStdString();
    QStringList named;
    for (int n = 0; n < 12; ++n) {
        MakeVertexVariable(prompts, QStringLiteral("<T>+%1").arg(n), QStringLiteral("t%1").arg(n));
        named.append(QStringLiteral("t%1 (<T>+%1)").arg(n));
    }
    ASSERT_TRUE(SaveAndClose(prompts, analysed->GetSimulationId()));
    CScriptedPromptService opening;
    ISimulation *opened = OpenSaved(opening);
    ASSERT_NE(opened, nullptr);
    const auto warning = std::find_if(opening.Prompts().begin(), opening.Prompts().end(),
                                      [](const auto &prompt) { return prompt.title == "Variables"; });
    ASSERT_NE(warning, opening.Prompts().end()) << opening.Titles().join(", ").toStdString();
    EXPECT_EQ(warning->text.toStdString(),
              QString("These variables of %1 could not be made again, as a variable their formula uses is not in "
                      "the data set or the name is taken:\n%2\n\u2026 and 2 more")
                  .arg(opened->GetName(), QStringList(named.mid(0, 10)).join("\n"))
                  .toStdString());
}

class LongFormulaWindowTest : public CUserVariableWindowFixture
{
};

// A formula of 10^5 characters that a reopened run cannot make again is
// named in the Variables warning: the box stays within the screen, shows
// the start of the line and holds the whole text in its details.
TEST_F(LongFormulaWindowTest, TheVariablesWarningOfALongFormulaStaysWithinTheScreen)
{
    ASSERT_TRUE(WriteRun(TarnoRun()));
    CScriptedPromptService prompts;
    ISimulation *analysed = AnalyzeRun(TarnoRun(), prompts);
    ASSERT_NE(analysed, nullptr) << prompts.Titles().join(", ").toStdString();
    const QString formula = "2*<T>+0." + QString(100000, '0');
    EXPECT_TRUE(MakeVertexVariable(prompts, formula, kName, true).contains(kName));
    ASSERT_NE(CVariableManager::Instance()->FindByName(analysed->GetSimulationId(), kName, 1), -1)
        << prompts.Titles().join(", ").toStdString();
    ASSERT_TRUE(SaveAndClose(prompts, analysed->GetSimulationId()));

    CShownMessageBoxes opening;
    ISimulation *opened = OpenSaved(opening);
    ASSERT_NE(opened, nullptr);
    const auto warning = std::find_if(opening.Boxes().begin(), opening.Boxes().end(),
                                      [](const auto &box) { return box.title == "Variables"; });
    ASSERT_NE(warning, opening.Boxes().end()) << opening.Boxes().size();
    const QString text = QString("These variables of %1 could not be made again, as a variable their formula uses is "
                                 "not in the data set or the name is taken:\n%2 (%3)")
                             .arg(opened->GetName(), kName, formula);
    EXPECT_LE(warning->size.width(), warning->screen.width());
    EXPECT_LE(warning->size.height(), warning->screen.height());
    EXPECT_EQ(warning->format, Qt::PlainText);
    EXPECT_TRUE(warning->shown.startsWith(text.left(200))) << warning->shown.left(300).toStdString();
    EXPECT_TRUE(warning->details == text) << warning->details.left(300).toStdString();
}
} // namespace
