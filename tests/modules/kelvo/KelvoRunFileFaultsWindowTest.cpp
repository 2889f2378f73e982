// A Kelvo run folder that a dying solver and a hostile echo leave, analysed
// through the real window's Analyze... -> Kelvo: the last frame, cut short,
// is left out with a terminal line naming it; a log whose dash columns would
// make more cells than its text holds is refused by name and is no item; a
// log prefix that leads out of the run folder lists nothing there, and a
// plot prefix out of it is refused.
#include "support/gui/CModuleWindowFixture.h"

#include "core/items/CItem.h"
#include "core/simulation/CSimulationManager.h"
#include "gui/docks/CTerminalDockWidget.h"
#include "modules/kelvo/shared/model/CKelvoSimulation.h"
#include "modules/kelvo/model/sources/KelvoImportBrowser.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/io/CTextTestDir.h"
#include "support/io/CUnstructuredCgnsWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>

#include <sys/stat.h>

namespace
{
using Writer = CUnstructuredCgnsWriter;

const QByteArray kForces = "# -----  ------------\n"
                           "# Iter   CL\n"
                           "# -----  ------------\n"
                           "      1  0.25\n"
                           "      2  0.5\n";

// 40,000 one-dash columns over 100 rows: four million cells from some
// 80 KB.
QByteArray NarrowColumnsLog()
{
    QByteArray dashes("# -----");
    for (int c = 1; c < 40000; ++c)
        dashes += " -";
    QByteArray log = dashes + "\n# t\n" + dashes + '\n';
    for (int r = 1; r <= 100; ++r)
        log += "  " + QByteArray::number(r) + '\n';
    return log;
}

class KelvoRunFileFaultsWindowTest : public CModuleWindowFixture
{
protected:
    void SetUp() override
    {
        CModuleWindowFixture::SetUp();
        m_Run = m_Dir.MakeFolder("run");
        m_Previous = SetKelvoImportBrowser([this](const QString &, bool, SKelvoSourceSelection &selection) {
            selection.folder = m_Run;
            selection.caseText = QDir::toNativeSeparators(m_Run);
            return true;
        });
    }
    void TearDown() override
    {
        SetKelvoImportBrowser(m_Previous);
        CModuleWindowFixture::TearDown();
    }

    static bool WriteFrame(const QString &path)
    {
        return Writer::WriteZones(path, {Writer::WithField(Writer::FlowZone("wing", {"skin", "far"}), "Density", 2)});
    }

    CKelvoSimulation *Analyze() { return dynamic_cast<CKelvoSimulation *>(AnalyzeThrough("Kelvo")); }

    QString Terminal() const
    {
        auto *terminal = dynamic_cast<CTerminalDockWidget *>(m_Window->GetCommonDock(CommonDock_e::Terminal));
        return terminal ? terminal->m_pTextBox->toPlainText() : QString();
    }

