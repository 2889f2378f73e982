/*
 * Keeps a toolbar's mirror and periodic controls in step with the records that CSimulationManager
 * holds for a view and its simulation. A change is built from the stored mirror record and the
 * toolbar's periodic controls, its number of copies is checked, and only then is it stored,
 * followed by a toolbar refresh and a redraw. When the check fails nothing is stored, and the
 * refresh puts the old values back into the widgets.
 */
#include "gui/commands/CMirrorCommands.h"

#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "foundation/IPromptService.h"
#include "gui/dialogs/CDisplayExtensionDialog.h"
#include "gui/mainwindow/CMainWindow.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>

#include <memory>
#include <vector>

namespace
{
// Ten significant digits at most, so 2.5 shows as 2.5 and a third as 0.3333333333.
// SlotMirrorOffsetChanged compares field texts with this form, so showing and comparing must go on
// sharing it.
QString OffsetText(double offset)
{
    return QString::number(offset, 'g', 10);
}

// The pointer aims into the record passed in and lives no longer than it. An axis outside 0 to 2
// gives null, which the caller has to test.
bool *MirrorFlag(SMirrorSettings &mirror, int axis)
{
    bool *flags[] = {&mirror.mirrorX, &mirror.mirrorY, &mirror.mirrorZ};
    return axis >= 0 && axis < 3 ? flags[axis] : nullptr;
}
} // namespace

CMirrorCommands::CMirrorCommands(CMainWindow &window, const SMirrorCommandWidgets &widgets)
    : QObject(&window), m_Window(window), m_Widgets(widgets)
{
    // The axis is captured by value, since the loop variable is gone by the time the action fires.
    for (int axis = 0; axis < m_Widgets.mirror.size(); ++axis)
        connect(m_Widgets.mirror.at(axis), &QAction::triggered, this, [this, axis] { ToggleMirrorDisplay(axis); });
    for (QAction *action : m_Widgets.periodic)
        connect(action, &QAction::triggered, this, &CMirrorCommands::ApplyPeriodicSettings);
    // valueChanged is also emitted when code sets the value, which is why UpdateMirrorToolBar
    // blocks the spin boxes before it fills them.
    for (QSpinBox *sectors : m_Widgets.sectors)
        connect(sectors, qOverload<int>(&QSpinBox::valueChanged), this, &CMirrorCommands::ApplyPeriodicSettings);
    // Only Enter commits an offset. Text typed and left unconfirmed is overwritten by the next
    // toolbar refresh.
    for (QLineEdit *offset : m_Widgets.offsets)
        connect(offset, &QLineEdit::returnPressed, this, &CMirrorCommands::SlotMirrorOffsetChanged);
    if (m_Widgets.displayExtension)
        connect(m_Widgets.displayExtension, &QAction::triggered, this, &CMirrorCommands::SlotDisplayExtension);
}

// Both outputs are written on failure too: a view without a simulation gives its own id, -1 and
// false. Callers must go by the result and not by the view id alone.
bool CMirrorCommands::ActivePair(qint64 &viewId, qint64 &simulationId) const
{
    viewId = m_Window.GetActiveViewId();
    const ISimulation *simulation =
        viewId == -1 ? nullptr : CSimulationManager::Instance()->FindViewSimulation(viewId);
    simulationId = simulation ? simulation->GetSimulationId() : -1;
    return viewId != -1 && simulationId != -1;
}

// Reads the widgets and not the stored record, so it gives what the user has just set. An axis
// without a widget keeps the default of SPeriodicSettings.
SPeriodicSettings CMirrorCommands::ToolBarPeriodic() const
{
    SPeriodicSettings periodic;
    bool *flags[] = {&periodic.periodicX, &periodic.periodicY, &periodic.periodicZ};
    qint64 *counts[] = {&periodic.sectorX, &periodic.sectorY, &periodic.sectorZ};
    for (int axis = 0; axis < 3; ++axis) {
        if (axis < m_Widgets.periodic.size())
            *flags[axis] = m_Widgets.periodic.at(axis)->isChecked();
        if (axis < m_Widgets.sectors.size())
            *counts[axis] = m_Widgets.sectors.at(axis)->value();
    }
    return periodic;
}

