// The solver dock's database paths in the real main window: a path pasted
// with a control character is refused with one box however often Return or
// Tab leaves the field while it keeps that text, stays marked and unstored; a
// valid path then is one undo step and clears the mark, and another
// refused path is told again.
#include "support/gui/CModuleWindowFixture.h"

#include "modules/frisa/docks/solver/CSolverDataDock.h"
#include "modules/frisa/model/simulation/CFrisaSimulation.h"
#include "modules/frisa/model/simulation/CSolver.h"
#include "support/WaitUntil.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/WindowGestures.h"
#include "support/modules/frisa/FrisaWindowSteps.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolBox>

namespace
{
struct SPathField {
    const char *field;
    const char *key;
    const char *setting;
};

class FrisaSolverPathWindowTest : public CModuleWindowFixture, public ::testing::WithParamInterface<SPathField>
{
protected:
    // "Simulation" > "Solver..." on a new Frisa simulation of a gas of
    // several components in equilibrium, with the field's page open.
    QLineEdit *ShowPathField()
    {
        m_pSimulation = dynamic_cast<CFrisaSimulation *>(NewSimulation("Frisa"));
        m_pDock = m_Window->findChild<CSolverDataDock *>();
        QAction *solver = ShownMenuPath(*m_Window, {"Simulation", "Solver..."});
        if (!m_pSimulation || !m_pDock || !solver)
            return nullptr;
        solver->trigger();
        m_Window->activateWindow();
        QApplication::setActiveWindow(m_Window.get());
        if (!WaitUntil([&] { return m_pDock->isVisible(); }) ||
            !MakeDockChoice(*m_pDock, {"m_pPhysicalModelCB", "MCG"}) ||
            !MakeDockChoice(*m_pDock, {"m_pChemicalKineticsCB", "Equillibrium"}))
            return nullptr;
        auto *field = m_pDock->findChild<QLineEdit *>(QLatin1String(GetParam().field));
        auto *pages = m_pDock->findChild<QToolBox *>("m_pToolBox");
        if (!field || !pages)
            return nullptr;
        for (int n = 0; n < pages->count(); ++n) {
            if (pages->widget(n)->isAncestorOf(field))
                OpenToolBoxPage(*m_pDock, pages->itemText(n));
        }
        return field->isVisible() && field->isEnabled() ? field : nullptr;
    }

    QString Stored() const
    {
        return m_pSimulation->GetSolver().GetString(QLatin1String(GetParam().key), QString());
    }

    // The text pasted over the field's, as a user pastes a copied path.
    static void Paste(QLineEdit &field, const QString &text)
    {
        QApplication::clipboard()->setText(text);
        field.setFocus();
        field.selectAll();
        QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
        QCoreApplication::processEvents();
    }

    // Return in the field, then Tab out of it, the focus given to it first
    // when it lacks it.
    static bool Leave(QLineEdit &field)
    {
        field.setFocus();
        QCoreApplication::processEvents();
        const bool entered = field.hasFocus();
        QTest::keyClick(&field, Qt::Key_Return);
        QTest::keyClick(&field, Qt::Key_Tab);
        QCoreApplication::processEvents();
        return entered && !field.hasFocus();
    }

    CFrisaSimulation *m_pSimulation = nullptr;
    CSolverDataDock *m_pDock = nullptr;
};

TEST_P(FrisaSolverPathWindowTest, ARefusedPathIsToldOnceWhileTheFieldKeepsIt)
{
    QLineEdit *field = ShowPathField();
    ASSERT_NE(field, nullptr);
    const QString fault =
        QStringLiteral("The %1 must be one line without control characters.").arg(QLatin1String(GetParam().setting));
    const int steps = m_pSimulation->GetUndoCount();

    struct SStep {
        const char *what;
        QString text;
        int leaves;
        int boxes;      // told in all so far
        bool stored;
        int undoSteps;  // beyond those before
    };
    const SStep table[] = {
        {"a tab", QStringLiteral("/data/db\tone"), 2, 1, false, 0},
        {"a valid path", QStringLiteral("/data/db one"), 2, 1, true, 1},
        {"another control character", QStringLiteral("/data/db\x01two"), 3, 2, false, 1},
    };
    CScriptedPromptService prompts;
    QString stored;
    for (const SStep &step : table) {
        SCOPED_TRACE(step.what);
        Paste(*field, step.text);
        ASSERT_EQ(field->text(), step.text);
        for (int n = 0; n < step.leaves; ++n)
            ASSERT_TRUE(Leave(*field));
        if (step.stored)
            stored = step.text;
        EXPECT_EQ(prompts.Kinds().join(' ').toStdString(),
                  QVector<QString>(step.boxes, QStringLiteral("critical")).toList().join(' ').toStdString());
        for (const CScriptedPromptService::SPrompt &prompt : prompts.Prompts()) {
            EXPECT_EQ(prompt.title, "Input Error");
            EXPECT_EQ(prompt.text, fault);
        }
        EXPECT_EQ(Stored(), stored);
        EXPECT_EQ(field->text(), step.text);
        EXPECT_EQ(IsMarkedRed(*field), !step.stored);
        EXPECT_EQ(m_pSimulation->GetUndoCount(), steps + step.undoSteps);
    }

    // Undo takes the valid path back: the field shows the stored, empty path unmarked.
    QAction *undo = WindowAction(*m_Window, QStringLiteral("Undo"));
    ASSERT_TRUE(undo && undo->isEnabled());
    undo->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(Stored(), QString());
    EXPECT_EQ(field->text(), QString());
    EXPECT_FALSE(IsMarkedRed(*field));
    EXPECT_EQ(prompts.Prompts().size(), 2);
}

const SPathField kPathFields[] = {
    {"m_pTovanDBPathE", "Vrek.TovanDBPath", "path of the Tovan database"},
    {"m_pCanteraDBFileE", "Vrek.CanteraDBFile", "Cantera database file"},
};

INSTANTIATE_TEST_SUITE_P(Fields, FrisaSolverPathWindowTest, ::testing::ValuesIn(kPathFields),
                         [](const ::testing::TestParamInfo<SPathField> &info) {
                             return std::string(info.param.field + 3);
                         });
} // namespace
