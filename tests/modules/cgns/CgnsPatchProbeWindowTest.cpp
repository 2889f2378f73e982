// The probe on a boundary patch of an unstructured CGNS zone in the main
// window tells only what is picked now: no index of an earlier structured
// pick, and the value the file holds at the node also where the patch is
// shown as contours, never a made-up number.
#include "support/modules/cgns/CCgnsAnalyzeWindowFixture.h"

#include "data/variables/CVariableManager.h"
#include "selection/CSelectableManager.h"
#include "selection/selectables/CUnstructuredBCSelectable.h"
#include "support/view/ViewInput.h"

#include <vector>

namespace
{
using Uns = CUnstructuredCgnsWriter;

class CgnsPatchProbeWindowTest : public CCgnsAnalyzeWindowFixture
{
protected:
    // Analyses a layout folder of the unit hexahedron, its pressure 10 n at
    // node n and "Wall" its y = 0 face, and selects the wall's entry; the
    // wall, null when a step fails.
    CUnstructuredBCSelectable *AnalyzeWall(const QString &folder, CScriptedPromptService &prompts)
    {
        Uns::SZone zone = Uns::WithField(Uns::FlowZone("wing", {"Wall"}), "Pressure", 2);
        for (size_t n = 0; n < zone.solutions[0].fields[0].values.size(); ++n)
            zone.solutions[0].fields[0].values[n] = 10.0 * double(n + 1);
        if (!Uns::Write(folder + "/part-t10.cgns", zone) || !WriteLayout(folder))
            return (ADD_FAILURE() << "the files are not written", nullptr);
        ISimulation *simulation = Analyze(folder, prompts);
        if (simulation == nullptr || simulation->GetItemList(CUnsBlock::kItemType).size() != 1)
            return (ADD_FAILURE() << Boxes(prompts).join('\n').toStdString(), nullptr);
        const CItem &block = *simulation->GetItemList(CUnsBlock::kItemType).first();
        auto *tabs = m_Window->findChild<CTabWidget *>("m_pSimulationTabList");
        auto *panel = tabs ? qobject_cast<CItemPanel *>(tabs->currentWidget()) : nullptr;
        for (ISelectable *selectable :
             CSelectableManager::Instance()->GetSelectableList(m_View->m_nViewId, simulation->GetSimulationId())) {
            auto *patch = dynamic_cast<CUnstructuredBCSelectable *>(selectable);
            QTreeWidgetItem *entry = patch && GetBCName(block, patch->GetBCIndex()) == "Wall" && panel
                                         ? panel->FindCategoryEntry(patch)
                                         : nullptr;
            if (entry != nullptr) {
                entry->setSelected(true);
                return patch;
            }
        }
        return (ADD_FAILURE() << "no entry of the wall", nullptr);
    }

    // The pointer moved onto the point and the probe taken there, as a
    // hover does.
    void ProbeAt(const DVector3D &at)
    {
        SendMouse(m_View, QEvent::MouseMove, m_View->ProjectToWidget(at), Qt::NoButton, Qt::NoButton);
        m_View->ProbeRect(m_View->SelectionBoxAtPointer());
    }

    // A click of the point in point-picking mode.
    void ClickAt(const DVector3D &at)
    {
        const QPoint pos = m_View->ProjectToWidget(at);
        SendMouse(m_View, QEvent::MouseMove, pos, Qt::NoButton, Qt::NoButton);
        SendMouse(m_View, QEvent::MouseButtonPress, pos, Qt::LeftButton, Qt::LeftButton);
        SendMouse(m_View, QEvent::MouseButtonRelease, pos, Qt::LeftButton, Qt::NoButton);
    }

    // The node of the wall's picked corner (0 or 1, 0, 0 or 1).
    static int WallNode(const DVector3D &picked)
    {
        return picked.z == 0.0 ? (picked.x == 0.0 ? 1 : 2) : (picked.x == 0.0 ? 5 : 6);
    }
};
} // namespace

