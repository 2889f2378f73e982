// A Tarno run folder analysed in the real window keeps how its view looked:
// a wall face made half transparent in the boundary-condition dock, the
// simulation closed (a display file is written in the run folder), then
// "Analyze...", "Tarno" on the same folder offers that file before an older
// one, and choosing it brings the transparency, drawn, and the camera's
// turn back. Its wall face coloured by T takes the colormap's colours.
#include "support/gui/CModuleWindowFixture.h"

#include "core/items/ISelectable.h"
#include "core/startup/CWidgetManager.h"
#include "data/variables/CVariableManager.h"
#include "gui/panels/CItemPanel.h"
#include "gui/widgets/CTabWidget.h"
#include "modules/tarno/docks/CTarnoBCDataDock.h"
#include "modules/tarno/model/CTarnoSimulation.h"
#include "selection/selectables/CSelectable.h"
#include "support/WaitUntil.h"
#include "support/gui/AnalysedRunFolders.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/WindowGestures.h"
#include "support/io/CTextTestDir.h"
#include "support/modules/kelvo/shared/UnsBlockFaces.h"
#include "view/drawables/IDrawable.h"
#include "view/panes/COglViewer.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QSpinBox>

namespace
{
class TarnoDisplayFileWindowTest : public CModuleWindowFixture
{
protected:

    void WriteRunFolder()
    {
        m_Run = WriteTarnoRun(m_Dir);
        ASSERT_FALSE(m_Run.isEmpty());
    }

    // "Analyze...", "Tarno" on the run folder, a fixed grid, the row of
    // the display file chosen (none: Skip).
    CTarnoSimulation *Analyze(CScriptedPromptService &prompts, const QVariant &displayChoice)
    {
        TarnoRun().answer(prompts, m_Run);
        prompts.Answer(displayChoice);
        ISimulation *analysed = AnalyzeThrough("Tarno");
        QDir::setCurrent(m_WorkingFolder);
        return dynamic_cast<CTarnoSimulation *>(analysed);
    }

    QJsonObject Camera() const
    {
        QJsonObject camera;
        CWidgetManager::Instance()->GetViewerCameraJson(m_nViewId, camera);
        return camera;
    }
    static QVector<double> Alphas(const ISelectable &face)
    {
        QVector<double> alphas;
        for (const IDrawable *drawable : face.GetDrawables(false))
            alphas.append(drawable->GetAlphaValue());
        return alphas;
    }

