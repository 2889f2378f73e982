// The solver dock's path fields in the real main window: a path pasted,
// typed or browsed that the settings cannot keep is refused with one box
// however often Return or Tab leaves the field while it keeps that text,
// stays marked and unstored, and keeps File > Export > Input File... back
// with a box naming the field; a valid path is one undo step and clears
// the mark, and another refused path is told again. An Undo that takes the
// marked text away tells so; a tab close finishes a typed path.
#include "support/gui/CModuleWindowFixture.h"

#include "modules/frisa/docks/solver/CSolverDataDock.h"
#include "modules/frisa/model/simulation/CFrisaSimulation.h"
#include "modules/frisa/model/simulation/CSolver.h"
#include "support/WaitUntil.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/InputExportSteps.h"
#include "support/gui/WindowGestures.h"
#include "support/modules/frisa/FrisaWindowSteps.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMap>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBox>

namespace
{
struct SPathField {
    const char *field;
    const char *key;
    const char *setting; // as the field's refusal names it
    const char *caption;
    // The chemical kinetics and the reaction preset under which the file
    // takes the field.
    const char *kinetics;
    const char *preset;
    // The length a path must stay below, 0 for none.
    int maxLength;
    // The line of the input file that carries the path "/data/db one".
    const char *written;
};

// Every file of the folder with its bytes.
QMap<QString, QByteArray> FolderFiles(const QString &folder)
{
    QMap<QString, QByteArray> files;
    for (const QString &name : QDir(folder).entryList(QDir::Files)) {
        QFile file(QDir(folder).filePath(name));
        files.insert(name, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("unreadable"));
    }
    return files;
}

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
            !MakeDockChoice(*m_pDock, {"m_pChemicalKineticsCB", GetParam().kinetics}) ||
            (GetParam().preset && !MakeDockChoice(*m_pDock, {"m_pMCGPresetCB", GetParam().preset})))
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

    // The path chosen in the dialog of the field's Browse button.
    void Browse(QLineEdit &field, const QString &path) const
    {
        QString name = field.objectName();
        name.back() = QLatin1Char('B');
        auto *button = m_pDock->findChild<QPushButton *>(name);
        ASSERT_NE(button, nullptr);
        auto *prompts = dynamic_cast<CScriptedPromptService *>(&IPromptService::Instance());
        ASSERT_NE(prompts, nullptr);
        prompts->Answer(QStringList{path});
        QTest::mouseClick(button, Qt::LeftButton);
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

TEST_P(FrisaSolverPathWindowTest, ARefusedPathIsToldOnceWhileTheFieldKeepsItAndKeepsTheExportBack)
{
    QLineEdit *field = ShowPathField();
    ASSERT_NE(field, nullptr);
    const SPathField &param = GetParam();
    const QString oneLine = QStringLiteral("must be one line without control characters");
    const QString shorter = QStringLiteral("must be shorter than %1 characters").arg(param.maxLength);
    const int steps = m_pSimulation->GetUndoCount();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString exported = folder.filePath(QStringLiteral("case"));

    enum Gesture { Pasted, Browsed };
    struct SStep {
        const char *what;
        QString text;
        Gesture gesture;
        int leaves;     // Return and Tab afterwards
        QString rule;   // of the one box the step tells; empty for a stored path
        bool limited;   // only for a field with a length limit
    };
    const SStep table[] = {
        {"a tab", QStringLiteral("/data/db\tone"), Pasted, 2, oneLine, false},
        {"a valid path", QStringLiteral("/data/db one"), Pasted, 2, QString(), false},
        {"a browsed control character", QStringLiteral("/data/db\x02two"), Browsed, 1, oneLine, false},
        {"a path too long", QStringLiteral("/data/") + QString(250, 'd'), Pasted, 2, shorter, true},
        {"another control character", QStringLiteral("/data/db\x01three"), Pasted, 3, oneLine, false},
    };
    CScriptedPromptService prompts;
    QStringList told;
    QString stored;
    int storedSteps = 0;
    for (const SStep &step : table) {
        if (step.limited && param.maxLength == 0)
            continue;
        SCOPED_TRACE(step.what);
        if (step.gesture == Pasted)
            Paste(*field, step.text);
        else
            ASSERT_NO_FATAL_FAILURE(Browse(*field, step.text));
        ASSERT_EQ(field->text(), step.text);
        for (int n = 0; n < step.leaves; ++n)
            ASSERT_TRUE(Leave(*field));
        if (step.rule.isEmpty()) {
            stored = step.text;
            ++storedSteps;
        } else {
            told.append(QStringLiteral("critical: Input Error: The %1 %2.").arg(QLatin1String(param.setting), step.rule));
        }
        QStringList shown;
        for (const CScriptedPromptService::SPrompt &prompt : prompts.Prompts()) {
            if (prompt.kind != QLatin1String("open") && prompt.kind != QLatin1String("directory"))
                shown.append(QStringLiteral("%1: %2: %3").arg(prompt.kind, prompt.title, prompt.text));
        }
        EXPECT_EQ(shown.join('\n').toStdString(), told.join('\n').toStdString());
        EXPECT_EQ(Stored(), stored);
        EXPECT_EQ(field->text(), step.text);
        EXPECT_EQ(IsMarkedRed(*field), !step.rule.isEmpty());
        EXPECT_EQ(field->toolTip(), step.rule.isEmpty() ? QString() : told.last().section(": ", 2));
        EXPECT_EQ(m_pSimulation->GetUndoCount(), steps + storedSteps);
        if (step.rule.isEmpty()) {
            // The stored path reaches the input file.
            EXPECT_TRUE(ExportInputThroughMenu(*m_Window, exported).value(0).startsWith(
                "information: Export Input File: The input file was exported successfully"));
            QStringList lines;
            for (const QByteArray &bytes : FolderFiles(folder.path()))
                lines += QString::fromUtf8(bytes).split('\n');
            EXPECT_TRUE(lines.contains(QLatin1String(param.written))) << lines.join('\n').toStdString();
        }
    }

    // The marked path keeps the export back in one box naming the field;
    // the file exported before stays as it was.
    const QMap<QString, QByteArray> before = FolderFiles(folder.path());
    ASSERT_FALSE(before.isEmpty());
    const QString fault = QStringLiteral("The field \"%1\" holds a path that %2.").arg(QLatin1String(param.caption), oneLine);
    EXPECT_EQ(ExportInputThroughMenu(*m_Window, exported).join('\n').toStdString(),
              ("no save dialog\ncritical: Export Input File: " + fault + " The input file was not written.").toStdString());
    EXPECT_EQ(FolderFiles(folder.path()), before);

    // Undo takes the valid path back and the marked text with it, which it
    // tells: the field shows the stored, empty path unmarked.
    const int boxes = prompts.Prompts().size();
    QAction *undo = WindowAction(*m_Window, QStringLiteral("Undo"));
    ASSERT_TRUE(undo && undo->isEnabled());
    undo->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(Stored(), QString());
    EXPECT_EQ(field->text(), QString());
    EXPECT_FALSE(IsMarkedRed(*field));
    ASSERT_EQ(prompts.Prompts().size(), boxes + 1);
    EXPECT_EQ(prompts.Warnings().last().toStdString(),
              QStringLiteral("Undo: %1\nThis value was not stored in the simulation '%2'.")
                  .arg(fault, m_pSimulation->GetName())
                  .toStdString());

    // A path typed and left to the tab's close, which the user then calls
    // off, is one undo step.
    const int undone = m_pSimulation->GetUndoCount();
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("/data/db four"));
    QCoreApplication::processEvents();
    EXPECT_EQ(Stored(), QString());
    {
        CScriptedPromptService refusing;
        refusing.Answer(int(QMessageBox::No));
        ASSERT_TRUE(CloseTab(m_pSimulation->GetSimulationId()));
        EXPECT_EQ(refusing.Titles(), QStringList{"Close Simulation"});
    }
    EXPECT_EQ(Stored(), QStringLiteral("/data/db four"));
    EXPECT_EQ(m_pSimulation->GetUndoCount(), undone + 1);
}

const SPathField kPathFields[] = {
    {"m_pTovanDBPathE", "Vrek.TovanDBPath", "path of the Tovan database", "Tovan DB Path", "Equillibrium", nullptr, 0,
     "-tovan read /data/db one/"},
    {"m_pCanteraDBFileE", "Vrek.CanteraDBFile", "Cantera database file", "Cantera DB File", "Equillibrium", nullptr,
     0, "-mcg cantera.db /data/db one"},
    {"m_pReactionsFileE", "Vrek.ReactionFile", "path of the reactions file", "Reactions File", "Non-Equillibrium",
     "Custom", 250, "-mcg reactions.db = /data/db one"},
};

INSTANTIATE_TEST_SUITE_P(Fields, FrisaSolverPathWindowTest, ::testing::ValuesIn(kPathFields),
                         [](const ::testing::TestParamInfo<SPathField> &info) {
                             return std::string(info.param.field + 3);
                         });
} // namespace
