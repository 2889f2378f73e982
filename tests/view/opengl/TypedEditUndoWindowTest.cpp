// A number typed key by key into a dock's field (a spin box or a line
// edit) of the real main window is one undo step once the edit is finished
// (Return, the focus moved on, a spin arrow), in the solver docks of Frisa,
// Kelvo and Tarno and in the post-processing docks of a PLOT3D data set;
// Edit > Undo then goes back one finished edit at a time, and a typed value
// equal to the stored one adds no step. An undo while a value is being
// typed takes the whole typed value back.
#include "support/gui/CModuleWindowFixture.h"

#include "core/items/CItem.h"
#include "core/simulation/ISimulation.h"
#include "gui/docks/CommonDocks.h"
#include "gui/docks/sections/CSurfaceDataDock.h"
#include "gui/docks/streamline/CStreamlineDataDock.h"
#include "gui/panels/CItemPanel.h"
#include "modules/frisa/docks/solver/CSolverDataDock.h"
#include "modules/frisa/model/simulation/CFrisaSimulation.h"
#include "modules/kelvo/docks/CKelvoSolverDataDock.h"
#include "modules/kelvo/shared/docks/SolverFieldText.h"
#include "modules/kelvo/shared/model/CKelvoSimulation.h"
#include "modules/structured/model/CBlock.h"
#include "modules/tarno/docks/CTarnoSolverDataDock.h"
#include "modules/tarno/model/CTarnoSimulation.h"
#include "selection/CSelectableManager.h"
#include "selection/selectables/CStreamlineSelectable.h"
#include "selection/selectables/CSurfaceSelectable.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/WindowGestures.h"
#include "support/view/CPlot3DWindowScene.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBox>

#include <functional>
#include <vector>

namespace
{
// How the typed edit ends; Undo: Edit > Undo straight after the keys.
enum class EFinish { Return, FocusOut, UpArrow, Undo };

// The field a row types into (a spin box or a line edit), its simulation
// and the value it stores.
struct SField
{
    QWidget *box = nullptr;
    ISimulation *simulation = nullptr;
    std::function<double()> stored;
};

class TypedEditUndoWindowTest : public CModuleWindowFixture
{
protected:
    QAction *Entry(const QStringList &path) const { return ShownMenuPath(*m_Window, path); }

    static bool Trigger(QAction *entry)
    {
        if (!entry || !entry->isEnabled())
            return false;
        entry->trigger();
        QCoreApplication::processEvents();
        return true;
    }

    // Clicks the button of the solver dock's page that holds the widget.
    static void ShowPageOf(QWidget &dock, QWidget &widget)
    {
        auto *pages = dock.findChild<QToolBox *>("m_pToolBox");
        ASSERT_NE(pages, nullptr);
        for (int n = 0; n < pages->count(); ++n) {
            if (!pages->widget(n)->isAncestorOf(&widget))
                continue;
            for (QAbstractButton *button : dock.findChildren<QAbstractButton *>("qt_toolbox_toolboxbutton")) {
                if (button->text() == pages->itemText(n))
                    QTest::mouseClick(button, Qt::LeftButton);
            }
        }
        QCoreApplication::processEvents();
        EXPECT_TRUE(widget.isVisible());
    }

    // "New Simulation..." of the module, "Solver..." and the page of the
    // dock's spin box; what the simulation stores of it.
    template <typename Simulation, typename Dock>
    SField SolverField(const QString &module, const char *boxName,
                       const std::function<double(const Simulation &)> &stored)
    {
        auto *simulation = dynamic_cast<Simulation *>(NewSimulation(module));
        if (!simulation || !Trigger(ShownMenuAction("Solver...")))
            return {};
        auto *dock = m_Window->findChild<Dock *>();
        auto *box = dock ? dock->template findChild<QWidget *>(boxName) : nullptr;
        if (!box || !dock->isVisible())
            return {};
        ShowPageOf(*dock, *box);
        return {box, simulation, [simulation, stored] { return stored(*simulation); }};
    }

    // A folder of its own for each data set analysed.
    QString NewFolder()
    {
        const QString folder = QDir(m_Folder.path()).filePath(QString::number(++m_nFolders));
        return QDir().mkpath(folder) ? folder : QString();
    }

