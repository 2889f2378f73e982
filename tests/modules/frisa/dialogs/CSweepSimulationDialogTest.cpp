// The sweep: the dialog's checks, the cases it writes (each a saved
// simulation with its parameter's value and its own run directory) and the
// simulation left as it was.
#include "modules/frisa/dialogs/CSweepSimulationDialog.h"

#include "modules/frisa/files/CSweepCases.h"
#include "support/modules/frisa/CFrisaRunFixture.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QSpinBox>

namespace
{
// Passed as the default when reading a key, so getting it back means the key is missing. It lies
// outside the ranges swept here, which run from -4 to 3000.
constexpr double kAbsent = -777.0;

// The tests share a saved simulation, own.morva, and an empty folder, sweep, that serves as the
// base directory for the cases.
class CSweepSimulationDialogTest : public CFrisaRunFixture
{
protected:
    void SetUp() override
    {
        CFrisaRunFixture::SetUp();
        m_pSimulation = NewSimulation();
        ASSERT_NE(m_pSimulation, nullptr);
        ASSERT_TRUE(m_Module.SaveSimulation(Path("own.morva"), m_pSimulation->GetSimulationId()));
        ASSERT_TRUE(QDir(m_Folder.path()).mkpath("sweep"));
    }

    // The dialog with the module's parameter table, the row and the range.
    void Fill(CSweepSimulationDialog &dialog, const QString &parameter, const QString &minimum, const QString &maximum,
              int count)
    {
        dialog.SetModule(&m_Module);
        // The lists are parallel, one entry per parameter, in the order key, default and the two
        // numbers that CSweepCases::Write also takes in its braces. The last list sets Mach apart
        // with 0 from the others with -1. This call comes before the row is picked, because
        // findText() searches the names it supplies.
        dialog.SetParameters({"Mach", "Alpha", "Beta", "Height"},
                             {"Flow.Mach", "Flow.Alpha", "Flow.Beta", "Flow.Height"}, {0.4, 0.0, 0.0, 0.0},
                             {2, 2, 2, 1}, {0, -1, -1, -1});
        dialog.m_pParameterCB->setCurrentIndex(dialog.m_pParameterCB->findText(parameter));
        dialog.m_pMinimumE->setText(minimum);
        dialog.m_pMaximumE->setText(maximum);
        dialog.m_pValuesE->setValue(count);
    }

    // Calls the slot by its name through Qt's meta-object system, so it needs no access to the
    // slot and no click. The compiler does not check the name: after a rename nothing would be
    // called and the expectations would fail at run time. The call returns only when the slot is
    // done.
    void Create(CSweepSimulationDialog &dialog) const { QMetaObject::invokeMethod(&dialog, "on_m_pCreateB_2_clicked"); }

    // The solver settings saved in the case's simulation file.
    CFrisaSimulation *OpenCase(int number)
    {
        // Goes through the file on disk, so the tests see what was really saved for the case. Case
        // numbers start at 1.
        const qint64 id =
            m_Module.OpenSimulation(Path(QStringLiteral("sweep/case%1/simulation.morva").arg(number)), kViewId);
        return Find(id);
    }

