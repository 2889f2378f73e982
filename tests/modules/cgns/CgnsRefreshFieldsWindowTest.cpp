// "Analyze..." > "CGNS" of a folder whose file is read whole, then its
// "Pressure" field stored again in another file (HDF5 external storage)
// and "Refresh Simulation" of the item panel clicked: the case is read
// again, the field left out and named once in the reload's warning.
#include "support/modules/cgns/CCgnsAnalyzeWindowFixture.h"

#include "core/simulation/ISimulation.h"
#include "data/variables/CVariableManager.h"
#include "support/gui/ChooseCommand.h"
#include "support/gui/ReloadGestures.h"
#include "support/io/CHostileCgnsStorage.h"
#include "selection/CSelectableManager.h"
#include "view/annotations/CAnnotationColormap.h"
#include "view/drawables/IDrawable.h"

#include <QAbstractButton>

#include <functional>

namespace
{
// Checks what the main window does when a CGNS file changes on disk between its analysis and a
// refresh. Both tests write a file, analyse it through the window, alter that same file and click
// the refresh button, then judge only the message boxes added since the click and require the
// simulation's id to lead to the same object. The first test repeats this for an unstructured and
// a structured file, discarding each simulation at the end. The second keeps one simulation
// through five rewrites, so each step starts from the state the one before left.
class CgnsRefreshFieldsWindowTest : public CCgnsAnalyzeWindowFixture
{
protected:
    // Searches the current tab only, so it has to be called once Analyze() has brought up the
    // simulation's tab. Null when there is no tab list, the current tab is no item panel, or the
    // panel has no such button.
    QAbstractButton *RefreshButton() const
    {
        auto *tabs = m_Window->findChild<CTabWidget *>("m_pSimulationTabList");
        auto *panel = tabs ? qobject_cast<CItemPanel *>(tabs->currentWidget()) : nullptr;
        return panel ? panel->findChild<QAbstractButton *>("m_pRefreshSimulationB") : nullptr;
    }
};

TEST_F(CgnsRefreshFieldsWindowTest, AFieldStoredInAnotherFileSinceTheAnalyzeIsNamedOnceByTheRefresh)
{
    using Uns = CUnstructuredCgnsWriter;
    struct SCase
    {
        const char *name;
        std::function<bool(const QString &path)> write;
        // The title expected on the warning box, which differs between the two kinds of zone
        // although the text is the same.
        QString title;
    };
    const std::vector<SCase> cases = {
        {"unstructured",
         [](const QString &path) {
             return Uns::Write(path, Uns::WithField(Uns::FlowZone("Box", {"Wall", "far"}), "Pressure", 2));
         },
         "Refresh Simulation"},
        {"structured",
         [](const QString &path) {
             // Named "Box" as in the unstructured case, so that one HDF5 path and one expected
             // reason serve both.
             const CCgnsWriter::SZone block = CCgnsWriter::Named(FlowBlock({4, 3, 2}, {}), "Box");
             return CCgnsWriter::Write(path, {CCgnsWriter::MakeBase({block})});
         },
         "CGNS (Structured)"},
    };
    const QString reason = QStringLiteral("Pressure of zone 'Box' in base 'Base' is stored in another file (HDF5 "
                                          "external storage), which the program does not read");
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = Folder(c.name);
        const QString path = folder + "/box.cgns";
        ASSERT_TRUE(c.write(path));
        CScriptedPromptService prompts;
        ISimulation *simulation = Analyze(folder, prompts);
        ASSERT_NE(simulation, nullptr) << Boxes(prompts).join('\n').toStdString();
        // No box may appear while the field is still stored in the file itself; the warning
        // expected below can then only come from the refresh.
        ASSERT_TRUE(Boxes(prompts).isEmpty()) << Boxes(prompts).join('\n').toStdString();
        const qint64 simulationId = simulation->GetSimulationId();

        QFile notes(folder + "/notes.txt");
        ASSERT_TRUE(notes.open(QIODevice::WriteOnly) && notes.write(QByteArray(4096, 'x')) == 4096);
        // Closed before the field is pointed at it, so that the buffered bytes are on disk by
        // then.
        notes.close();
        ASSERT_TRUE(CHostileCgnsStorage::StoreExternally(path, "/Base/Box/FlowSolution/Pressure",
                                                         QFile::encodeName(notes.fileName())));
        QAbstractButton *refresh = RefreshButton();
        ASSERT_NE(refresh, nullptr);
        ASSERT_TRUE(refresh->isVisible());
        const int before = Boxes(prompts).size();
        refresh->click();
        QCoreApplication::processEvents();
        QStringList boxes = Boxes(prompts);
        // The prompt service keeps the boxes of the whole case; those counted before the click are
        // dropped so that the exact comparison sees the refresh's own.
        boxes.erase(boxes.begin(), boxes.begin() + before);
        ASSERT_EQ(boxes.size(), 1) << boxes.join('\n').toStdString();
        EXPECT_EQ(boxes.first(), "warning " + c.title + ": These fields are not read:\n" + reason + ".");
        // Fatal on failure, because the lines below go on using the pointer obtained before the
        // refresh.
        ASSERT_EQ(CSimulationManager::Instance()->FindSimulation(simulationId), simulation);
        EXPECT_FALSE(simulation->GetItemList(-1).isEmpty());
        // No solution of the field is registered (a variable a reload does
        // not use may stay).
        const qint64 pressure = CVariableManager::Instance()->FindByName(simulationId, "Pressure", 1);
        // Either outcome is accepted: the variable is gone (-1), or it remains without a solution
        // for this simulation. The -1 is tested first, so HasSolution() is not asked about a
        // missing variable.
        EXPECT_TRUE(pressure == -1 || !CSolutionManager::Instance().HasSolution(pressure, simulationId));
        CSimulationManager::Instance()->DiscardSimulation(simulationId);
        QCoreApplication::processEvents();
    }
    m_View->makeCurrent();
}
} // namespace