    // The wing analysed through "Analyze..." > PLOT3D, "Create" >
    // "Streamline", its dock's Seed Size.
    SField StreamlineSeedSize()
    {
        if (!m_Scene.WriteWing(NewFolder()))
            return {};
        CScriptedPromptService prompts;
        if (!m_Scene.AnalyzeWing(CPlot3DWindowScene::AnalyzeEntry(*m_Window, "PLOT3D"), prompts))
            return {};
        ISimulation *simulation = ActiveSimulation();
        if (!simulation || !Trigger(Entry({"Create", "Streamline"})))
            return {};
        auto *dock = qobject_cast<CStreamlineDataDock *>(m_Window->GetCommonDock(CommonDock_e::Streamline));
        if (!dock || !dock->isVisible() || !dock->FindStreamline())
            return {};
        return {dock->findChild<QAbstractSpinBox *>("m_pSeedSizeSB"), simulation, [dock] {
                    const CStreamlineSelectable *streamline = dock->FindStreamline();
                    return streamline ? streamline->GetSeedSphereScale() : -1.0;
                }};
    }

    // The comb's back (42 x 3 x 2 nodes) analysed through "Analyze..." >
    // PLOT3D, chosen in the item panel, "Create" > "Surface", the surface
    // double-clicked: the end of its dock's first clipping range.
    SField SurfaceRangeEnd()
    {
        if (!m_Scene.WriteComb(NewFolder()))
            return {};
        CScriptedPromptService prompts;
        if (!m_Scene.AnalyzeBlocks(CPlot3DWindowScene::AnalyzeEntry(*m_Window, "PLOT3D"), prompts, {0}))
            return {};
        ISimulation *simulation = ActiveSimulation();
        const CItem *block = simulation ? simulation->GetItemList(CBlock::kItemType).value(0) : nullptr;
        CItemPanel *panel = block ? FindItemPanel(*m_Window, m_nViewId, simulation->GetSimulationId()) : nullptr;
        if (!panel || !ClickItemPanelEntries(*panel, {block->GetMainSelectable(m_nViewId)}) ||
            !Trigger(Entry({"Create", "Surface"})))
            return {};
        const qint64 simulationId = simulation->GetSimulationId();
        auto *surface = dynamic_cast<CSurfaceSelectable *>(
            CSelectableManager::Instance()->GetSelectablesByMask(m_nViewId, simulationId, 1, false).value(0));
        if (!surface || !DoubleClickItemPanelEntry(*panel, surface))
            return {};
        auto *dock = qobject_cast<CSurfaceDataDock *>(m_Window->GetCommonDock(CommonDock_e::Surface));
        if (!dock || !dock->isVisible())
            return {};
        const qint64 viewId = m_nViewId;
        const qint64 serial = surface->GetSerial();
        return {dock->findChild<QAbstractSpinBox *>("m_pMDirectionEndE"), simulation, [viewId, simulationId, serial] {
                    const auto *bound = dynamic_cast<const CSurfaceSelectable *>(
                        CSelectableManager::Instance()->FindSelectable(viewId, simulationId, serial));
                    return bound ? double(bound->GetRangeEnd().At((bound->GetConstDirection() + 1) % 3)) : -1.0;
                }};
    }

    // The number the field shows; a line edit's empty text reads as unset.
    static double Shown(const QWidget &box)
    {
        if (const auto *spin = qobject_cast<const QSpinBox *>(&box))
            return spin->value();
        if (const auto *spin = qobject_cast<const QDoubleSpinBox *>(&box))
            return spin->value();
        const auto *edit = qobject_cast<const QLineEdit *>(&box);
        return !edit ? -1.0 : edit->text().isEmpty() ? kUnsetFieldValue : edit->text().toDouble();
    }

    static QPoint UpArrow(QAbstractSpinBox &box)
    {
        QStyleOptionSpinBox option;
        option.initFrom(&box);
        option.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown | QStyle::SC_SpinBoxFrame;
        option.frame = box.hasFrame();
        option.buttonSymbols = box.buttonSymbols();
        option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
        return box.style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, &box).center();
    }

    // Types the text into the field as a user does, key by key over the
    // selected old value, and finishes the edit.
    void TypeAndFinish(QWidget &box, const QString &text, EFinish finish)
    {
        QApplication::setActiveWindow(box.window());
        box.setFocus();
        if (auto *spin = qobject_cast<QAbstractSpinBox *>(&box))
            spin->selectAll();
        else if (auto *edit = qobject_cast<QLineEdit *>(&box))
            edit->selectAll();
        QTest::keyClicks(&box, text);
        switch (finish) {
        case EFinish::Return:
            QTest::keyClick(&box, Qt::Key_Return);
            break;
        case EFinish::FocusOut:
            m_Window->setFocus();
            if (box.hasFocus()) {
                QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
                QApplication::sendEvent(&box, &out);
            }
            break;
        case EFinish::UpArrow:
            QTest::mouseClick(&box, Qt::LeftButton, Qt::NoModifier, UpArrow(static_cast<QAbstractSpinBox &>(box)));
            break;
        case EFinish::Undo:
            break;
        }
        QCoreApplication::processEvents();
    }

