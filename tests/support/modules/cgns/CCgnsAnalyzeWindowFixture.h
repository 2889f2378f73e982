#pragma once

#include "core/items/CItem.h"
#include "core/modules/CModuleRegistry.h"
#include "core/simulation/CSimulationManager.h"
#include "core/startup/CWidgetManager.h"
#include "data/managers/CGridManager.h"
#include "data/managers/CSolutionManager.h"
#include "gui/commands/CVariableCommands.h"
#include "gui/mainwindow/CMainWindow.h"
#include "gui/panels/CItemPanel.h"
#include "gui/widgets/CTabWidget.h"
#include "io/cgns/file/CCgnsFile.h"
#include "io/cgns/zones/CgnsMetadataCache.h"
#include "modules/ModuleTable.h"
#include "modules/kelvo/model/sources/CCgnsUnstructSimulation.h"
#include "modules/kelvo/shared/model/CUnsBlock.h"
#include "selection/selectables/CSelectable.h"
#include "support/WaitUntil.h"
#include "support/core/ManagerReset.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/CTemporarySettings.h"
#include "support/gui/WindowGestures.h"
#include "support/io/CCgnsWriter.h"
#include "support/io/CForeignCgnsFiles.h"
#include "support/io/CUnstructuredCgnsWriter.h"
#include "support/io/CellFieldCgnsFiles.h"
#include "support/modules/kelvo/shared/UnsBlockFaces.h"
#include "support/view/CGLViewFixture.h"
#include "view/opengl/COpenGLDrawer.h"
#include "view/panes/COglViewer.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTreeWidgetItem>
#include <QWindow>

#include <memory>
#include <vector>

// The shown main window over the product's modules, its view ready, a
// folder for the files a test writes and the gestures of "Analyze..." >
// "CGNS" on them.
class CCgnsAnalyzeWindowFixture : public CGLViewFixture
{
protected:
    // A lattice zone with a "Pressure" and a "MomentumX" field at its nodes.
    static CCgnsWriter::SZone FlowBlock(const std::vector<qint64> &dims, const DVector3D &offset)
    {
        CCgnsWriter::SZone zone = CCgnsWriter::Lattice(dims, offset);
        std::vector<double> pressure(zone.nodes.size());
        for (size_t n = 0; n < pressure.size(); ++n)
            pressure[n] = 1.0 + double(n);
        zone.solutions = {CCgnsWriter::MakeSolution(
            "FlowSolution", 2, {{"Pressure", pressure}, {"MomentumX", std::vector<double>(pressure.size(), 2.0)}})};
        return zone;
    }

    // The window and its item panel find the modules in the process's registry.
    static void SetUpTestSuite() { RegisterModules(GetModuleRegistry(), ModuleTable()); }
    static void TearDownTestSuite() { UnregisterModules(GetModuleRegistry()); }
    void SetUp() override
    {
        CGLViewFixture::SetUp();
        if (IsSkipped())
            return;
        ClearCgnsMetadataCache();
        m_Window = std::make_unique<CMainWindow>();
        m_Window->resize(1000, 700);
        m_Window->show();
        ASSERT_TRUE(WaitUntil([this] { return m_Window->windowHandle()->isExposed(); }));
        m_View = m_Window->GetViewer()->m_pDrawer;
        ASSERT_TRUE(WaitUntil([this] { return m_View->isValid() && m_View->GetViewportWidth() > 0; }));
        UsePlainBackground();
    }
    void TearDown() override
    {
        m_Window.reset();
        ResetSimulationManager();
        ResetVariableManager();
        CGridManager::Instance().Clear();
        CSolutionManager::Instance().Clear();
        ClearCgnsMetadataCache();
        CGLViewFixture::TearDown();
    }

