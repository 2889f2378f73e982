// Analyze... and Import > CGNS... of CGNS files read in the program's own
// process, in the real main window: past a second a progress dialog shows
// over the window and its Cancel ends the read; nothing of the file is
// kept and the cancel is told once.
#include "support/gui/CModuleWindowFixture.h"

#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "modules/kelvo/shared/model/CUnsBlock.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/TModalDialogDriver.h"
#include "support/io/ManyBoundaryCgnsFiles.h"
#include "support/io/ManyChildCgnsFiles.h"

#include <QAction>
#include <QDir>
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
    EXPECT_EQ(prompts.Prompts().last().kind, "critical");
    EXPECT_EQ(prompts.Prompts().last().title, "CGNS");
    EXPECT_EQ(prompts.Prompts().last().text, "Could not read 'flow.cgns' - cancelled.");
    EXPECT_TRUE(CSimulationManager::Instance()->GetSimulationIdsOfView(m_nViewId).isEmpty());
}

TEST_F(CgnsReadProgressWindowTest, ACancelledImportLeavesTheSimulationAsItWas)
{
    for (const char *module : {"Kelvo", "Tarno"}) {
        SCOPED_TRACE(module);
        ISimulation *simulation = NewSimulation(module);
        ASSERT_NE(simulation, nullptr);
        const QString name = simulation->GetName();
        QAction *import = ShownMenuAction("CGNS...");
        ASSERT_NE(import, nullptr);
        CScriptedPromptService prompts;
        prompts.Answer(ImportFile());
        SCancel cancel;
        import->trigger();
        EXPECT_TRUE(cancel.driver.Driven());
        EXPECT_EQ(cancel.label, "Reading 'children.cgns'...");
        ASSERT_EQ(prompts.Prompts().size(), 2) << prompts.Titles().join(", ").toStdString();
        EXPECT_EQ(prompts.Prompts().last().kind, "critical");
        EXPECT_EQ(prompts.Prompts().last().title, "Import CGNS Files Error");
        EXPECT_EQ(prompts.Prompts().last().text, "Could not read 'children.cgns' - cancelled.");
        EXPECT_TRUE(simulation->GetItemList(CUnsBlock::kItemType).isEmpty());
        EXPECT_EQ(simulation->GetName(), name);
    }
}
