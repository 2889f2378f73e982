// The restart files of every module's simulation in the real main window:
// File > Import > Restart > Complete of a file holding a simulation it
// cannot bring back (a Kelvo, Tarno or CGNS Unstructured one, which no
// restart reopens, or one never saved) says which simulations did not come
// back and why, instead of rebuilding the panes without them in silence or
// with the bare "Failed to open the selected file" of an empty path; a
// simulation restart's Data and Display import names the reason beside its
// own message. Saved Frisa and PLOT3D cases come back without a word.
#include "support/gui/CModuleWindowFixture.h"

#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/OpenPlot3DCase.h"
#include "support/gui/PaneSplitGestures.h"
#include "support/gui/WindowGestures.h"
#include "support/io/CCgnsWriter.h"
#include "support/io/CUnstructuredCgnsWriter.h"
#include "support/view/CPlot3DWindowScene.h"
#include "view/panes/COglViewer.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QTemporaryDir>

#include <ostream>

namespace
{
// How the case is made: "New Simulation..." of the module, or "Analyze..."
// of a data set written by the test.
enum class EMade { New, Plot3D, StructuredCgns, UnstructuredCgns };

struct SRestartCase {
    const char *label;
    EMade made;
    const char *module; // the module's name, as the messages give it
    bool saved;         // "Save As..." to case.morva first
    // What the messages tell after the simulation's name ("%1" the saved
    // file); empty when the simulation comes back.
    const char *refusal;
};

constexpr const char *kNeverSaved =
    "it was never saved, and a restart file reopens simulations from their saved files";

const SRestartCase kCases[] = {
    {"NewKelvo", EMade::New, "Kelvo", false,
     "a restart file does not reopen Kelvo simulations, and it was never saved"},
    {"SavedKelvo", EMade::New, "Kelvo", true,
     "a restart file does not reopen Kelvo simulations; File > Open... opens its simulation file %1"},
    {"NewTarno", EMade::New, "Tarno", false,
     "a restart file does not reopen Tarno simulations, and it was never saved"},
    {"SavedTarno", EMade::New, "Tarno", true,
     "a restart file does not reopen Tarno simulations; File > Open... opens its simulation file %1"},
    {"NewFrisa", EMade::New, "Frisa", false, kNeverSaved},
    {"SavedFrisa", EMade::New, "Frisa", true, ""},
    {"AnalysedPlot3D", EMade::Plot3D, "PLOT3D", false, kNeverSaved},
    {"SavedPlot3D", EMade::Plot3D, "PLOT3D", true, ""},
    {"AnalysedStructuredCgns", EMade::StructuredCgns, "CGNS Structured", false, kNeverSaved},
    {"AnalysedUnstructuredCgns", EMade::UnstructuredCgns, "CGNS Unstructured", false,
     "a restart file does not reopen CGNS Unstructured simulations, and it was never saved"},
};

void PrintTo(const SRestartCase &c, std::ostream *os)
{
    *os << c.label;
}

class CompleteRestartModulesWindowTest : public CModuleWindowFixture
{
protected:
    QString Path(const QString &name) const { return QDir(m_Root.path()).filePath(name); }

