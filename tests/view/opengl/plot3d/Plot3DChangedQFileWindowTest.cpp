// A q file that changes after the real window's Analyze... -> PLOT3D read it:
// colouring the blocks by a variable not read yet is refused, the user told
// once why, naming the file and the block; the blocks keep the colours they
// showed and no undo step is recorded.
#include "support/gui/CModuleWindowFixture.h"

#include "core/simulation/ISimulation.h"
#include "data/variables/CVariableManager.h"
#include "gui/commands/CVariableCommands.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/io/CPlot3DWriter.h"
#include "support/view/CPlot3DWindowScene.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include <functional>

namespace
{
// Analyzes a fresh two-block set for each kind of damage to its q file, colours it by a field
// while the file is intact, changes the file, and asks for another field. The state taken before
// the change (scalar variable, undo count, picture) is the yardstick for the refusal. ColourBy
// makes the request through the window's own menu actions and scalar field, and it runs twice per
// case to show that the warning is not repeated.
class Plot3DChangedQFileWindowTest : public CModuleWindowFixture
{
protected:
    // Everything selected, the scalar field set to the variable, then
    // nothing selected, as the user does it.
    void ColourBy(const QString &variable)
    {
        QAction *selectAll = ShownMenuAction("Select All");
        ASSERT_NE(selectAll, nullptr);
        selectAll->trigger();
        QLineEdit *scalar = m_Window->GetVariableCommands()->Widgets().scalarField;
        ASSERT_NE(scalar, nullptr);
        // setText() does not emit editingFinished, so the signal is sent by hand to stand for the
        // user's Enter.
        scalar->setText(variable);
        emit scalar->editingFinished();
        QCoreApplication::processEvents();
        QAction *deselect = ShownMenuAction("Deselect All");
        ASSERT_NE(deselect, nullptr);
        deselect->trigger();
        QCoreApplication::processEvents();
    }

    // A member rather than a local, so the folder still exists while the fixture's TearDown runs.
    QTemporaryDir m_Root;
};
} // namespace

TEST_F(Plot3DChangedQFileWindowTest, ColouringByAFieldOfAChangedQFileIsRefusedAndToldOnce)
{
    if (IsSkipped() || HasFatalFailure())
        return;
    ASSERT_TRUE(m_Root.isValid());
    const auto rewrite = [](const QString &path, const std::vector<IVector3D> &dims) {
        CPlot3DWriter::SOptions options;
        options.kind = CPlot3DWriter::KindQ;
        return CPlot3DWriter::WriteFile(path, options, CPlot3DWriter::MakeBlocks(dims, options));
    };
    // Cuts only the tail, so the header still describes the full file: 3212 - 100 = 3112 bytes.
    const auto truncate = [](const QString &path) {
        QFile file(path);
        return file.resize(file.size() - 100);
    };
    struct SCase
    {
        const char *name;
        std::function<bool(const QString &)> change;
        // What the reason of the first block says after its file and block.
        QString what;
    };
    // The rewritten dimensions keep the node count, 5 x 3 x 4 = 5 x 4 x 3 = 60, so the file size
    // cannot give the change away; only the dimensions in the header differ.
    const SCase cases[] = {
        {"truncated", truncate, "its header asks for 3212 bytes, but the file has 3112 bytes"},
        {"block dimensions rewritten",
         [&rewrite](const QString &path) { return rewrite(path, {{5, 3, 4}, {3, 3, 2}}); },
         "its header now gives the block 5 x 3 x 4 nodes, where it gave 5 x 4 x 3"},
        {"removed", [](const QString &path) { return QFile::remove(path); }, "does not exist or is no file"},
    };
    int n = 0;
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.name);
        CPlot3DWindowScene scene;
        // Each case gets its own folder, "1" to "3", so a damaged file never reaches the next
        // case.
        const QString root = QDir(m_Root.path()).filePath(QString::number(++n));
        ASSERT_TRUE(QDir().mkpath(root));
        ASSERT_TRUE(scene.WriteWing(root));
        {
            // Scoped so that prompts of the analysis are not counted among the warnings checked
            // later.
            CScriptedPromptService analyzed;
            ASSERT_TRUE(scene.AnalyzeWing(CPlot3DWindowScene::AnalyzeEntry(*m_Window, "PLOT3D"), analyzed));
        }
        ISimulation *wing = ActiveSimulation();
        ASSERT_NE(wing, nullptr);
        const qint64 density = CVariableManager::Instance()->FindByName(wing->GetSimulationId(), "R", 1);
        ASSERT_NE(density, -1);
        ColourEverythingBy("R");
        ASSERT_EQ(wing->GetViewScalarVariable(m_nViewId), density);
        const QImage before = SceneImage();
        // Without this check, a picture with no coloured blocks would pass the comparison below
        // unnoticed.
        ASSERT_FALSE(MapColours(before).isEmpty());
        // Taken after colouring by "R", so only the refused request could raise the count.
        const int steps = wing->GetUndoCount();

        ASSERT_TRUE(c.change(scene.q));
        CScriptedPromptService prompts;
        ColourBy("RU");
        QCoreApplication::processEvents();
        const QImage after = SceneImage();

        const QStringList warnings = prompts.Warnings();
        // Both blocks are selected, yet the user gets one warning, not one per block.
        ASSERT_EQ(warnings.size(), 1) << warnings.join('\n').toStdString();
        const QString told = warnings.first();
        const QString first = QStringLiteral("The field 'RU' is not available: block 1 of 'wing.q' does not read, "
                                             "as the file has changed since it was read: ");
        EXPECT_TRUE(told.startsWith("Field Not Available: " + first)) << told.toStdString();
        EXPECT_TRUE(told.contains(c.what)) << told.toStdString();
        EXPECT_EQ(told.count("block 1 of 'wing.q'"), 1) << told.toStdString();
        EXPECT_EQ(wing->GetViewScalarVariable(m_nViewId), density);
        EXPECT_EQ(wing->GetUndoCount(), steps);
        EXPECT_EQ(ChangedPixels(before, after), 0);

        // Asked again, the field stays refused without a second word.
        ColourBy("RU");
        QCoreApplication::processEvents();
        // The same prompt service is still in place, so a count of 1 is the first warning alone.
        EXPECT_EQ(prompts.Warnings().size(), 1) << prompts.Warnings().join('\n').toStdString();
        EXPECT_EQ(ChangedPixels(before, SceneImage()), 0);
        // Closed inside the loop, so the next case's ActiveSimulation() cannot be this wing.
        ASSERT_TRUE(CloseEveryTab());
    }
}
