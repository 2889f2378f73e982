// The Frisa module's simulation files: saving and opening, the batch flag,
// restart records, the analysis of a run directory, reloading and merging
// the items of another file.
#include "support/modules/frisa/CFrisaRunFixture.h"

#include "core/preferences/CPreferences.h"
#include "core/simulation/CSimulationFile.h"
#include "core/simulation/CSimulationManager.h"
#include "modules/frisa/model/zones/CZone.h"

#include <QDataStream>
#include <QDir>
#include <QFile>

namespace
{
// Takes simulations through files on disk: it saves a set-up, opens, restores or merges it again,
// and compares settings, ids, transforms and saved bytes. The helpers write the inputs, namely a
// good file, a damaged one, a run directory and a restart record, and the module's methods then
// read them. Failures are checked by the returned -1 or false, the text of the box and the
// simulations left in the manager. Calls on the analysed simulation are logged in the static
// s_Calls, which tests clear before the step they check.
const char *const kNotFrisa = "The selected file is not a valid Frisa simulation";

class CFrisaModuleFilesTest : public CFrisaRunFixture
{
protected:
    // A saved set-up with the two wing zones; its path.
    QString SaveWingSetUp(const QString &name)
    {
        // The simulation stays open after it is saved, so tests that use this helper compare
        // counts of simulations rather than expect none. EXPECT is used because ASSERT cannot
        // stand in a function that returns a value.
        CFrisaSimulation *simulation = NewSimulation();
        EXPECT_TRUE(simulation && AddWingZones(*simulation));
        if (!simulation)
            return QString();
        // 2.5 differs from the 0.4 passed along with it, so reading 2.5 after opening shows that
        // the value came from the file.
        simulation->GetSolver().SetDouble(QStringLiteral("Flow.Mach"), 2.5, 0.4);
        const QString path = Path(name);
        EXPECT_TRUE(m_Module.SaveSimulation(path, simulation->GetSimulationId()));
        return path;
    }

    // A file of the module's name whose simulation bytes do not load.
    QString WriteDamagedPack(const QString &name)
    {
        // The container is well formed and bears the right module name. It therefore gets past
        // those checks, and the failure comes from the two bytes of the pack.
        SSimulationFileContents contents;
        contents.moduleName = QStringLiteral("Frisa");
        contents.simulationPack = QByteArray("\x01\x02", 2);
        const QString path = Path(name);
        EXPECT_EQ(CSimulationFile::Write(path, contents), CSimulationFile::Status_e::Ok);
        return path;
    }

    // An empty global.log is enough for the analysis in these tests to accept the directory.
    // Without it, AnalyzeResults returns -1.
    QString MakeRunDirectory(const QString &name, bool withLog)
    {
        const QString directory = Path(name);
        QDir().mkpath(directory);
        if (withLog) {
            QFile log(directory + QStringLiteral("/global.log"));
            EXPECT_TRUE(log.open(QIODevice::WriteOnly));
        }
        return directory;
    }

    // Builds the record field by field in the order that RestoreSimulation reads and
    // SaveRestartData writes: the number 0, file path, run directory, analysis kind. The integers
    // must stay qint64, because QDataStream writes each type at its own width.
    static QByteArray RestartRecord(const QString &path, const QString &directory, qint64 kind)
    {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << qint64(0) << path << directory << kind;
        return bytes;
    }