    // The case of the row in the active pane, or null.
    ISimulation *Make(EMade made, const QString &module)
    {
        if (made == EMade::New)
            return NewSimulation(module);
        if (made == EMade::Plot3D) {
            CPlot3DWindowScene scene;
            if (!scene.WriteStretchedBlock(m_Root.path()) || !OpenPlot3DCase(*m_Window, scene.grid, scene.q))
                return nullptr;
            return ActiveSimulation();
        }
        // A structured file, or a layout folder of one unstructured partition.
        using Uns = CUnstructuredCgnsWriter;
        const QString folder = Path("cgns");
        QFile layout(folder + "/flow-t10.fvlayout");
        const bool written =
            QDir().mkpath(folder) &&
            (made == EMade::StructuredCgns
                 ? CCgnsWriter::Write(folder + "/blocks.cgns", {CCgnsWriter::MakeBase({CCgnsWriter::Lattice({4, 3, 2})})})
                 : Uns::Write(folder + "/part-t10.cgns", Uns::WithField(Uns::FlowZone("wing", {"Wall"}), "Pressure", 2)) &&
                       layout.open(QIODevice::WriteOnly) && layout.write("part-t10.cgns\n") > 0);
        layout.close();
        QAction *entry = written ? FindToolButtonEntry(*m_Window, "Analyze...", "CGNS") : nullptr;
        if (!entry)
            return nullptr;
        CScriptedPromptService prompts;
        prompts.Answer(QStringList{folder});
        entry->trigger();
        QCoreApplication::processEvents();
        return ActiveSimulation();
    }
    // "Save As..." of the active simulation to the name in the test's folder.
    bool SaveAs(const QString &name)
    {
        CScriptedPromptService prompts;
        prompts.Answer(QStringList{Path(name)});
        QAction *saveAs = ShownMenuAction("Save As...");
        if (!saveAs)
            return false;
        saveAs->trigger();
        QCoreApplication::processEvents();
        return QFileInfo::exists(Path(name + ".morva"));
    }
    // The restart command at the end of the menu path, its file dialog
    // answered with the file; what it asked.
    static QVector<CScriptedPromptService::SPrompt> Choose(CMainWindow &window, const QStringList &menuPath,
                                                           const QString &file)
    {
        CScriptedPromptService prompts;
        prompts.Answer(QStringList{file});
        EXPECT_TRUE(ChooseShownMenuPath(window, menuPath)) << menuPath.join(" > ").toStdString();
        return prompts.Prompts();
    }
    // "Complete (Data and Display)" of the file, each simulation closed
    // without its display file once the loss of unsaved data is agreed to;
    // the prompts after the file dialog.
    QVector<CScriptedPromptService::SPrompt> ImportComplete(const QString &path)
    {
        CScriptedPromptService prompts;
        prompts.Answer(QStringList{path});
        prompts.SetOnPrompt([&prompts](const CScriptedPromptService::SPrompt &prompt) {
            if (prompt.kind != "open")
                prompts.Answer(prompt.text.contains("display file with a different name") ? QVariant(1)
                                                                                          : QVariant(int(QMessageBox::Yes)));
        });
        EXPECT_TRUE(ChooseShownMenuPath(*m_Window, {"File", "Import", "Restart", "Complete (Data and Display)"}));
        QCoreApplication::processEvents();
        m_nViewId = m_Window->GetActiveViewId();
        return prompts.Prompts().mid(1);
    }
    static QString ImportWarning(const QString &path, const QStringList &lines)
    {
        return QString("These simulations of the complete restart file %1 did not come back, and the panes were "
                       "rebuilt without them:\n%2")
            .arg(path, lines.join('\n'));
    }
    static QStringList Boxes(const QVector<CScriptedPromptService::SPrompt> &prompts)
    {
        QStringList boxes;
        for (const CScriptedPromptService::SPrompt &prompt : prompts) {
            if (prompt.title != "Close Simulation")
                boxes.append(QString("%1 %2: %3").arg(prompt.kind, prompt.title, prompt.text));
        }
        return boxes;
    }

    QTemporaryDir m_Root;
};

class CompleteRestartCaseWindowTest : public CompleteRestartModulesWindowTest,
                                      public ::testing::WithParamInterface<SRestartCase>
{
};
} // namespace