// A structured node's indices are shown and handed on; a wall picked next
// has none, so neither its read-out nor what the point receivers get holds
// the structured node's.
TEST_F(CgnsPatchProbeWindowTest, APatchPickedAfterAStructuredNodeShowsAndHandsOnNoIndex)
{
    const QString structured = Folder("blocks");
    ASSERT_TRUE(CCgnsWriter::Write(structured + "/wing.cgns",
                                   {CCgnsWriter::MakeBase({FlowBlock({3, 3, 2}, {3.0, 0.0, 0.0})})}));
    CScriptedPromptService prompts;
    ISimulation *blocks = Analyze(structured, prompts);
    ASSERT_NE(blocks, nullptr) << Boxes(prompts).join('\n').toStdString();
    CUnstructuredBCSelectable *wall = AnalyzeWall(Folder("layout"), prompts);
    ASSERT_NE(wall, nullptr);
    const QVector<qint64> shown = CSimulationManager::Instance()->GetSimulationIdsOfView(m_View->m_nViewId);
    ASSERT_TRUE(shown.contains(blocks->GetSimulationId()));
    m_View->FitToBox(DVector3D{-0.5, -0.5, -0.5}, DVector3D{5.5, 2.5, 1.5});
    ASSERT_TRUE(WaitUntil([&] { return Render(m_View) > 0; }));

    // What the point receivers get, as the window hands it on.
    std::vector<std::pair<DVector3D, IVector3D>> received;
    QObject::connect(m_Window->GetViewer(), &COglViewer::SignalPointSelected, m_Window.get(),
                     [&received](DVector3D point, IVector3D ijk) { received.emplace_back(point, ijk); });
    m_View->SlotMode(OglMouseModePickPoint);
    // The block's corner node (3, 0, 1) is its node (1, 1, 2).
    const DVector3D corner{3.0, 0.0, 1.0};
    ClickAt(corner);
    ASSERT_TRUE(m_View->IsProbeFound());
    const IVector3D structuredIndex = m_View->GetProbeIndex();
    ASSERT_FALSE(structuredIndex == (IVector3D{0, 0, 0}));
    EXPECT_TRUE(m_View->ProbeText(true).contains("IJK: (")) << qPrintable(m_View->ProbeText(true));
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].second, structuredIndex);

    ClickAt(DVector3D{0.0, 0.0, 1.0});
    ASSERT_TRUE(m_View->IsProbeFound());
    const QString text = m_View->ProbeText(true);
    EXPECT_TRUE(text.startsWith("Face Wall")) << qPrintable(text);
    EXPECT_FALSE(text.contains("IJK")) << qPrintable(text);
    EXPECT_EQ(m_View->GetProbeIndex(), (IVector3D{0, 0, 0}));
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[1].first.y, 0.0);
    EXPECT_EQ(received[1].second, (IVector3D{0, 0, 0}));
    m_View->SlotMode(OglMouseModeNone);
    m_View->makeCurrent();
}

// A wall shown by each display reads the pressure the file holds at the
// picked node; with contours, which a patch does not draw, too.
TEST_F(CgnsPatchProbeWindowTest, AWallReadsTheNodesValueWhateverItsDisplay)
{
    CScriptedPromptService prompts;
    CUnstructuredBCSelectable *wall = AnalyzeWall(Folder("layout"), prompts);
    ASSERT_NE(wall, nullptr);
    QLineEdit *scalar = m_Window->GetVariableCommands()->Widgets().scalarField;
    ASSERT_NE(scalar, nullptr);
    scalar->setText("Pressure");
    emit scalar->editingFinished();
    ASSERT_NE(wall->GetScalarVariable(), -1);
    for (const char *display : {"Shaded", "Contour", "Wireframe"}) {
        SCOPED_TRACE(display);
        ASSERT_TRUE(ChooseShownMenuPath(*m_Window, {"Display", display}));
        // Contours paint nothing of a patch: one frame is drawn all the same.
        Render(m_View);
        ProbeAt(DVector3D{0.0, 0.0, 1.0});
        ASSERT_TRUE(m_View->IsProbeFound());
        const DVector3D &picked = m_View->GetProbePosition();
        ASSERT_EQ(picked.y, 0.0);
        const QString text = m_View->ProbeText(true);
        EXPECT_TRUE(text.endsWith(QString("Pressure: %1").arg(10 * WallNode(picked)))) << qPrintable(text);
    }
    m_View->makeCurrent();
}