    CTextTestDir m_Dir;
    QString m_Run;
};

TEST_F(TarnoDisplayFileWindowTest, AWallFaceColouredByTDrawsTheColormapAcrossItsTemperatures)
{
    WriteRunFolder();
    CScriptedPromptService prompts;
    CTarnoSimulation *analysed = Analyze(prompts, QVariant());
    ASSERT_NE(analysed, nullptr) << prompts.Titles().join(", ").toStdString();
    CSelectable *face = FindBCFace(*analysed, m_nViewId, "Wall_top");
    ASSERT_NE(face, nullptr);
    LookAtUnitCubeObliquely(*m_Window->findChild<COglViewer *>()->m_pDrawer);
    ASSERT_TRUE(WaitUntil([this] { return ScenePixels() > 0; }));
    const QImage plain = SceneImage();
    EXPECT_TRUE(MapColours(plain).isEmpty());

    ASSERT_NO_FATAL_FAILURE(ColourEverythingBy("T"));
    const qint64 temperature = CVariableManager::Instance()->FindByName(analysed->GetSimulationId(), "T", 1);
    ASSERT_NE(temperature, -1);
    ASSERT_FALSE(face->GetDrawables(false).isEmpty());
    for (const IDrawable *drawable : face->GetDrawables(false))
        EXPECT_EQ(drawable->GetActiveScalarVariable(), temperature);

    // The face is no longer grey: its nodes' 300 to 600 spread over the map.
    const QImage coloured = SceneImage();
    EXPECT_GT(ChangedPixels(plain, coloured), 0);
    EXPECT_GT(MapColours(coloured).size(), 1);
}

TEST_F(TarnoDisplayFileWindowTest, AFaceMadeTransparentComesBackFromTheDisplayFileWrittenAtClose)
{
    WriteRunFolder();
    const QString older = "2020-01-01~00:00:00~analyze.disp";
    ASSERT_FALSE(m_Dir.Write("run/" + older, "{\"version\": 1}").isEmpty());
    CScriptedPromptService prompts;
    CTarnoSimulation *analysed = Analyze(prompts, QVariant());
    ASSERT_NE(analysed, nullptr) << prompts.Titles().join(", ").toStdString();
    // The older file is offered and skipped.
    ASSERT_EQ(prompts.Prompts().size(), 3) << prompts.Titles().join(", ").toStdString();
    EXPECT_EQ(prompts.Prompts().last().title, "Select Display File");
    EXPECT_EQ(prompts.Prompts().last().options, QStringList{older});
    EXPECT_TRUE(analysed->GetDisplayFile().isEmpty());
    EXPECT_EQ(analysed->GetName(), "run-Tarno");
    CSelectable *face = FindBCFace(*analysed, m_nViewId, "Wall_top");
    ASSERT_NE(face, nullptr);
    ASSERT_TRUE(face->IsVisible(false));
    LookAtUnitCubeObliquely(*m_Window->findChild<COglViewer *>()->m_pDrawer);
    ASSERT_TRUE(WaitUntil([this] { return ScenePixels() > 0; }));
    const QImage opaque = SceneImage();

    // The face double-clicked in the item panel, its transparency set to 50.
    CItemPanel *panel = FindItemPanel(*m_Window, m_nViewId, analysed->GetSimulationId());
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(DoubleClickItemPanelEntry(*panel, face));
    auto *dock = m_Window->findChild<CTarnoBCDataDock *>();
    ASSERT_NE(dock, nullptr);
    ASSERT_TRUE(dock->isVisible());
    EXPECT_EQ(dock->findChild<QLabel *>(QString(), Qt::FindDirectChildrenOnly)->text(), "Boundary: Wall_top");
    auto *transparency = dock->findChild<QSpinBox *>("m_pTransparencySpinBox");
    ASSERT_NE(transparency, nullptr);
    transparency->setValue(50);
    ASSERT_FALSE(Alphas(*face).isEmpty());
    for (const double alpha : Alphas(*face))
        EXPECT_DOUBLE_EQ(alpha, 0.5);
    const QImage half = SceneImage();
    EXPECT_GT(ChangedPixels(opaque, half), 0);

    const QJsonObject camera = Camera().value("camera").toObject();
    const QString blockName = analysed->GetItemList(CTarnoSimulation::BlockItemType).first()->GetName(0);

    // Closed: a display file is written in the run folder.
    auto *tabs = m_Window->findChild<CTabWidget *>("m_pSimulationTabList");
    ASSERT_NE(tabs, nullptr);
    // Its data is not saved: Yes, then "Close" for the display file.
    prompts.Answer(int(QMessageBox::Yes));
    prompts.Answer(1);
    emit tabs->tabCloseRequested(0);
    QCoreApplication::processEvents();
    ASSERT_EQ(ActiveSimulation(), nullptr);
    QStringList written = QDir(m_Run).entryList({"*~analyze.disp"}, QDir::Files);
    written.removeOne(older);
    ASSERT_EQ(written.size(), 1) << prompts.Titles().join(", ").toStdString();
    const QJsonObject root =
        QJsonDocument::fromJson(CTextTestDir::Read(QDir(m_Run).filePath(written.first()))).object();
    EXPECT_EQ(root.keys(),
              (QStringList{"userCustomSettings", "userCustomSettings_comment", "version", "viewer", "viewportDisp"}));
    const QJsonObject display = root.value("viewportDisp").toObject();
    EXPECT_FALSE(display.contains("aeroPoints"));
    EXPECT_EQ(display.value("meshBlocks").toArray().first().toObject().value("blockName"), blockName);

    // Analysed again: the file is offered first, and chosen.
    const int asked = prompts.Prompts().size();
    CTarnoSimulation *again = Analyze(prompts, 0);
    ASSERT_NE(again, nullptr);
    ASSERT_EQ(prompts.Prompts().size(), asked + 3) << prompts.Titles().join(", ").toStdString();
    const CScriptedPromptService::SPrompt &offer = prompts.Prompts().last();
    EXPECT_EQ(offer.title, "Select Display File");
    EXPECT_EQ(offer.options, (QStringList{written.first(), older}));
    EXPECT_EQ(again->GetDisplayFile(), QDir(m_Run).filePath(written.first()));
    CSelectable *restored = FindBCFace(*again, m_nViewId, "Wall_top");
    ASSERT_NE(restored, nullptr);
    EXPECT_TRUE(restored->IsVisible(false));
    ASSERT_FALSE(Alphas(*restored).isEmpty());
    for (const double alpha : Alphas(*restored))
        EXPECT_DOUBLE_EQ(alpha, 0.5);
    // The camera turned back as it was; its zoom follows the pane's new size.
    for (const char *key : {"viewMatrix", "viewCenter"})
        EXPECT_EQ(Camera().value("camera").toObject().value(key), camera.value(key)) << key;
    // The picture is the half transparent one.
    const QImage back = SceneImage();
    for (IDrawable *drawable : restored->GetDrawables(false))
        drawable->SetAlphaValue(1.0);
    EXPECT_GT(ChangedPixels(back, SceneImage()), 0);
    for (IDrawable *drawable : restored->GetDrawables(false))
        drawable->SetAlphaValue(0.5);
    EXPECT_EQ(ChangedPixels(back, SceneImage()), 0);
}
} // namespace