    CTextTestDir m_Dir;
    QString m_Run;
    KelvoImportBrowser m_Previous;
};

TEST_F(KelvoRunFileFaultsWindowTest, AHalfWrittenFrameIsLeftOutAndFaultyLogsAreRefused)
{
    ASSERT_FALSE(m_Dir.Write("run/input/case.echo", "Kelvo 2.75\n--plot\n    -prefix ./plot/flow\n"
                                                    "--log\n    -prefix ./log/forces\n"
                                                    "--log\n    -prefix ./log/narrow\n"
                                                    "--log\n    -prefix ../outside/log/forces\n")
                     .isEmpty());
    ASSERT_FALSE(m_Dir.MakeFolder("run/plot").isEmpty());
    for (const char *frame : {"run/plot/flow-t1.cgns", "run/plot/flow-t2.cgns", "run/plot/flow-t3.cgns"})
        ASSERT_TRUE(WriteFrame(m_Dir.Path(frame)));
    // The solver died while it wrote the third frame.
    QFile third(m_Dir.Path("run/plot/flow-t3.cgns"));
    ASSERT_TRUE(third.resize(third.size() / 3));
    ASSERT_FALSE(m_Dir.Write("run/log/forces_1.dat", kForces).isEmpty());
    ASSERT_FALSE(m_Dir.Write("run/log/narrow_1.dat", NarrowColumnsLog()).isEmpty());
    ASSERT_FALSE(m_Dir.Write("outside/log/forces_1.dat", kForces).isEmpty());

    CScriptedPromptService prompts;
    CKelvoSimulation *analysed = Analyze();
    ASSERT_NE(analysed, nullptr) << prompts.Titles().join(", ").toStdString();
    EXPECT_EQ(analysed->GetTimeCount(), 2);
    EXPECT_TRUE(Terminal().contains(
        QString("Time step 3 is left out, half written: %1").arg(m_Dir.Path("run/plot/flow-t3.cgns"))))
        << Terminal().toStdString();

    const QVector<CItem *> logs = analysed->GetItemList(CKelvoSimulation::LogItemType);
    ASSERT_EQ(logs.size(), 1);
    EXPECT_EQ(logs[0]->GetHistoryRowCount(), 2);
    const int refusals = prompts.Titles().count("Read File");
    EXPECT_EQ(refusals, 1) << prompts.Titles().join(", ").toStdString();
    bool named = false;
    for (const auto &prompt : prompts.Prompts())
        named = named || (prompt.title == "Read File" &&
                          prompt.text == QString("File %1 is refused: its dashed columns make more cells than its "
                                                 "text can hold")
                                             .arg(QFileInfo(m_Dir.Path("run/log/narrow_1.dat")).absoluteFilePath()));
    EXPECT_TRUE(named) << prompts.Titles().join(", ").toStdString();
}

TEST_F(KelvoRunFileFaultsWindowTest, APlotPrefixOutOfTheRunFolderIsRefused)
{
    ASSERT_FALSE(m_Dir.Write("run/input/case.echo", "Kelvo 2.75\n--plot\n    -prefix ../outside/plot/flow\n")
                     .isEmpty());
    ASSERT_FALSE(m_Dir.MakeFolder("outside/plot").isEmpty());
    ASSERT_TRUE(WriteFrame(m_Dir.Path("outside/plot/flow.cgns")));
    const int simulations = CSimulationManager::Instance()->GetSimulationIds().size();
    CScriptedPromptService prompts;
    Analyze();
    ASSERT_FALSE(prompts.Prompts().isEmpty());
    EXPECT_EQ(prompts.Prompts().last().title, QString("Analyze Error"));
    EXPECT_EQ(prompts.Prompts().last().text,
              QString("The plot directory '%1' of the echo file lies outside the run folder '%2'.")
                  .arg(QDir::cleanPath(m_Dir.Path("outside/plot")), m_Run));
    EXPECT_EQ(CSimulationManager::Instance()->GetSimulationIds().size(), simulations);
}
// FIFOs named like result files in the plot folder: the analysis opens none
// of them (an open would wait for a writer for ever) and reads the frames.
TEST_F(KelvoRunFileFaultsWindowTest, FifosNamedLikeResultFilesAreNotOpened)
{
    ASSERT_FALSE(m_Dir.Write("run/input/case.echo", "Kelvo 2.75\n--plot\n    -prefix ./plot/flow\n").isEmpty());
    ASSERT_FALSE(m_Dir.MakeFolder("run/plot").isEmpty());
    for (const char *frame : {"run/plot/flow-t1.cgns", "run/plot/flow-t2.cgns"})
        ASSERT_TRUE(WriteFrame(m_Dir.Path(frame)));
    for (const char *fifo : {"run/plot/pipe.cgns", "run/plot/flow-t3.cgns"})
        ASSERT_EQ(::mkfifo(QFile::encodeName(m_Dir.Path(fifo)).constData(), 0600), 0);
    CScriptedPromptService prompts;
    CKelvoSimulation *analysed = Analyze();
    ASSERT_NE(analysed, nullptr) << prompts.Titles().join(", ").toStdString();
    EXPECT_EQ(analysed->GetTimeCount(), 2);
    EXPECT_EQ(prompts.Titles(), QStringList{"Transient Simulation"});
}
} // namespace