// The limit is tested before the question, so a count above it is refused outright. Within the
// limit, 512 copies pass silently and 513 raise the question.
bool CMirrorCommands::AcceptCount(const SMirrorSettings &mirror, const SPeriodicSettings &periodic)
{
    const qint64 count = CountPeriodicTransforms(mirror, periodic);
    IPromptService &prompts = IPromptService::Instance();
    if (count > kMaxDisplayTransforms) {
        prompts.ShowMessage(IPromptService::MessageKind::Warning, nullptr, "Periodic Mirror",
                            QString("The requested sector configuration would generate %1 transforms, which exceeds "
                                    "the safety limit of %2. Reduce the sector count or disable one of the periodic "
                                    "axes.")
                                .arg(count)
                                .arg(kMaxDisplayTransforms),
                            QMessageBox::Ok, QMessageBox::Ok);
        return false;
    }
    if (count > kQuietTransformCount) {
        const QMessageBox::StandardButton answer = prompts.ShowMessage(
            IPromptService::MessageKind::Question, nullptr, "Periodic Mirror",
            QString("This configuration will generate %1 transforms, which may slow down rendering. Proceed anyway?")
                .arg(count),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        // Anything but Yes counts as declined, and No is the preset button.
        return answer == QMessageBox::Yes;
    }
    return true;
}

void CMirrorCommands::StoreMirror(const SMirrorSettings &mirror)
{
    qint64 viewId = -1;
    qint64 simulationId = -1;
    if (!ActivePair(viewId, simulationId)) {
        UpdateMirrorToolBar();
        return;
    }
    // A refused or declined periodic check withdraws the mirror change too,
    // so that the views, the records and the toolbar agree.
    const SPeriodicSettings periodic = ToolBarPeriodic();
    if (!AcceptCount(mirror, periodic)) {
        UpdateMirrorToolBar();
        return;
    }
    CSimulationManager *simulations = CSimulationManager::Instance();
    // The two records were counted together and are stored together, so what the manager holds is
    // the pair that passed the check.
    simulations->SetMirrorSettings(viewId, simulationId, mirror);
    simulations->SetPeriodicSettings(viewId, simulationId, periodic);
    UpdateMirrorToolBar();
    m_Window.UpdateViews(viewId, true, true);
}

void CMirrorCommands::ToggleMirrorDisplay(int axis)
{
    qint64 viewId = -1;
    qint64 simulationId = -1;
    if (!ActivePair(viewId, simulationId)) {
        // A checkable action has already flipped its own check mark when triggered arrives, so the
        // toolbar is refreshed here to undo that.
        UpdateMirrorToolBar();
        return;
    }
    // The stored flag is inverted, not the button's state copied; the button follows in the
    // refresh.
    SMirrorSettings mirror = CSimulationManager::Instance()->GetMirrorSettings(viewId, simulationId);
    // An axis out of range flips nothing, yet the unchanged record still goes through StoreMirror.
    if (bool *flag = MirrorFlag(mirror, axis))
        *flag = !*flag;
    StoreMirror(mirror);
}

// Enter in one field reads all three, so unconfirmed edits in the other two are taken along.
void CMirrorCommands::SlotMirrorOffsetChanged()
{
    qint64 viewId = -1;
    qint64 simulationId = -1;
    if (!ActivePair(viewId, simulationId))
        return;
    SMirrorSettings mirror = CSimulationManager::Instance()->GetMirrorSettings(viewId, simulationId);
    double *offsets[] = {&mirror.offsetX, &mirror.offsetY, &mirror.offsetZ};
    bool changed = false;
    for (int axis = 0; axis < 3 && axis < m_Widgets.offsets.size(); ++axis) {
        // A field left as shown stands for the stored offset, not its digits.
        const QString text = m_Widgets.offsets.at(axis)->text();
        bool ok = false;
        const double value = text.toDouble(&ok);
        // Texts are compared because the shown digits may be rounded: a stored third reads back as
        // 0.3333333333, and comparing numbers would replace it with that. Typing 0.50 over a
        // stored 0.5 does count as a change.
        if (ok && text != OffsetText(*offsets[axis])) {
            *offsets[axis] = value;
            changed = true;
        }
    }
    // The refresh without a change puts the stored offset back over text that is not a number.
    if (changed)
        StoreMirror(mirror);
    else
        UpdateMirrorToolBar();
}

void CMirrorCommands::ApplyPeriodicSettings()
{
    qint64 viewId = -1;
    qint64 simulationId = -1;
    if (!ActivePair(viewId, simulationId)) {
        UpdateMirrorToolBar();
        return;
    }
    CSimulationManager *simulations = CSimulationManager::Instance();
    const SPeriodicSettings periodic = ToolBarPeriodic();
    // Here the periodic side is new and the mirror side comes from the store; StoreMirror has it
    // the other way round.
    if (!AcceptCount(simulations->GetMirrorSettings(viewId, simulationId), periodic)) {
        UpdateMirrorToolBar();
        return;
    }
    simulations->SetPeriodicSettings(viewId, simulationId, periodic);
    UpdateMirrorToolBar();
    m_Window.UpdateViews(viewId, true, true);
}

// Without an active pair the default records are shown. Fewer than three mirror or offset widgets
// skip the whole refresh, while missing sector or periodic widgets skip only the second half.
void CMirrorCommands::UpdateMirrorToolBar()
{
    if (m_Widgets.mirror.size() < 3 || m_Widgets.offsets.size() < 3)
        return;
    qint64 viewId = -1;
    qint64 simulationId = -1;
    const bool known = ActivePair(viewId, simulationId);
    CSimulationManager *simulations = CSimulationManager::Instance();
    const SMirrorSettings mirror = known ? simulations->GetMirrorSettings(viewId, simulationId) : SMirrorSettings();
    const bool mirrorFlags[] = {mirror.mirrorX, mirror.mirrorY, mirror.mirrorZ};
    const double offsets[] = {mirror.offsetX, mirror.offsetY, mirror.offsetZ};
    QFont bold = QApplication::font();
    bold.setWeight(75);
    for (int axis = 0; axis < 3; ++axis) {
        QAction *action = m_Widgets.mirror.at(axis);
        action->setChecked(mirrorFlags[axis]);
        action->setFont(mirrorFlags[axis] ? bold : QApplication::font());
        QLineEdit *offset = m_Widgets.offsets.at(axis);
        // An offset can be edited only while its axis is mirrored.
        offset->setEnabled(mirrorFlags[axis]);
        const QSignalBlocker blocker(offset);
        offset->setText(OffsetText(offsets[axis]));
    }
    if (m_Widgets.offsetLabel)
        m_Widgets.offsetLabel->setEnabled(mirrorFlags[0] || mirrorFlags[1] || mirrorFlags[2]);

    if (m_Widgets.sectors.size() < 3 || m_Widgets.periodic.size() < 3)
        return;
    const SPeriodicSettings periodic =
        known ? simulations->GetPeriodicSettings(viewId, simulationId) : SPeriodicSettings();
    const bool periodicFlags[] = {periodic.periodicX, periodic.periodicY, periodic.periodicZ};
    const qint64 counts[] = {periodic.sectorX, periodic.sectorY, periodic.sectorZ};
    // The six blockers are in place before the first value is set. Otherwise the first setValue
    // would call ApplyPeriodicSettings, which would read a toolbar half old and half new and store
    // that mixture.
    std::vector<std::unique_ptr<QSignalBlocker>> blockers;
    for (int axis = 0; axis < 3; ++axis) {
        blockers.push_back(std::make_unique<QSignalBlocker>(m_Widgets.periodic.at(axis)));
        blockers.push_back(std::make_unique<QSignalBlocker>(m_Widgets.sectors.at(axis)));
    }
    for (int axis = 0; axis < 3; ++axis) {
        m_Widgets.periodic.at(axis)->setChecked(periodicFlags[axis]);
        // A spin box holds an int and clamps to its own range, so a count beyond that range is
        // shown clamped.
        m_Widgets.sectors.at(axis)->setValue(int(counts[axis]));
        m_Widgets.sectors.at(axis)->setEnabled(periodicFlags[axis]);
    }
    if (m_Widgets.sectorsLabel)
        m_Widgets.sectorsLabel->setEnabled(periodicFlags[0] || periodicFlags[1] || periodicFlags[2]);
}

void CMirrorCommands::SlotDisplayExtension()
{
    qint64 viewId = -1;
    qint64 simulationId = -1;
    if (!ActivePair(viewId, simulationId))
        return;
    {
        CDisplayExtensionDialog dialog(nullptr);
        dialog.LoadState(viewId, simulationId);
        dialog.exec();
    }
    // Refreshed however the dialog was closed, since its result is not looked at.
    UpdateMirrorToolBar();
}