    // Keeps the order of GetItemList, so an index here means the same zone as in that list.
    static QVector<DMatrix4x4> ZoneTransforms(const CFrisaSimulation &simulation)
    {
        QVector<DMatrix4x4> transforms;
        for (const CItem *zone : simulation.GetItemList(CZone::kItemType))
            transforms.append(zone->GetTransform());
        return transforms;
    }
};

TEST_F(CFrisaModuleFilesTest, ASavedSimulationOpensUnchangedWithItsZonesAndSettings)
{
    const QString path = SaveWingSetUp("case.morva");
    CFrisaSimulation *opened = Find(m_Module.OpenSimulation(path, -1));
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(opened->IsSetUp());
    EXPECT_EQ(opened->GetFilePath(), path);
    EXPECT_EQ(opened->GetItemList(CZone::kItemType).size(), 2);
    EXPECT_EQ(opened->GetSolver().GetDouble(QStringLiteral("Flow.Mach"), 0.4), 2.5);
    // The bytes kept at opening must equal a fresh save. A difference would mean that loading had
    // changed something, though the user had done nothing.
    EXPECT_EQ(opened->GetSavedData(), opened->Save());
    EXPECT_TRUE(opened->GetCloseWarning().isEmpty());
    EXPECT_TRUE(m_Prompts.Prompts().isEmpty());
}

TEST_F(CFrisaModuleFilesTest, TheBatchFlagSkipsTheDisplayStateThatWouldRefuseTheFile)
{
    const QString path = SaveWingSetUp("case.morva");
    // Set after the file is written, so the refusal concerns only the opening. Flag 0 must reach
    // RestoreDisplayState and fail there, while flag 1 must never call it.
    CAnalysedFrisaSimulation::s_bRefuseDisplay = true;
    const struct {
        qint64 batchFlag;
        bool opens;
        QStringList titles;
    } cases[] = {
        {0, false, {"Open Simulation"}},
        {1, true, {}},
    };
    for (const auto &c : cases) {
        // A prompt service for each case, so that its titles hold only the boxes of that opening.
        CScriptedPromptService prompts;
        CAnalysedFrisaSimulation::s_Calls.clear();
        // The set-up saved above is still open, so a refused file is checked against this count
        // and not against zero.
        const qint64 count = CSimulationManager::Instance()->GetSimulationIds().size();
        const qint64 id = m_Module.OpenSimulationFile(path, -1, c.batchFlag, QStringLiteral("staff"));
        EXPECT_EQ(id != -1, c.opens) << c.batchFlag;
        EXPECT_EQ(prompts.Titles(), c.titles) << c.batchFlag;
        EXPECT_EQ(CAnalysedFrisaSimulation::s_Calls.contains("RestoreDisplayState"), !c.batchFlag);
        if (c.opens) {
            const CFrisaSimulation *opened = Find(id);
            ASSERT_NE(opened, nullptr);
            EXPECT_EQ(opened->GetBatchFlag(), 1);
            EXPECT_EQ(opened->GetOSGroup(), "staff");
            EXPECT_FALSE(opened->IsSaveOnClose());
        } else {
            // value(0) yields an empty prompt if none was recorded, so the check fails with a
            // message instead of reading past the end.
            EXPECT_EQ(prompts.Prompts().value(0).text, "Failed to load the saved display settings. The simulation "
                                                       "file may be incomplete or incompatible.");
            EXPECT_EQ(CSimulationManager::Instance()->GetSimulationIds().size(), count);
        }
    }
}

TEST_F(CFrisaModuleFilesTest, FilesThatDoNotOpenAreRefusedWithTheirReasonAndLeaveNoSimulation)
{
    SSimulationFileContents kelvo;
    // A file that is valid in itself but carries another module's name. It gets the same text as
    // the damaged pack, whereas a missing file is reported as not opened.
    kelvo.moduleName = QStringLiteral("Kelvo");
    ASSERT_EQ(CSimulationFile::Write(Path("other.morva"), kelvo), CSimulationFile::Status_e::Ok);
    const struct {
        QString path;
        QString text;
    } cases[] = {
        {Path("missing.morva"), "Failed to open the selected file"},
        {Path("other.morva"), kNotFrisa},
        {WriteDamagedPack("damaged.morva"), kNotFrisa},
    };
    for (const auto &c : cases) {
        CScriptedPromptService prompts;
        EXPECT_EQ(m_Module.OpenSimulation(c.path, -1), -1) << c.path.toStdString();
        ASSERT_EQ(prompts.Prompts().size(), 1) << c.path.toStdString();
        EXPECT_EQ(prompts.Prompts().first().title, "Open Simulation");
        EXPECT_EQ(prompts.Prompts().first().text, c.text);
        EXPECT_TRUE(CSimulationManager::Instance()->GetSimulationIds().isEmpty());
    }
}

TEST_F(CFrisaModuleFilesTest, SavingRefusesAnAnalysisSimulationAndAnUnwritableFileKeepsThePath)
{
    CFrisaSimulation *simulation = NewSimulation();
    ASSERT_NE(simulation, nullptr);
    // Kind 2 is the kind an analysed run directory gets. Such a simulation is refused without a
    // box: the one title expected at the end comes from the unwritable path below.
    simulation->SetAnalysisKind(2);
    EXPECT_FALSE(m_Module.CanSave(simulation->GetSimulationId()));
    EXPECT_FALSE(m_Module.SaveSimulation(Path("analysis.morva"), simulation->GetSimulationId()));
    EXPECT_FALSE(QFile::exists(Path("analysis.morva")));

    simulation->SetAnalysisKind(0);
    // The parent folders do not exist, so the write fails. The path must stay empty, or the
    // simulation would point to a file that was never written.
    EXPECT_FALSE(m_Module.SaveSimulation(Path("no/such/folder/case.morva"), simulation->GetSimulationId()));
    EXPECT_TRUE(simulation->GetFilePath().isEmpty());
    EXPECT_EQ(m_Prompts.Titles(), QStringList{"Save Simulation"});
}

TEST_F(CFrisaModuleFilesTest, ARestartRecordOfAnAnalysisAnalysesItsDirectoryAgainAndOfASetUpOpensItsFile)
{
    const QString path = SaveWingSetUp("case.morva");
    const QString directory = MakeRunDirectory("run3", true);
    // Both records carry a path and a directory, and the kind decides which is used: 2 analyses
    // the directory again, 0 opens the file and must not analyse anything.
    const struct {
        qint64 kind;
        QString call;
        qint64 analysisKind;
    } cases[] = {
        {2, "AnalyzeRunDirectory " + directory, 2},
        {0, QString(), 0},
    };
    for (const auto &c : cases) {
        CAnalysedFrisaSimulation::s_Calls.clear();
        const CFrisaSimulation *restored = Find(m_Module.RestoreSimulation(RestartRecord(path, directory, c.kind), -1));
        ASSERT_NE(restored, nullptr) << c.kind;
        EXPECT_EQ(restored->GetAnalysisKind(), c.analysisKind);
        // filter keeps only the entries containing that name, so other logged calls do not disturb
        // the comparison.
        EXPECT_EQ(CAnalysedFrisaSimulation::s_Calls.filter("AnalyzeRunDirectory"),
                  c.call.isEmpty() ? QStringList() : QStringList{c.call});
        if (c.kind == 0) {
            EXPECT_EQ(restored->GetFilePath(), path);
        }
        // The record made of it leads back to it.
        EXPECT_EQ(restored->SaveRestartData(),
                  RestartRecord(c.kind ? QString() : path, c.kind ? directory : QString(), c.kind));
    }
    EXPECT_EQ(m_Module.RestoreSimulation(QByteArray(), -1), -1);
    QByteArray kelvo;
    // Differs from the accepted record of kind 0 only in its first number, 2 instead of 0, so that
    // number alone must cause the refusal.
    QDataStream(&kelvo, QIODevice::WriteOnly) << qint64(2) << path << directory << qint64(0);
    EXPECT_EQ(m_Module.RestoreSimulation(kelvo, -1), -1);
}

TEST_F(CFrisaModuleFilesTest, AnAnalysedRunDirectoryNamesTheSimulationAndIsRememberedAFailedOneLeavesNothing)
{
    const QString run7 = MakeRunDirectory("run7", true);
    CFrisaSimulation *analysed = Find(m_Module.AnalyzeResults(run7, -1));
    ASSERT_NE(analysed, nullptr);
    // The name is the last part of the directory followed by the module's name.
    EXPECT_EQ(analysed->GetName(), "run7-Frisa");
    EXPECT_EQ(analysed->GetAnalysisKind(), 2);
    EXPECT_EQ(analysed->GetString("Directory", QString()), run7);
    EXPECT_EQ(CPreferences::Instance().GetString("IO.RecentDirectory", QString()), run7);
    EXPECT_TRUE(m_Window.m_Calls.contains(QStringLiteral("FitViews %1").arg(kViewId)));

    // Counted after the successful analysis, so the failed one must remove any simulation it made
    // while leaving run7 open.
    const qint64 count = CSimulationManager::Instance()->GetSimulationIds().size();
    EXPECT_EQ(m_Module.AnalyzeResults(MakeRunDirectory("empty", false), -1), -1);
    EXPECT_EQ(CSimulationManager::Instance()->GetSimulationIds().size(), count);

    // Without a directory the user is asked, starting in the last one.
    m_Prompts.Answer(QVariant());
    EXPECT_EQ(m_Module.AnalyzeResults(QString(), -1), -1);
    ASSERT_EQ(m_Prompts.Kinds(), QStringList{"directory"});
    EXPECT_EQ(m_Prompts.Prompts().first().text, "Select FRISA solution directory");
    // The dialog starts in run7 although "empty" was tried in between: a directory whose analysis
    // failed is not remembered.
    EXPECT_EQ(m_Prompts.Prompts().first().directory, run7);
}

TEST_F(CFrisaModuleFilesTest, ReloadingAnAnalysisWithOneTimeStepReloadsAllWithoutAsking)
{
    CFrisaSimulation *setUp = NewSimulation();
    ASSERT_NE(setUp, nullptr);
    // A set-up has no results to read again, so Reload returns false for it.
    EXPECT_FALSE(m_Module.Reload(setUp->GetSimulationId()));
    const qint64 id = m_Module.AnalyzeResults(MakeRunDirectory("run1", true), -1);
    ASSERT_NE(id, -1);
    // Drops the calls logged by the analysis, so that the list below holds ReloadResults alone.
    CAnalysedFrisaSimulation::s_Calls.clear();
    EXPECT_TRUE(m_Module.Reload(id));
    EXPECT_EQ(CAnalysedFrisaSimulation::s_Calls, QStringList{"ReloadResults"});
    EXPECT_TRUE(m_Prompts.Prompts().isEmpty());
}

TEST_F(CFrisaModuleFilesTest, ImportedItemsFollowTheExistingOnesAndOnlyTheImportedZonesMove)
{
    const QString path = SaveWingSetUp("parts.morva");
    DMatrix4x4 translation;
    // The offsets go in the last column, one row each for x, y and z.
    translation.At(0, 3) = 1.0;
    translation.At(1, 3) = 2.0;
    translation.At(2, 3) = 3.0;
    const struct {
        DMatrix4x4 transform;
        DMatrix4x4 imported;
    } cases[] = {
        {DMatrix4x4::Identity(), DMatrix4x4::Identity()},
        {translation, translation},
    };
    for (const auto &c : cases) {
        // A new target for each transform keeps the count at 2 own zones plus 2 imported ones.
        // Reusing one would give 6 in the second case.
        CFrisaSimulation *target = NewSimulation();
        ASSERT_TRUE(target && AddWingZones(*target));
        target->SetFilePath(Path("target.morva"));
        // Three distinct values tell the outcomes apart: 0.8 is the target's own, 2.5 would come
        // from the imported file, and 0.4 is the value passed to GetDouble.
        target->GetSolver().SetDouble(QStringLiteral("Flow.Mach"), 0.8, 0.4);
        // The ids are copied before the import, to show that the existing zones keep both their
        // ids and their places at the front.
        const QVector<qint64> before{target->GetItemList(CZone::kItemType)[0]->GetId(),
                                     target->GetItemList(CZone::kItemType)[1]->GetId()};
        m_Module.ImportSimulationItems(target->GetSimulationId(), path, false, c.transform);

        const QVector<CItem *> zones = target->GetItemList(CZone::kItemType);
        ASSERT_EQ(zones.size(), 4);
        EXPECT_EQ(zones[0]->GetId(), before[0]);
        EXPECT_EQ(zones[1]->GetId(), before[1]);
        // Imported zones must be numbered after the existing ones, so that no id in the target
        // stands for two items.
        EXPECT_GT(zones[2]->GetId(), before[1]);
        const QVector<DMatrix4x4> transforms = ZoneTransforms(*target);
        for (int n = 0; n < 4; ++n)
            EXPECT_TRUE(transforms[n].Equals(n < 2 ? DMatrix4x4::Identity() : c.imported)) << n;
        // The receiving simulation keeps its own settings and path; one undo step.
        EXPECT_EQ(target->GetSolver().GetDouble(QStringLiteral("Flow.Mach"), 0.4), 0.8);
        EXPECT_EQ(target->GetFilePath(), Path("target.morva"));
        // Mode and id offset must both be back at 0 once the import ends, and the failure test
        // below expects the same.
        EXPECT_EQ(target->GetMode(), 0);
        EXPECT_EQ(target->GetIdOffset(), 0);
        EXPECT_EQ(target->GetUndoCount(), 1);
    }
    EXPECT_TRUE(m_Prompts.Prompts().isEmpty());
}

TEST_F(CFrisaModuleFilesTest, AFailedItemImportLeavesTheSimulationAsItWasAndSaysWhy)
{
    CFrisaSimulation *target = Find(m_Module.OpenSimulation(SaveWingSetUp("target.morva"), -1));
    ASSERT_NE(target, nullptr);
    // The complete saved state serves as the reference, so a partly merged item or a changed
    // setting would show as a difference in bytes.
    const QByteArray bytes = target->Save();
    const struct {
        QString path;
        QString text;
    } cases[] = {
        {Path("missing.morva"), "Failed to open the selected file"},
        {WriteDamagedPack("damaged.morva"), "Failed to load the simulation items or their saved display settings."},
    };
    // The same target serves both cases, since a failed import must leave it fit for the next. The
    // missing file fails at opening, the damaged one only when its items are loaded.
    for (const auto &c : cases) {
        CScriptedPromptService prompts;
        m_Module.ImportSimulationItems(target->GetSimulationId(), c.path, false, DMatrix4x4::Identity());
        ASSERT_EQ(prompts.Prompts().size(), 1);
        EXPECT_EQ(prompts.Prompts().first().title, "Import Simulation Items");
        EXPECT_EQ(prompts.Prompts().first().text, c.text);
        EXPECT_EQ(target->Save(), bytes) << c.path.toStdString();
        EXPECT_EQ(target->GetFilePath(), Path("target.morva"));
        EXPECT_EQ(target->GetMode(), 0);
        EXPECT_EQ(target->GetIdOffset(), 0);
    }
}
} // namespace
