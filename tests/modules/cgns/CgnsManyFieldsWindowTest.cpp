// "Analyze..." > "CGNS" of a file whose one FlowSolution holds thousands of
// fields, unstructured and structured: each field becomes one variable,
// and a coordinate surface dragged onto a "Custom 2D" chart offers every
// field once, in the order the file gives them.
#include "support/modules/cgns/CCgnsAnalyzeWindowFixture.h"

#include "analysis/CAnalysisWindow.h"
#include "analysis/framework/items/CAnalyzeItem.h"
#include "analysis/framework/items/CAnalyzeItemManager.h"
#include "data/variables/CVariableManager.h"
#include "data/variables/IVariable.h"
#include "selection/CSelectableManager.h"
#include "selection/selectables/CCoordinateSurfaceSelectable.h"
#include "support/analysis/AnalysisReset.h"
#include "support/io/ManyFieldCgnsFiles.h"

#include <QMimeData>
#include <QRegularExpression>

namespace
{
// Writes a file of 3000 fields, analyzes it through the window, and compares two lists of names
// with the ones written: the variables registered for the simulation and the rows a chart offers
// on a drop. The fixture's helper makes the surface, the drag and the chart, and hands back what
// the chart's list prompt showed. Both grid kinds run through the same window one after the other,
// so each pass clears its analysis and its simulation before the next begins.
constexpr qint64 kFields = 3000;

class CgnsManyFieldsWindowTest : public CCgnsAnalyzeWindowFixture
{
protected:
    // A failed ASSERT leaves the test body before its own reset, so the analysis is cleared here
    // too, ahead of the base fixture's teardown.
    void TearDown() override
    {
        ResetAnalysis();
        CCgnsAnalyzeWindowFixture::TearDown();
    }

    // The message boxes shown.
    static QStringList Messages(const CScriptedPromptService &prompts)
    {
        // Keeps entries that start with one of the four message kinds and a space; a "list" entry,
        // which the drop is expected to raise, doesn't count as a message.
        QStringList messages = Boxes(prompts);
        return messages.filter(QRegularExpression(QStringLiteral("^(information|warning|critical|question) ")));
    }

    // The rows the chart offers for a coordinate surface of the simulation
    // dropped onto it; empty when a step could not be made.
    QStringList OfferedColumns(qint64 simulationId, CScriptedPromptService &prompts)
    {
        const qint64 viewId = m_View->m_nViewId;
        QAction *createSurface = FindToolBarAction(*m_Window, "Create coordinate surface");
        if (createSurface == nullptr)
            return {};
        createSurface->trigger();
        QVector<const ISelectable *> surfaces;
        for (const ISelectable *selectable : CSelectableManager::Instance()->GetSelectableList(viewId, simulationId)) {
            if (dynamic_cast<const CCoordinateSurfaceSelectable *>(selectable))
                surfaces.append(selectable);
        }
        CItemPanel *panel = FindItemPanel(*m_Window, viewId, simulationId);
        // Exactly one coordinate surface must exist, the one just created; with none or two it
        // would be unclear which entry to drag.
        if (surfaces.size() != 1 || panel == nullptr || !ClickItemPanelEntries(*panel, {surfaces.first()}))
            return {};
        const std::unique_ptr<QMimeData> drag = ItemPanelSelectionDrag(*panel);
        QAction *show = FindWindowCommand(*m_Window, "Analyze Window");
        if (drag == nullptr || show == nullptr)
            return {};
        show->trigger();
        auto *analysis =
            qobject_cast<CAnalysisWindow *>(CWidgetManager::Instance()->Find(CWidgetManager::AnalysisWindowType));
        QAction *custom = analysis ? FindMenuAction(*analysis, "Custom 2D") : nullptr;
        if (custom == nullptr)
            return {};
        custom->trigger();
        // Takes the first chart in the manager, so charts of an earlier pass have to be gone by
        // now.
        CAnalyzeItem *chart = CAnalyzeItemManager::Instance()->AnalyzeItems().first();
        QStringList offered;
        // Set before the drop, because the prompt comes up while the drop is being handled.
        // Prompts of other kinds pass through untouched.
        prompts.SetOnPrompt([&](const CScriptedPromptService::SPrompt &prompt) {
            if (prompt.kind != "list")
                return;
            offered = prompt.options;
            // Rows 0 and 1 merely let the drop go on; the test looks at the options offered, not
            // at what is plotted.
            prompts.Answer(QVariantMap{{"rows", QVariantList{0, 1}}});
        });
        // A refused drop raises no prompt, so the list stays empty and the caller's ASSERT reports
        // it.
        if (chart->CanDropMimeData(drag.get()))
            chart->DropMimeData(drag.get());
        m_View->makeCurrent();
        return offered;
    }
};
} // namespace

TEST_F(CgnsManyFieldsWindowTest, EveryFieldIsOneVariableOfferedOnceInFileOrder)
{
    QStringList written;
    for (qint64 n = 0; n < kFields; ++n)
        written.append(QString::fromLatin1(ManyFieldName(n)));
    // Anchored at both ends: "f12" passes, while a name like "Pressure" is left out of the
    // comparison.
    const QRegularExpression fieldName(QStringLiteral("^f[0-9]+$"));
    for (const bool structured : {false, true}) {
        SCOPED_TRACE(structured ? "structured" : "unstructured");
        const QString folder = Folder(structured ? "structured" : "unstructured");
        ASSERT_TRUE(WriteManyFields(folder + "/fields.cgns", structured, kFields));
        CScriptedPromptService prompts;
        ISimulation *simulation = Analyze(folder, prompts);
        ASSERT_NE(simulation, nullptr) << Messages(prompts).join('\n').toStdString();
        EXPECT_TRUE(Messages(prompts).isEmpty()) << Messages(prompts).join('\n').toStdString();
        const qint64 simulationId = simulation->GetSimulationId();

        CVariableManager *variables = CVariableManager::Instance();
        QStringList registered;
        for (const qint64 id : variables->CollectSimulationVariables(simulationId, false)) {
            const QString name = variables->FindVariable(id)->GetName();
            if (fieldName.match(name).hasMatch())
                registered.append(name);
        }
        // List equality covers count and order as well: a field registered twice gives 3001 names
        // against 3000, and two swapped fields differ as well.
        EXPECT_EQ(registered, written);

        const QStringList offered = OfferedColumns(simulationId, prompts);
        ASSERT_FALSE(offered.isEmpty()) << Messages(prompts).join('\n').toStdString();
        // The chart may offer rows other than the fields, so those are filtered out before
        // comparing.
        EXPECT_EQ(offered.filter(fieldName), written);
        EXPECT_TRUE(Messages(prompts).isEmpty()) << Messages(prompts).join('\n').toStdString();
        // The chart was filled from this simulation, so the analysis is reset before the
        // simulation is discarded.
        ResetAnalysis();
        CSimulationManager::Instance()->DiscardSimulation(simulationId);
        QCoreApplication::processEvents();
    }
}