    QString Folder(const QString &name) const
    {
        const QString path = m_Root.filePath(name);
        EXPECT_TRUE(QDir().mkpath(path));
        return path;
    }
    // A layout folder: one partition file of one flow zone with a pressure
    // field, listed by the frame's layout file.
    static bool WriteLayoutFolder(const QString &folder)
    {
        using Uns = CUnstructuredCgnsWriter;
        return Uns::Write(folder + "/part-t10.cgns",
                          Uns::WithField(Uns::FlowZone("wing", {"Wall", "far"}), "Pressure", 2)) &&
               WriteLayout(folder);
    }
    // Chooses the folder in the entry's directory chooser, the later answers
    // scripted after it; the simulation the view shows afterwards.
    ISimulation *Analyze(const QString &folder, CScriptedPromptService &prompts, const QVariantList &later = {})
    {
        QAction *entry = FindToolButtonEntry(*m_Window, "Analyze...", "CGNS");
        EXPECT_NE(entry, nullptr);
        if (!entry)
            return nullptr;
        prompts.Answer(QStringList{folder});
        for (const QVariant &answer : later)
            prompts.Answer(answer);
        entry->trigger();
        QCoreApplication::processEvents();
        return CSimulationManager::Instance()->FindViewSimulation(m_View->m_nViewId);
    }
    // Writes each zone as one time of a series ("flow-t1.cgns" on, or
    // "flow.cgns" for one) and analyses the folder; the values the library
    // reads of each file's cell-centred "Pressure" in `pressures`. Null,
    // with the failure reported, when a step fails.
    ISimulation *AnalyzeCellSeries(const QString &folder, const std::vector<CCgnsWriter::SZone> &times,
                                   std::vector<std::vector<double>> &pressures, CScriptedPromptService &prompts)
    {
        pressures.assign(times.size(), {});
        for (size_t t = 0; t < times.size(); ++t) {
            const QString path = folder + (times.size() == 1 ? QString("/flow.cgns")
                                                             : QStringLiteral("/flow-t%1.cgns").arg(t + 1));
            QString error;
            if (!CCgnsWriter::Write(path, {CCgnsWriter::MakeBase({times[t]})}) ||
                !CellFieldCgnsFiles::LibraryValues(path, 1, "Pressure", 2, pressures[t], error))
                return (ADD_FAILURE() << "the file is not written or read: " << qPrintable(error), nullptr);
        }
        const QVariantList series = times.size() == 1 ? QVariantList() : QVariantList{int(QMessageBox::No)};
        ISimulation *simulation = Analyze(folder, prompts, series);
        if (simulation == nullptr)
            ADD_FAILURE() << "not analysed: " << Boxes(prompts).join('\n').toStdString();
        return simulation;
    }
    // The same for the zone alone.
    ISimulation *AnalyzeCellZone(const QString &folder, const CCgnsWriter::SZone &zone,
                                 std::vector<double> &pressures, CScriptedPromptService &prompts)
    {
        std::vector<std::vector<double>> read;
        ISimulation *simulation = AnalyzeCellSeries(folder, {zone}, read, prompts);
        pressures = read.front();
        return simulation;
    }
    // Analyzes the folder of the readable file: one open of each CGNS file
    // there (`files`) gives the block with its conditions and counts,
    // drawn; the simulation goes.
    void ExpectReadAsWritten(const QString &folder, const CForeignCgnsFiles::SReadable &c, qint64 files = 1)
    {
        CScriptedPromptService prompts;
        const qint64 opened = CCgnsFile::OpenCount();
        auto *simulation = dynamic_cast<CCgnsUnstructSimulation *>(Analyze(folder, prompts));
        ASSERT_NE(simulation, nullptr) << Boxes(prompts).join('\n').toStdString();
        EXPECT_EQ(CCgnsFile::OpenCount() - opened, files);
        EXPECT_TRUE(Boxes(prompts).isEmpty()) << Boxes(prompts).join('\n').toStdString();
        CUnsBlock *block = OnlyUnsBlock(*simulation);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(SortedBCNames(*block), c.boundaries);
        EXPECT_EQ(block->GetNodeCount(), c.nodes);
        EXPECT_TRUE(WaitUntil([&] { return Render(m_View) > 0; }));
        EXPECT_EQ(block->GetCellCount(), c.cells);
        CSimulationManager::Instance()->DiscardSimulation(simulation->GetSimulationId());
        QCoreApplication::processEvents();
    }
    // The layout file of the folder, naming its "part-t10.cgns".
    static bool WriteLayout(const QString &folder)
    {
        QFile layout(folder + "/flow-t10.fvlayout");
        return layout.open(QIODevice::WriteOnly) && layout.write("part-t10.cgns\n") > 0;
    }
    // The block's entry of the shown item panel selected and the view
    // coloured by the variable through the scalar field; the entry, null
    // when the panel or the entry is missing.
    QTreeWidgetItem *ColourBy(CItem &block, const QString &variable)
    {
        auto *tabs = m_Window->findChild<CTabWidget *>("m_pSimulationTabList");
        auto *panel = tabs ? qobject_cast<CItemPanel *>(tabs->currentWidget()) : nullptr;
        auto *main = dynamic_cast<CSelectable *>(block.GetMainSelectable(m_View->m_nViewId));
        QTreeWidgetItem *entry = panel && main ? panel->FindCategoryEntry(main) : nullptr;
        QLineEdit *scalar = m_Window->GetVariableCommands()->Widgets().scalarField;
        if (entry == nullptr || scalar == nullptr)
            return nullptr;
        entry->setSelected(true);
        scalar->setText(variable);
        emit scalar->editingFinished();
        return entry;
    }
    static QStringList Boxes(const CScriptedPromptService &prompts)
    {
        QStringList boxes;
        for (const CScriptedPromptService::SPrompt &prompt : prompts.Prompts()) {
            if (prompt.kind != "directory")
                boxes.append(prompt.kind + " " + prompt.title + ": " + prompt.text);
        }
        return boxes;
    }
    static int CountScenePixels(const QImage &image, const QRect &area)
    {
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                count += image.pixelColor(x, y) != kBackground;
        return count;
    }
    int Render(COpenGLDrawer *view)
    {
        CWidgetManager::Instance()->UpdateViews(view->m_nViewId, true, false);
        QCoreApplication::processEvents();
        const QImage image = view->grabFramebuffer();
        return CountScenePixels(image, image.rect());
    }

    CTemporarySettings m_Settings{CTemporarySettings::Preferences_e::Keep};
    QTemporaryDir m_Root;
    std::unique_ptr<CMainWindow> m_Window;
    COpenGLDrawer *m_View = nullptr;
};
