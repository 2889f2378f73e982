// The view display of CSolutionDataFilter: the sample cloud, the line and its
// end points, and the marker of the first selected sample.
#include "analysis/sampling/CSolutionDataFilter.h"

#include "core/preferences/CPreferences.h"
#include "core/startup/CWidgetManager.h"
#include "view/drawables/CLineDrawable.h"
#include "view/drawables/points/CPointCloudDrawable.h"
#include "view/drawables/points/CPointDrawable.h"

namespace
{
// Gives the shaded and wireframe looks one colour and leaves the drawable visible, so a caller
// that may need it hidden has to call SetVisible afterwards.
void Style(IDrawable *drawable, const QColor &colour, int displayType)
{
    drawable->SetShadeColor(colour);
    drawable->SetWireframeColor(colour);
    drawable->SetDisplayType(displayType);
    drawable->SetVisible(true);
    drawable->InvalidateAll();
}
} // namespace

// A non-null m_pSampleCloud stands for "the display exists", so a second call returns at once.
// IsVisible is not read here; UpdateViewDisplay and ShowDisplay decide whether to call.
void CSolutionDataFilter::CreateViewDisplay()
{
    if (m_pSampleCloud)
        return;
    m_pSampleCloud = new CPointCloudDrawable(m_Positions, SimulationId, ViewId, SourceItemId);
    Style(m_pSampleCloud, GetPropertyColor("Color", QColor("#00AAFF")), 5);
    if (m_nType == 0)
        CreateLineDisplay();
    CWidgetManager::Instance()->UpdateViews(ViewId, false, true);
}

// Callers may call this on every pass in line mode, as it builds only once. The end points are
// created together with the line, so a test of m_pLine covers both.
void CSolutionDataFilter::CreateLineDisplay()
{
    if (m_pLine)
        return;
    m_pLine = new CLineDrawable(SimulationId, ViewId, SourceItemId);
    m_pLine->SetPoint(0, m_Point1);
    m_pLine->SetPoint(1, m_Point2);
    m_pLine->SetLineThickness(3.0);
    Style(m_pLine, QColor(Qt::green), 1);
    m_pEndPoints = new CPointCloudDrawable({m_Point1, m_Point2}, SimulationId, ViewId, SourceItemId);
    Style(m_pEndPoints, QColor(Qt::red), 5);
}

// FinishSampling calls this after m_Positions has been refilled. Nothing is built or moved while
// IsVisible is false.
void CSolutionDataFilter::UpdateViewDisplay()
{
    if (!GetPropertyBool("IsVisible", true))
        return;
    // The new drawables are built from the current positions and end points, so there is nothing
    // left to update.
    if (!m_pSampleCloud) {
        CreateViewDisplay();
        return;
    }
    m_pSampleCloud->SetPoints(m_Positions);
    // A filter that began in intersection mode has no line until it is
    // switched to line mode.
    if (m_nType == 0) {
        CreateLineDisplay();
        m_pLine->SetPoint(0, m_Point1);
        m_pLine->SetPoint(1, m_Point2);
        m_pEndPoints->SetPoints({m_Point1, m_Point2});
    }
    // Leaving line mode hides the line and its end points instead of disposing of them, so
    // switching back reuses them.
    if (m_pLine) {
        m_pLine->SetVisible(m_nType == 0);
        m_pEndPoints->SetVisible(m_nType == 0);
    }
    CWidgetManager::Instance()->UpdateViews(ViewId, false, true);
}

void CSolutionDataFilter::ShowDisplay(bool visible)
{
    if (visible && !m_pSampleCloud)
        CreateViewDisplay();
    else if (visible && m_nType == 0)
        CreateLineDisplay();
    // The casts give the list one element type, and entries may be null. The cloud follows visible
    // alone, while the line and end points also need line mode.
    for (IDrawable *drawable : {static_cast<IDrawable *>(m_pSampleCloud), static_cast<IDrawable *>(m_pLine),
                                static_cast<IDrawable *>(m_pEndPoints)})
        if (drawable)
            drawable->SetVisible(visible && (drawable == m_pSampleCloud || m_nType == 0));
    // The marker stays hidden when no visible sample is selected, even if it was placed earlier.
    if (m_pSelectedMarker)
        m_pSelectedMarker->SetVisible(visible && !SelectedVisibleSamples().isEmpty());
    CWidgetManager::Instance()->UpdateViews(ViewId, false, true);
}

// The first selected index is looked up in m_Positions. With no selection, or an index past the
// end, an existing marker is hidden and none is created.
void CSolutionDataFilter::ShowSelectedSample()
{
    const QVector<qint64> selected = SelectedVisibleSamples();
    const int first = selected.isEmpty() ? -1 : int(selected.first());
    if (first >= 0 && first < m_Positions.size()) {
        if (!m_pSelectedMarker) {
            m_pSelectedMarker = new CPointDrawable(SimulationId, ViewId, SourceItemId);
            // The size is read once, when the marker is made: a cached PointSize of 4 gives 9.
            m_pSelectedMarker->m_dPointSize = double(CPreferences::Instance().Cached.PointSize + 5);
            Style(m_pSelectedMarker, QColor(Qt::yellow), 5);
        }
        m_pSelectedMarker->SetPoint(m_Positions.at(first));
        // Style has just made a new marker visible, so the filter's own visibility must be applied
        // after it.
        m_pSelectedMarker->SetVisible(GetPropertyBool("IsVisible", true));
    } else if (m_pSelectedMarker) {
        m_pSelectedMarker->SetVisible(false);
    }
    CWidgetManager::Instance()->UpdateViews(ViewId, false, true);
}

void CSolutionDataFilter::ReleaseViewDisplay()
{
    for (IDrawable *drawable : {static_cast<IDrawable *>(m_pSampleCloud), static_cast<IDrawable *>(m_pLine),
                                static_cast<IDrawable *>(m_pEndPoints), static_cast<IDrawable *>(m_pSelectedMarker)})
        if (drawable)
            drawable->Dispose();
    // The create methods test these pointers for null, so clearing them lets the display be built
    // again later and keeps disposed drawables out of reach.
    m_pSampleCloud = nullptr;
    m_pLine = nullptr;
    m_pEndPoints = nullptr;
    m_pSelectedMarker = nullptr;
}