    CFrisaSimulation *m_pSimulation = nullptr;
};

TEST_F(CSweepSimulationDialogTest, BadValuesAndRangesAreRefusedInOrder)
{
    const struct {
        const char *minimum;
        const char *maximum;
        QString title;
        QString text;
    } cases[] = {
        {"", "1", "Invalid Value", "Invalid minimum value"},
        {"a", "1", "Invalid Value", "Invalid minimum value"},
        {"1", "x", "Invalid Value", "Invalid maximum value"},
        {"1", "inf", "Invalid Value", "Invalid maximum value"},
        {"0.5", "0.5", "Invalid Range", "Please enter a valid range"},
        {"2", "1", "Invalid Range", "Please enter a valid range"},
    };
    for (const auto &c : cases) {
        CScriptedPromptService prompts;
        CSweepSimulationDialog dialog(m_pSimulation->GetSimulationId());
        Fill(dialog, "Mach", c.minimum, c.maximum, 3);
        Create(dialog);
        // A single title also shows that the refusal comes before the question for the base
        // directory.
        EXPECT_EQ(prompts.Titles(), QStringList{c.title});
        EXPECT_EQ(prompts.Prompts().value(0).text, c.text);
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
    EXPECT_FALSE(QFileInfo::exists(Path("sweep/case1")));
}

TEST_F(CSweepSimulationDialogTest, EachCaseHoldsItsValueAndTheSimulationEndsAsItWas)
{
    // The sweep from -4 to 4 in three cases has 0 in the middle. That is the default of Alpha, so
    // this case holds no key at all and reads as kAbsent.
    const struct {
        const char *parameter;
        const char *key;
        const char *minimum;
        const char *maximum;
        QVector<double> values; // kAbsent: no key in that case
        bool standardAtmosphere;
    } cases[] = {
        {"Mach", "Flow.Mach", "0.5", "0.9", {0.5, 0.7, 0.9}, false},
        {"Alpha", "Flow.Alpha", "-4", "4", {-4, kAbsent, 4}, false},
        {"Height", "Flow.Height", "1000", "3000", {1000, 2000, 3000}, true},
    };
    // Both values differ from their defaults, so the checks can tell whether a case kept the entry
    // or reset it, and whether the simulation got its own Mach number of 0.3 back after the Mach
    // sweep.
    m_pSimulation->GetSolver().SetInt("Flow.Entry", 3, 0);
    m_pSimulation->GetSolver().SetDouble("Flow.Mach", 0.3, 0.4);
    // Saved again so that the saved data equals the current data, since both are compared with the
    // same bytes after each sweep.
    ASSERT_TRUE(m_Module.SaveSimulation(Path("own.morva"), m_pSimulation->GetSimulationId()));
    const QByteArray before = m_pSimulation->Save();
    const QByteArray savedDisplay = m_pSimulation->GetSavedDisplay();
    for (const auto &c : cases) {
        CScriptedPromptService prompts;
        // The answers are used in order, first the base directory, then the consent to replace.
        // The first sweep finds an empty folder and has nothing to replace; the later ones find
        // case1 to case3 of the sweep before.
        prompts.Answer(QStringList{Path("sweep")});
        prompts.Answer(int(QMessageBox::Yes));
        CSweepSimulationDialog dialog(m_pSimulation->GetSimulationId());
        Fill(dialog, c.parameter, c.minimum, c.maximum, 3);
        Create(dialog);
        EXPECT_EQ(dialog.result(), QDialog::Accepted) << c.parameter;
        for (int k = 0; k < 3; ++k) {
            CFrisaSimulation *opened = OpenCase(k + 1);
            ASSERT_NE(opened, nullptr) << c.parameter << k;
            const CSolver &solver = opened->GetSolver();
            EXPECT_EQ(solver.GetDouble(QLatin1String(c.key), kAbsent), c.values.at(k)) << c.parameter << k;
            EXPECT_EQ(solver.GetBool("Flow.UseISA", false), c.standardAtmosphere) << c.parameter << k;
            // Mach sets the entry by Mach number, which is the default.
            EXPECT_EQ(solver.GetInt("Flow.Entry", -1), QLatin1String(c.parameter) == "Mach" ? -1 : 3);
            const QString folder = Path(QStringLiteral("sweep/case%1").arg(k + 1));
            // Each case folder has to be ready as a run directory, with its subfolders and its
            // input file, besides holding the saved simulation.
            EXPECT_TRUE(QFileInfo(folder + "/restart").isDir());
            EXPECT_TRUE(QFileInfo(folder + "/backup").isDir());
            EXPECT_TRUE(QFileInfo(folder + "/input_file").isFile());
        }
        // Writing the cases must leave no trace in the open simulation: neither the last swept
        // value nor the saved state or file path of a case, or a later save would go to the wrong
        // file.
        EXPECT_EQ(m_pSimulation->Save(), before) << c.parameter;
        EXPECT_EQ(m_pSimulation->GetSavedData(), before);
        EXPECT_EQ(m_pSimulation->GetSavedDisplay(), savedDisplay);
        EXPECT_EQ(m_pSimulation->GetFilePath(), Path("own.morva"));
    }
}

TEST_F(CSweepSimulationDialogTest, EveryCasePreparesItsOwnFolderEvenWithAStoredWorkingDirectory)
{
    ASSERT_TRUE(QDir(m_Folder.path()).mkpath("shared"));
    // If the cases kept this directory, both would write their input file to the same place and
    // the second would overwrite the first.
    m_pSimulation->SetWorkingDirectory(Path("shared"));
    CSweepCases cases(*m_pSimulation, m_Module);
    // Two cases over 1.0 to 2.0 take just the two bounds. Write() is called directly here, without
    // the dialog and its prompts.
    EXPECT_TRUE(cases.Write({"Flow.Beta", 0.0, 2, -1}, 1.0, 2.0, 2, Path("sweep"), nullptr).isEmpty());
    for (const char *folder : {"sweep/case1/input_file", "sweep/case2/input_file"})
        EXPECT_TRUE(QFileInfo(Path(folder)).isFile()) << folder;
    EXPECT_FALSE(QFileInfo::exists(Path("shared/input_file")));
    EXPECT_EQ(m_pSimulation->GetWorkingDirectory(), Path("shared"));
}

TEST_F(CSweepSimulationDialogTest, ExistingCasesAreReplacedOnlyWhenConfirmed)
{
    CSweepCases(*m_pSimulation, m_Module).Write({"Flow.Mach", 0.4, 2, 0}, 0.5, 0.9, 2, Path("sweep"), nullptr);
    // Removing a file from the old case makes a replacement visible: if the case were written
    // again despite the No, the file would be back.
    QFile::remove(Path("sweep/case1/input_file"));
    CScriptedPromptService prompts;
    prompts.Answer(QStringList{Path("sweep")});
    prompts.Answer(int(QMessageBox::No));
    CSweepSimulationDialog dialog(m_pSimulation->GetSimulationId());
    Fill(dialog, "Mach", "0.1", "0.2", 2);
    Create(dialog);
    // The question follows the choice of the directory, since only then is it known which cases
    // exist there.
    EXPECT_EQ(prompts.Kinds(), (QStringList{"directory", "question"}));
    EXPECT_EQ(prompts.Titles().value(1), "Replace Cases");
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(QFileInfo::exists(Path("sweep/case1/input_file")));
}

TEST_F(CSweepSimulationDialogTest, ACaseThatCannotBeMadeIsToldAndTheOthersAreWritten)
{
    // A file where the second case's folder would be.
    QFile blocker(Path("sweep/case2"));
    // An empty file is enough, as no folder can be made under a name that a file already has.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    CScriptedPromptService prompts;
    // One answer suffices. The titles below show that a plain file named case2 does not bring up
    // the question about replacing cases.
    prompts.Answer(QStringList{Path("sweep")});
    CSweepSimulationDialog dialog(m_pSimulation->GetSimulationId());
    Fill(dialog, "Beta", "0", "2", 3);
    Create(dialog);
    // The failed folder is reported when it happens, and a closing message names the case again.
    EXPECT_EQ(prompts.Titles(), (QStringList{"Select Base Directory", "Create Directory", "Sweep Simulation"}));
    EXPECT_EQ(prompts.Prompts().value(1).text,
              QStringLiteral("Failed to create directory %1").arg(Path("sweep") + QDir::separator() + "case2"));
    EXPECT_TRUE(prompts.Prompts().value(2).text.contains("case2"));
    EXPECT_TRUE(QFileInfo(Path("sweep/case1/simulation.morva")).isFile());
    // The case after the failed one proves that the sweep went on and did not stop at the error.
    EXPECT_TRUE(QFileInfo(Path("sweep/case3/simulation.morva")).isFile());
}

TEST_F(CSweepSimulationDialogTest, TheCommandRefusesAnAnalysedSimulation)
{
    // Takes the simulation out of the state of being set up, which the command requires.
    m_pSimulation->SetAnalysisKind(2);
    CScriptedPromptService prompts;
    // The command gets no simulation as an argument and has to refuse by itself, before a dialog
    // opens.
    m_Module.SlotSweepSimulation();
    EXPECT_EQ(prompts.Titles(), QStringList{"Sweep Simulation"});
    EXPECT_EQ(prompts.Prompts().value(0).text, "Please select a Frisa simulation that is being set up");
}

TEST_F(CSweepSimulationDialogTest, CaseValuesRunFromTheMinimumToTheMaximum)
{
    // With three values the step is (0.9 - 0.5) / 2 = 0.2, so the indexes 0, 1 and 2 give 0.5, 0.7
    // and 0.9.
    EXPECT_DOUBLE_EQ(CSweepCases::CaseValue(0.5, 0.9, 3, 0), 0.5);
    EXPECT_DOUBLE_EQ(CSweepCases::CaseValue(0.5, 0.9, 3, 1), 0.7);
    // Compared exactly, because the last case must be the maximum itself and not a sum with a
    // rounding error. The zero below is exact too, as it has to match a default of 0 for the key
    // to be left out.
    EXPECT_EQ(CSweepCases::CaseValue(0.5, 0.9, 3, 2), 0.9);
    EXPECT_EQ(CSweepCases::CaseValue(-4, 4, 3, 1), 0.0);
    // The index counts from 0 but the folder names count from 1.
    EXPECT_EQ(CSweepCases::CaseFolder("base", 0), QStringLiteral("base%1case1").arg(QDir::separator()));
}
} // namespace
