#include "remote/CProcess.h"

CProcess::CProcess()
{
    connect(&m_LocalProcess, &QProcess::stateChanged, this, &CProcess::SlotStateChanged);
}

CProcess::~CProcess()
{
    m_LocalProcess.disconnect(this);
    if (m_LocalProcess.state() != QProcess::NotRunning) {
        m_LocalProcess.kill();
        m_LocalProcess.waitForFinished();
    }
}

void CProcess::Kill()
{
    m_LocalProcess.kill();
}

void CProcess::SlotStateChanged(QProcess::ProcessState eState)
{
    m_eState = eState;
    emit SignalStateChanged(m_nProcessId, eState);
}
