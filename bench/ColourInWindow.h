#pragma once

// The shown simulation's one block coloured by a field as a user does it
// in the main window: its entry clicked in the item panel and the field's
// name typed as the scalar field; and the Analyze gesture that ends so.
#include "core/items/CItem.h"
#include "core/items/ISelectable.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "data/variables/CVariableManager.h"
#include "gui/commands/CVariableCommands.h"
#include "gui/mainwindow/CMainWindow.h"
#include "gui/panels/CItemPanel.h"
#include "support/gui/WindowGestures.h"

#include "CGestureSteps.h"
#include "CWindowBenchPrompts.h"
#include "PeakMemory.h"

#include <QAction>
#include <QLineEdit>

#include <chrono>

// The simulation the window's active view shows and its one block (the
// blocks of every module are items of type 0), or null.
inline CItem *ShownBlock(CMainWindow &window, ISimulation **shown = nullptr)
{
    ISimulation *simulation = CSimulationManager::Instance()->FindViewSimulation(window.GetActiveViewId());
    if (shown)
        *shown = simulation;
    const QVector<CItem *> blocks = simulation ? simulation->GetItemList(0) : QVector<CItem *>();
    return blocks.size() == 1 ? blocks.first() : nullptr;
}

// The block's entry clicked and the field typed; what could not be found
// or clicked, empty when none.
inline QString ColourByField(CMainWindow &window, const QString &field)
{
    ISimulation *simulation = nullptr;
    CItem *block = ShownBlock(window, &simulation);
    if (block == nullptr)
        return QStringLiteral("no block shown");
    const qint64 view = window.GetActiveViewId();
    CItemPanel *panel = FindItemPanel(window, view, simulation->GetSimulationId());
    if (panel == nullptr)
        return QStringLiteral("no item panel of the shown simulation");
    const ISelectable *main = block->GetMainSelectable(view);
    if (main == nullptr || !ClickItemPanelEntries(*panel, {main}))
        return QStringLiteral("the block's row in the item panel could not be clicked");
    QLineEdit *scalar = window.GetVariableCommands()->Widgets().scalarField;
    if (scalar == nullptr)
        return QStringLiteral("no scalar field");
    scalar->setText(field);
    emit scalar->editingFinished();
    return QString();
}

// Whether the view is coloured by the field, the vertex one where the name
// has more than one location.
inline bool ColouredByField(CMainWindow &window, const QString &field)
{
    ISimulation *simulation = nullptr;
    if (ShownBlock(window, &simulation) == nullptr)
        return false;
    const qint64 id = CVariableManager::Instance()->FindByNameAtAnyLocation(simulation->GetSimulationId(), field);
    return id != -1 && simulation->GetViewScalarVariable(window.GetActiveViewId()) == id;
}

// "Analyze..." > "CGNS" of the folder until the view shows its one block
// ("analyze"), then the view coloured by the field ("colour"), each step
// timed until the window is idle; the steps' seconds and the window's
// peak before the gesture ("window MB"), or an "error" line, with a "box"
// line for each message box.
inline QStringList AnalyzeAndColour(CMainWindow &window, const QString &folder, const QString &field,
                                    std::chrono::seconds limit)
{
    QAction *entry = FindToolButtonEntry(window, QStringLiteral("Analyze..."), QStringLiteral("CGNS"));
    if (!entry)
        return {QStringLiteral("error no Analyze... CGNS entry")};
    const double before = double(CPeakMemory::StatusBytes("VmHWM:"));
    CWindowBenchPrompts prompts({folder});
    CGestureSteps steps;
    QString missing;
    steps.Add(QStringLiteral("analyze"), [entry] { entry->trigger(); },
              [&window] { return CGestureSteps::NoModal() && ShownBlock(window) != nullptr; });
    steps.Add(QStringLiteral("colour"), [&] { missing = ColourByField(window, field); },
              [&] { return CGestureSteps::NoModal() && ColouredByField(window, field); });
    steps.StopWhen([&] { return !prompts.Boxes().isEmpty() || !missing.isEmpty(); });
    const bool ran = steps.Run(limit);
    QStringList lines;
    for (const QString &box : prompts.Boxes())
        lines.append(QStringLiteral("box ") + QString(box).replace(QLatin1Char('\n'), QLatin1Char(' ')));
    if (!missing.isEmpty())
        return QStringList{QStringLiteral("error colour: ") + missing} + lines;
    if (!ran)
        return QStringList{QStringLiteral("error the window did not become idle coloured by ") + field} + lines;
    for (const QString &step : {QStringLiteral("analyze"), QStringLiteral("colour")})
        lines.append(QStringLiteral("%1 %2").arg(step).arg(steps.Seconds(step), 0, 'f', 3));
    lines.append(QStringLiteral("window MB %1").arg(before / 1e6, 0, 'f', 1));
    return lines;
}
