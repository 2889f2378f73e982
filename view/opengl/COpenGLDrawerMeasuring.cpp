// Measuring of COpenGLDrawer: the distance between successive probed points,
// shown with the view's measuring line.
#include "view/opengl/COpenGLDrawer.h"

#include "core/preferences/CPreferences.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "core/startup/CWidgetManager.h"
#include "view/drawables/CLineDrawable.h"
#include "view/shaders/CShaderManager.h"
#include "view/shaders/CSurfaceShaderProgram.h"
#include "view/shaders/ShaderIds.h"

#include <cmath>

namespace
{
// Six significant digits without trailing zeros: 12.5 stays "12.5", and 1234567 becomes
// "1.23457e+06".
QString Shortest6(double value)
{
    return QString::number(value, 'g', 6);
}
} // namespace

// The flag and the line's own visibility are changed together here, since DrawMeasuringLine goes
// by the flag.
void COpenGLDrawer::SetMeasuringLineVisible(bool visible)
{
    m_bMeasuringLineVisible = visible;
    m_pMeasuringLine->SetVisible(visible);
}

// Needs m_nMeasuringIndex to be 0 or 1, so both callers set it first. The differences are the
// other end minus the end at that index: (1, 0, 0) and (4, 4, 0) give -3, -4, 0 and a length of 5.
QString COpenGLDrawer::DistanceText() const
{
    const int index = int(m_nMeasuringIndex);
    const DVector3D &a = m_pMeasuringLine->GetPoint(1 - index);
    const DVector3D &b = m_pMeasuringLine->GetPoint(index);
    const double dx = a.x - b.x;
    const double dy = a.y - b.y;
    const double dz = a.z - b.z;
    const double length = std::sqrt(dx * dx + dy * dy + dz * dz);
    return QString("%1 [ΔX %2 , ΔY %3 , ΔZ %4]").arg(Shortest6(length), Shortest6(dx), Shortest6(dy), Shortest6(dz));
}

// Probes afresh at the click instead of trusting the last move. A miss leaves both ends, the index
// and the status as they were.
void COpenGLDrawer::TakeMeasuringPoint()
{
    ProbeRect(SelectionBoxAtPointer());
    UpdateCursor();
    if (!m_bProbeFound)
        return;
    if (m_nMeasuringIndex == -1) {
        // With no point taken yet, both ends get the same position, so the line has a defined
        // length of zero.
        m_pMeasuringLine->SetPoint(0, m_ProbePosition);
        m_pMeasuringLine->SetPoint(1, m_ProbePosition);
        m_nMeasuringIndex = 0;
    } else {
        m_nMeasuringIndex = 1 - m_nMeasuringIndex;
        m_pMeasuringLine->SetPoint(int(m_nMeasuringIndex), m_ProbePosition);
    }
    SetMeasuringLineVisible(true);
    const QString distance = DistanceText();
    ShowStatus("Distance: " + distance);
    // The process output gets its line when a main window exists; the status text is shown either
    // way.
    if (CWidgetManager::Instance()->Find(CWidgetManager::MainWindowType)) {
        CWidgetManager::Instance()->TerminalRun();
        const QString line = ProbeText(false) + ", " + "Distance from prev. point: " + distance;
        if (ISimulation *simulation = CSimulationManager::Instance()->FindViewSimulation(m_nViewId))
            CSimulationManager::Instance()->AppendProcessOutputLine(simulation->GetSimulationId(), line);
    }
    update();
}

// A miss hides the line but keeps its ends and the index, so measuring resumes when the pointer
// finds a point again.
void COpenGLDrawer::PreviewMeasuring()
{
    ProbeAtCursor();
    if (!m_bProbeFound) {
        if (m_bMeasuringLineVisible) {
            SetMeasuringLineVisible(false);
            ShowStatus(QString());
            update();
        }
        return;
    }
    if (m_nMeasuringIndex == -1) {
        m_pMeasuringLine->SetPoint(0, m_ProbePosition);
        m_pMeasuringLine->SetPoint(1, m_ProbePosition);
        m_nMeasuringIndex = 0;
    } else {
        m_pMeasuringLine->SetPoint(int(m_nMeasuringIndex), m_ProbePosition);
    }
    SetMeasuringLineVisible(true);
    ShowStatus("Distance: " + DistanceText());
    update();
}

void COpenGLDrawer::DrawMeasuringLine()
{
    if (!m_bMeasuringLineVisible)
        return;
    auto *program = dynamic_cast<CSurfaceShaderProgram *>(CShaderManager::Instance()->FindProgram(ShaderId::Surface));
    if (!program || !program->bind())
        return;
    program->SetViewMatrix(m_ViewMatrix);
    program->SetNormalMatrix(m_NormalMatrix);
    program->SetViewNormalMatrix(m_NormalMatrix);
    if (m_pMeasuringLine->NeedsPrepare())
        m_pMeasuringLine->Prepare();
    // Without the depth test the line shows through the model in front of it. It is switched on
    // again for whatever is drawn next.
    glDisable(GL_DEPTH_TEST);
    glLineWidth(GLfloat(m_pMeasuringLine->GetLineThickness() * CPreferences::Instance().RenderScale()));
    m_pMeasuringLine->Draw(true);
    glEnable(GL_DEPTH_TEST);
}
