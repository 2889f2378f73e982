#include "gui/docks/CTerminalDockWidget.h"

#include "core/preferences/CPreferences.h"
#include "core/simulation/runs/CProcessOutputLines.h"
#include "core/simulation/CSimulationManager.h"
#include "gui/docks/CommonDocks.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QPlainTextEdit>

namespace
{
const SCommonDockInstallation kInstallation(CommonDock_e::Terminal, [](QWidget *window) -> CDockWidget * {
    return new CTerminalDockWidget(window);
});
} // namespace

CTerminalDockWidget::CTerminalDockWidget(QWidget *parent) : CDockWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName("CTerminalDockWidget");
    resize(400, 300);
    auto *contents = new QWidget(this);
    contents->setObjectName("dockWidgetContents");
    auto *grid = new QGridLayout(contents);
    grid->setObjectName("gridLayout");
    m_pTextBox = new QPlainTextEdit(contents);
    m_pTextBox->setObjectName("m_pTextBox");
    m_pTextBox->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_pTextBox->setReadOnly(true);
    m_pTextBox->setBackgroundVisible(false);
    // The box keeps no more lines than the buffer does.
    m_pTextBox->setMaximumBlockCount(int(CProcessOutputLines::kDefaultMaxLines));
    grid->addWidget(m_pTextBox, 0, 0);
    setWidget(contents);
    setWindowTitle(tr("Terminal Output"));
    CPreferences::Instance().ApplyFontIncrease(this, false);
    // Set after the font increase, so the box ends up with the system's fixed-width font and
    // columns in the output line up.
    m_pTextBox->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    SetDockArea(Qt::BottomDockWidgetArea);
    Clear();
    connect(CSimulationManager::Instance(), &CSimulationManager::SignalSimulationProcessDataChanged, this,
            &CTerminalDockWidget::SlotSimulationProcessDataChanged);
}

void CTerminalDockWidget::ShowSimulation(qint64 simulationId)
{
    // The same id returns early, which spares a refill and keeps the scroll position when a view
    // of the same simulation is activated.
    if (simulationId == m_nSimulationId)
        return;
    m_nSimulationId = simulationId;
    // Clear sets m_nShownEnd to 0, so it must come before AppendNewLines; otherwise the new
    // simulation's first lines would be skipped.
    Clear();
    AppendNewLines();
}

void CTerminalDockWidget::SetViewAndSimulation(qint64, qint64 simulationId)
{
    ShowSimulation(simulationId);
}

void CTerminalDockWidget::SlotSimulationProcessDataChanged(qint64 simulationId)
{
    if (simulationId == m_nSimulationId)
        AppendNewLines();
}

void CTerminalDockWidget::Clear()
{
    m_pTextBox->clear();
    // Text and line number are reset together; a number left behind would hide lines that are no
    // longer in the box.
    m_nShownEnd = 0;
}

void CTerminalDockWidget::AppendNewLines()
{
    // -1 means that no simulation is shown yet.
    if (m_nSimulationId == -1)
        return;
    const CSimulationManager *simulations = CSimulationManager::Instance();
    SProcessOutputSlice slice = simulations->GetProcessOutputFrom(m_nSimulationId, m_nShownEnd);
    if (slice.endLineNumber < m_nShownEnd) {
        Clear();
        slice = simulations->GetProcessOutputFrom(m_nSimulationId, 0);
    }
    if (slice.lines.isEmpty())
        return;
    // Painting is held back during the loop, so a large batch costs one repaint instead of one for
    // each line.
    m_pTextBox->setUpdatesEnabled(false);
    for (const QString &line : slice.lines)
        m_pTextBox->appendPlainText(line);
    m_pTextBox->setUpdatesEnabled(true);
    // The end is taken from the slice and not from the box, whose block limit drops old lines from
    // the top.
    m_nShownEnd = slice.endLineNumber;
}
