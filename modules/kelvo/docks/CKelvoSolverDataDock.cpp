#include "modules/kelvo/docks/CKelvoSolverDataDock.h"

#include "core/preferences/CPreferences.h"

#include "ui_CKelvoSolverDataDock.h"

namespace
{
constexpr qint64 kKelvoModuleType = 2;
} // namespace

CKelvoSolverDataDock::CKelvoSolverDataDock(QWidget *parent) : CDockWidget(parent), m_pForm(new Ui_CKelvoSolverDataDock)
{
    SetDockArea(Qt::RightDockWidgetArea);
    SetUserFlag(false);
    SetAvailable(true);
    m_DefaultComposition = {{"N", 0.0}, {"N2", 0.78}, {"NO", 0.0}, {"O", 0.0}, {"O2", 0.22}};
    m_pForm->setupUi(this);
    CPreferences::Instance().ApplyFontIncrease(this, false);
}

CKelvoSolverDataDock::~CKelvoSolverDataDock()
{
    delete m_pForm;
}

void CKelvoSolverDataDock::ShowForSimulation(qint64 simulationId)
{
    if (isHidden())
        return;
    m_nSimulationId = BindToModuleSimulation(simulationId, kKelvoModuleType) ? simulationId : -1;
}

void CKelvoSolverDataDock::SetViewAndSimulation(qint64 viewId, qint64 simulationId)
{
    if (viewId == -1 || simulationId == -1) {
        m_nSimulationId = -1;
        Close();
        return;
    }
    ShowForSimulation(simulationId);
}

void CKelvoSolverDataDock::on_m_pCloseB_clicked()
{
    hide();
}