// Block 2 of a two-block result coloured by "Temperature" as contours, the
// file then rewritten without that field and refreshed: the block is drawn
// as it is uncoloured (its outline), one warning names the block and the
// field, and the block keeps its colouring, so that a refresh that brings
// the field back colours it again. A refresh that changes nothing says
// nothing; one that removes the variable still draws the block, which
// keeps the variable's name and is coloured by the field once it is back.
TEST_F(CgnsRefreshFieldsWindowTest, ABlockColouredByAFieldTheFileLosesIsDrawnUncolouredAndNamedOnce)
{
    const QString folder = Folder("lost");
    const QString path = folder + "/wing.cgns";
    // Rewrites the same path with the same two blocks, the second shifted by 12 in x so that they
    // lie apart; only the presence of Temperature differs between calls. Both blocks get or lose
    // it together.
    const auto write = [&](bool temperature) {
        std::vector<CCgnsWriter::SZone> zones;
        for (int b = 0; b < 2; ++b) {
            CCgnsWriter::SZone zone = CCgnsWriter::Named(FlowBlock({5, 4, 3}, {12.0 * b, 0.0, 0.0}), b ? "Two" : "One");
            if (temperature) {
                // One value per node, rising by 2 from 300: the 60 nodes of a 5 x 4 x 3 block run
                // from 300 to 418, a varying field that contours can show.
                std::vector<double> values(zone.nodes.size());
                for (size_t n = 0; n < values.size(); ++n)
                    values[n] = 300.0 + 2.0 * double(n);
                zone.solutions.front().fields.push_back({"Temperature", values});
            }
            zones.push_back(zone);
        }
        return CCgnsWriter::Write(path, {CCgnsWriter::MakeBase(zones)});
    };
    ASSERT_TRUE(write(true));
    CScriptedPromptService prompts;
    ISimulation *simulation = Analyze(folder, prompts);
    ASSERT_NE(simulation, nullptr) << Boxes(prompts).join('\n').toStdString();
    ASSERT_TRUE(Boxes(prompts).isEmpty()) << Boxes(prompts).join('\n').toStdString();
    const qint64 simulationId = simulation->GetSimulationId();
    // The lambdas below read ids through these pointers after every refresh as well, so the test
    // relies on a reload keeping the block items themselves.
    const QVector<CItem *> blocks = simulation->GetItemList(0);
    ASSERT_EQ(blocks.size(), 2);
    const qint64 viewId = m_View->m_nViewId;
    ASSERT_NE(ColourBy(*blocks[1], "Temperature"), nullptr);
    ASSERT_TRUE(ChooseShownMenuPath(*m_Window, {"Display", "Contour"}));
    const qint64 temperature = CVariableManager::Instance()->FindByName(simulationId, "Temperature", 1);
    ASSERT_NE(temperature, -1);

    // Asks the manager anew at each call, so that the checks after a refresh see the faces
    // registered then.
    const auto faces = [&](int b) {
        return CSelectableManager::Instance()->GetItemSelectables(viewId, simulationId, blocks[b]->GetId(), 8);
    };
    // The pixels block 2 adds to the picture of block 1.
    const auto secondBlockPixels = [&] {
        // Whatever both frames share, such as block 1, cancels out in the difference. The faces
        // are shown again before returning, since later checks and steps need block 2 visible.
        const int both = Render(m_View);
        for (ISelectable *face : faces(1))
            face->SetVisible(false, false);
        const int first = Render(m_View);
        for (ISelectable *face : faces(1))
            face->SetVisible(true, false);
        return both - first;
    };
    // Counts block 2's drawables with active contours, and on the way checks that each keeps its
    // variable and display type even while it is drawn uncoloured.
    const auto contoured = [&] {
        int count = 0;
        for (ISelectable *face : faces(1)) {
            for (IDrawable *drawable : face->GetDrawables(false)) {
                // Looked up by name each time instead of using the id found above: one step
                // removes the variable, where both sides must be -1, and the next brings it back
                // as a new one.
                EXPECT_EQ(drawable->GetScalarVariable(), CVariableManager::Instance()->FindByName(simulationId,
                                                                                                  "Temperature", 1));
                EXPECT_EQ(drawable->GetDisplayType(), 4);
                count += drawable->ContoursActive() ? 1 : 0;
            }
        }
        return count;
    };
    // Whether a legend the view shows tells Temperature.
    const auto legendTellsTemperature = [&] {
        // A frame is drawn first so that the legends asked for belong to the present state.
        Render(m_View);
        for (const CAnnotation *shown : m_View->GetShownLegends()) {
            const auto *legend = dynamic_cast<const CAnnotationColormap *>(shown);
            if (legend && legend->ToldContent().contains("Temperature"))
                return true;
        }
        return false;
    };
    // The command toggles, so it is chosen once and the legend stays switched on for all the
    // steps.
    ASSERT_TRUE(ChooseCommand(*m_Window, "Show / Hide Legend"));
    ASSERT_FALSE(faces(1).isEmpty());
    // With the field present, pixels, contours and legend must all be there; otherwise their
    // absence after a refresh would prove nothing.
    EXPECT_GT(secondBlockPixels(), 0);
    EXPECT_GT(contoured(), 0);
    EXPECT_TRUE(legendTellsTemperature());

    // Compared as a whole. Block 1 loses Temperature too but is not coloured by it, so only Block
    // 2 may be listed.
    const QString told = "warning CGNS (Structured): The file " + path +
                         " no longer gives values of Temperature.\nDrawn uncoloured, as the variable each is "
                         "coloured by has no values:\nBlock 2 (Temperature)\nEach keeps its variable and is "
                         "coloured by it again once a refresh brings its values back.";
    // For each step: whether the rewritten file holds Temperature, whether the refresh warns, and
    // whether contours and legend are expected afterwards.
    struct SStep
    {
        const char *what;
        bool temperature;
        bool box;
        bool contours;
    };
    // The order matters. A warning is due only when values are lost, so the fourth step,
    // refreshing a file that still lacks the field, expects none; it also removes the variable,
    // which the fifth step needs in order to test colouring by a new one.
    const SStep steps[] = {{"the field gone", false, true, false},
                           {"the field back", true, false, true},
                           {"gone again", false, true, false},
                           {"still gone: the variable goes", false, false, false},
                           {"back once more, to a new variable", true, false, true}};
    for (const SStep &step : steps) {
        SCOPED_TRACE(step.what);
        ASSERT_TRUE(write(step.temperature));
        // Boxes add up over the steps: the third starts with 1 from the first and ends with 2,
        // leaving one of its own, while the fourth starts and ends with 2, leaving none.
        const int before = Boxes(prompts).size();
        ASSERT_TRUE(ClickReloadButton(*m_Window, viewId, simulationId));
        QStringList boxes = Boxes(prompts);
        boxes.erase(boxes.begin(), boxes.begin() + before);
        if (step.box) {
            ASSERT_EQ(boxes.size(), 1) << boxes.join('\n').toStdString();
            EXPECT_EQ(boxes.first(), told);
        } else {
            EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
        }
        ASSERT_EQ(CSimulationManager::Instance()->FindSimulation(simulationId), simulation);
        // Required in every step: losing its colour must not make the block vanish.
        EXPECT_GT(secondBlockPixels(), 0);
        EXPECT_EQ(contoured() > 0, step.contours);
        EXPECT_EQ(legendTellsTemperature(), step.contours);
    }
    m_View->makeCurrent();
}