    QTemporaryDir m_Folder;
    int m_nFolders = 0;
    CPlot3DWindowScene m_Scene;
};

TEST_F(TypedEditUndoWindowTest, ATypedNumberIsOneUndoStepPerFinishedEdit)
{
    if (IsSkipped())
        return;
    using Open = std::function<SField()>;
    const Open frisaIterations = [this] {
        return SolverField<CFrisaSimulation, CSolverDataDock>(
            "Frisa", "m_pIterationsE",
            [](const CFrisaSimulation &s) { return double(s.GetSolver().GetInt("Steps.Iterations", 500)); });
    };
    const Open kelvoIterations = [this] {
        return SolverField<CKelvoSimulation, CKelvoSolverDataDock>(
            "Kelvo", "m_pIterationE",
            [](const CKelvoSimulation &s) {
                return double(s.GetSolverSettings().GetInt("Steps.IterationCount", 5000));
            });
    };
    const Open tarnoIterations = [this] {
        return SolverField<CTarnoSimulation, CTarnoSolverDataDock>(
            "Tarno", "m_pIterationE",
            [](const CTarnoSimulation &s) { return double(s.GetTarnoSolver().GetInt("Steps.IterationCount", 1000)); });
    };
    const Open tarnoRelaxation = [this] {
        return SolverField<CTarnoSimulation, CTarnoSolverDataDock>(
            "Tarno", "m_pUnderRelaxationE", [](const CTarnoSimulation &s) {
                return s.GetTarnoSolver().GetDouble("Numerical.Relaxation", kUnsetFieldValue);
            });
    };
    const Open seedSize = [this] { return StreamlineSeedSize(); };
    const Open rangeEnd = [this] { return SurfaceRangeEnd(); };
    struct Case
    {
        const char *name;
        Open open;
        const char *typed;
        EFinish finish;
        // The stored value once finished, then after each Edit > Undo.
        std::vector<double> values;
    };
    const Case cases[] = {
        {"Frisa Iterations, Return", frisaIterations, "300", EFinish::Return, {300, 500}},
        {"Frisa Iterations, the stored value again", frisaIterations, "500", EFinish::Return, {500}},
        {"Frisa Iterations, Undo while typing", frisaIterations, "300", EFinish::Undo, {300, 500}},
        {"Frisa Iterations, the up arrow", frisaIterations, "300", EFinish::UpArrow, {301, 300, 500}},
        {"Kelvo Iterations, focus out", kelvoIterations, "300", EFinish::FocusOut, {300, 5000}},
        {"Kelvo Iterations, the up arrow", kelvoIterations, "300", EFinish::UpArrow, {301, 300, 5000}},
        {"Tarno Iterations, Return", tarnoIterations, "300", EFinish::Return, {300, 1000}},
        {"Tarno Iterations, focus out", tarnoIterations, "300", EFinish::FocusOut, {300, 1000}},
        {"Tarno Under Relaxation (a line edit), Return", tarnoRelaxation, "0.75", EFinish::Return,
         {0.75, kUnsetFieldValue}},
        {"Tarno Under Relaxation (a line edit), focus out", tarnoRelaxation, "0.5", EFinish::FocusOut,
         {0.5, kUnsetFieldValue}},
        {"streamline Seed Size, Return", seedSize, "2.5", EFinish::Return, {2.5, 1.0}},
        {"streamline Seed Size, focus out", seedSize, "2.25", EFinish::FocusOut, {2.25, 1.0}},
        {"surface clipping end, Return", rangeEnd, "35", EFinish::Return, {35, 42}},
        {"surface clipping end, the up arrow", rangeEnd, "35", EFinish::UpArrow, {36, 35, 42}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const SField field = c.open();
        ASSERT_TRUE(field.box && field.simulation);
        ASSERT_EQ(field.stored(), c.values.back());
        const int before = field.simulation->GetUndoCount();

        TypeAndFinish(*field.box, c.typed, c.finish);
        EXPECT_EQ(field.stored(), c.values.front());
        EXPECT_EQ(field.simulation->GetUndoCount(), before + int(c.values.size()) - 1);
        for (size_t n = 1; n < c.values.size(); ++n) {
            ASSERT_TRUE(Trigger(FindMenuAction(*m_Window, "Undo"))) << n;
            EXPECT_EQ(field.stored(), c.values[n]) << n;
            EXPECT_EQ(Shown(*field.box), c.values[n]) << n;
        }
        EXPECT_EQ(field.simulation->GetUndoCount(), before);
    }
}
} // namespace