TEST_P(CompleteRestartCaseWindowTest, ACaseNoRestartBringsBackIsNamedWithItsReasonWhenRead)
{
    const SRestartCase &c = GetParam();
    ISimulation *simulation = Make(c.made, c.module);
    ASSERT_NE(simulation, nullptr);
    if (c.saved) {
        ASSERT_TRUE(SaveAs("case"));
    }
    const QString savedPath = simulation->GetFilePath();
    const QString name = simulation->GetName();
    const QString refusal = c.saved && *c.refusal ? QString(c.refusal).arg(savedPath) : QString(c.refusal);
    const QString complete = Path("all.crst");
    const QString single = Path("one.srst");
    EXPECT_TRUE(Choose(*m_Window, {"File", "Export", "Restart", "Simulation"}, single).size() == 1);

    // The export writes the file without a question.
    EXPECT_EQ(Choose(*m_Window, {"File", "Export", "Restart", "Complete"}, Path("all")).size(), 1);
    ASSERT_TRUE(QFileInfo::exists(complete));

    const QStringList boxes = Boxes(ImportComplete(complete));
    ISimulation *back = ActiveSimulation();
    if (refusal.isEmpty()) {
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->GetFilePath(), savedPath);
        return;
    }
    // The case goes by the name its tab showed.
    const QString line = QString("'%1': %2").arg(name, refusal);
    EXPECT_EQ(boxes.join("\n--\n").toStdString(),
              ("warning Complete Restart File: " + ImportWarning(complete, {line})).toStdString());
    EXPECT_EQ(back, nullptr);
    EXPECT_TRUE(CSimulationManager::Instance()->GetSimulationIds().isEmpty());

    // The simulation restart's own message, and no box of an open tried: a
    // simulation restart file names the module of what it holds.
    const auto read = Choose(*m_Window, {"File", "Import", "Restart", "Simulation (Data and Display)"}, single);
    EXPECT_EQ(Boxes(read).mid(1).join("\n--\n").toStdString(),
              QString("warning Invalid Simulation: Failed to load the data of the selected restart file\n"
                      "The file holds a %1 simulation: %2.")
                  .arg(c.module, refusal)
                  .toStdString());
    EXPECT_EQ(ActiveSimulation(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Modules, CompleteRestartCaseWindowTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SRestartCase> &info) { return info.param.label; });

TEST_F(CompleteRestartModulesWindowTest, OnlyTheCaseThatCannotComeBackIsToldAndItsFileOpensItAgain)
{
    ISimulation *kelvoCase = NewSimulation("Kelvo");
    ASSERT_NE(kelvoCase, nullptr);
    ASSERT_TRUE(SaveAs("kelvo"));
    const QString kelvoName = kelvoCase->GetName();
    const QString kelvo = Path("kelvo.morva");
    COglViewer *first = m_Window->findChildren<COglViewer *>().value(0);
    ASSERT_NE(first, nullptr);
    COglViewer *second = SplitOffEmptyPane(*first);
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(ActivatePane(*second));
    m_nViewId = second->m_nViewId;
    ASSERT_NE(NewSimulation("Frisa"), nullptr);
    ASSERT_TRUE(SaveAs("frisa"));

    const QString refusal =
        QString("a restart file does not reopen Kelvo simulations; File > Open... opens its simulation file %1")
            .arg(kelvo);
    const QString complete = Path("both.crst");
    EXPECT_EQ(Choose(*m_Window, {"File", "Export", "Restart", "Complete"}, complete).size(), 1);

    const QStringList boxes = Boxes(ImportComplete(complete));
    EXPECT_EQ(boxes.join("\n--\n").toStdString(),
              ("warning Complete Restart File: " + ImportWarning(complete, {"'" + kelvoName + "': " + refusal}))
                  .toStdString());
    const QList<COglViewer *> panes = m_Window->findChildren<COglViewer *>();
    ASSERT_EQ(panes.size(), 2);
    CSimulationManager *simulations = CSimulationManager::Instance();
    ASSERT_EQ(simulations->GetSimulationIds().size(), 1);
    const ISimulation *frisa = simulations->FindSimulation(simulations->GetSimulationIds().first());
    EXPECT_EQ(frisa->GetFilePath(), Path("frisa.morva"));

    // What the message says to do brings the Kelvo case back.
    COglViewer *empty = nullptr;
    for (COglViewer *pane : panes)
        empty = simulations->FindViewSimulation(pane->m_nViewId) ? empty : pane;
    ASSERT_NE(empty, nullptr);
    ASSERT_TRUE(ActivatePane(*empty));
    m_nViewId = empty->m_nViewId;
    CScriptedPromptService opening;
    const ISimulation *reopened = OpenThroughMenu(opening, kelvo);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->GetFilePath(), kelvo);
    EXPECT_EQ(simulations->GetSimulationIds().size(), 2);
}
