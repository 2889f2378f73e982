// Analyze... and Import > CGNS... of CGNS files read in the program's own
// process, in the real main window: past a second a progress dialog shows
// over the window and its Cancel ends the read, also while the boundary
// conditions are made; nothing of the file is kept and the cancel is noted
// once, as no error.
#include "support/gui/CModuleWindowFixture.h"

#include "core/items/ISelectableRegistry.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "modules/kelvo/shared/model/CUnsBlock.h"
#include "support/gui/CProgressCancelUser.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/TModalDialogDriver.h"
#include "support/io/ManyBoundaryCgnsFiles.h"
#include "support/io/ManyChildCgnsFiles.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>

namespace
{

// Conditions, and unused children of a zone, enough for seconds of
// reading in any build.
constexpr qint64 kConditions = 30000;
constexpr qint64 kChildren = 50000;

class CgnsReadProgressWindowTest : public CModuleWindowFixture
{
protected:
    static void SetUpTestSuite()
    {
        s_pRoot = new QTemporaryDir();
        s_bWritten = s_pRoot->isValid() && WriteManyBoundaries(File(), false, kConditions) &&
                     QDir(s_pRoot->path()).mkdir("import") && WriteManyUnusedChildren(ImportFile(), false, kChildren);
    }
    static void TearDownTestSuite()
    {
        delete s_pRoot;
        s_pRoot = nullptr;
    }
    void SetUp() override
    {
        CModuleWindowFixture::SetUp();
        ASSERT_TRUE(s_bWritten);
    }

    static QString Folder() { return s_pRoot->path(); }
    static QString File() { return s_pRoot->filePath("flow.cgns"); }
    // A file whose read takes long but makes one block of no conditions.
    static QString ImportFile() { return s_pRoot->filePath("import/children.cgns"); }

    // Plays the user's Cancel on the first progress dialog, keeping its
    // label.
    struct SCancel
    {
        QString label;
        TModalDialogDriver<QProgressDialog> driver{[this](QProgressDialog *dialog) {
            label = dialog->labelText();
            QPushButton *button = dialog->findChild<QPushButton *>();
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->text(), "Cancel");
            button->click();
        }};
    };

    // "CGNS..." of the file into a new Kelvo and a new Tarno simulation, the
    // user cancelling its progress dialog (once the file's block is there
    // and its conditions are being made, `whileMade`): each simulation is
    // as it was, settings and all, without an undo step, and the cancel is
    // told once.
    void ExpectCancelledImportsLeaveTheSimulationAsItWas(const QString &file, bool whileMade)
    {
        for (const char *module : {"Kelvo", "Tarno"}) {
            SCOPED_TRACE(module);
            ISimulation *simulation = NewSimulation(module);
            ASSERT_NE(simulation, nullptr);
            const QString name = simulation->GetName();
            const QByteArray before = simulation->Save();
            QAction *import = ShownMenuAction("CGNS...");
            ASSERT_NE(import, nullptr);
            CScriptedPromptService prompts;
            prompts.Answer(file);
            CProgressCancelUser user(
                [&] { return !whileMade || !simulation->GetItemList(CUnsBlock::kItemType).isEmpty(); });
            import->trigger();
            QCoreApplication::processEvents();
            ASSERT_TRUE(user.Cancelled()) << "no progress to cancel";
            const QString fileName = QFileInfo(file).fileName();
            EXPECT_EQ(user.Label(), QString("Reading '%1'...").arg(fileName));
            ASSERT_EQ(prompts.Prompts().size(), 2) << prompts.Titles().join(", ").toStdString();
            EXPECT_EQ(prompts.Prompts().last().kind, "information");
            EXPECT_EQ(prompts.Prompts().last().title, "Import CGNS Files");
            EXPECT_EQ(prompts.Prompts().last().text, QString("Reading '%1' was cancelled.").arg(fileName));
            EXPECT_TRUE(simulation->GetItemList(CUnsBlock::kItemType).isEmpty());
            EXPECT_TRUE(ISelectableRegistry::Instance()
                            ->GetItemSelectables(m_nViewId, simulation->GetSimulationId(), -1, CUnsBlock::kBCMask)
                            .isEmpty());
            EXPECT_EQ(simulation->GetName(), name);
            EXPECT_TRUE(simulation->Save() == before);
            QAction *undo = ShownMenuAction("Undo");
            ASSERT_NE(undo, nullptr);
            EXPECT_FALSE(undo->isEnabled());
        }
    }

    static QTemporaryDir *s_pRoot;
    static bool s_bWritten;
};

QTemporaryDir *CgnsReadProgressWindowTest::s_pRoot = nullptr;
bool CgnsReadProgressWindowTest::s_bWritten = false;

} // namespace

TEST_F(CgnsReadProgressWindowTest, AnAnalyzeShowsItsProgressAndItsCancelKeepsNothing)
{
    CScriptedPromptService prompts;
    prompts.Answer(QStringList{Folder()});
    SCancel cancel;
    EXPECT_EQ(AnalyzeThrough("CGNS"), nullptr);
    EXPECT_TRUE(cancel.driver.Driven());
    EXPECT_EQ(cancel.label, "Reading 'flow.cgns'...");
    ASSERT_EQ(prompts.Prompts().size(), 2) << prompts.Titles().join(", ").toStdString();
    EXPECT_EQ(prompts.Prompts().last().kind, "information");
    EXPECT_EQ(prompts.Prompts().last().title, "CGNS");
    EXPECT_EQ(prompts.Prompts().last().text, "Reading 'flow.cgns' was cancelled.");
    EXPECT_TRUE(CSimulationManager::Instance()->GetSimulationIdsOfView(m_nViewId).isEmpty());
}

TEST_F(CgnsReadProgressWindowTest, ACancelledImportLeavesTheSimulationAsItWas)
{
    ExpectCancelledImportsLeaveTheSimulationAsItWas(ImportFile(), false);
}

TEST_F(CgnsReadProgressWindowTest, ACancelWhileTheConditionsAreMadeLeavesTheSimulationAsItWas)
{
    ExpectCancelledImportsLeaveTheSimulationAsItWas(File(), true);
}
