// The coordinate-surface dock's markers of the points that define a plane.
#include "gui/docks/sections/CCoordinateSurfaceDataDock.h"

#include "gui/widgets/CLineEdit.h"
#include "view/drawables/CDrawableManager.h"
#include "view/drawables/points/CPointCloudDrawable.h"

#include <QPushButton>
#include <QTabWidget>

namespace
{
// The point is written even on failure, with 0 for a field that does not parse, so callers must
// look at the result before using it. An empty field counts as a failure.
bool ReadPoint(CLineEdit *const edits[3], DVector3D &point)
{
    bool ok[3] = {};
    point = DVector3D{edits[0]->text().toDouble(&ok[0]), edits[1]->text().toDouble(&ok[1]),
                      edits[2]->text().toDouble(&ok[2])};
    return ok[0] && ok[1] && ok[2];
}
} // namespace

void CCoordinateSurfaceDataDock::CreatePointMarkers()
{
    // A reference to the array's pointer, so that the new marker is stored in the member and not
    // in a loop copy.
    for (CPointCloudDrawable *&marker : m_pPointMarker) {
        marker = new CPointCloudDrawable({}, -1, -1, -1);
        marker->SetWireframeColor(QColor(255, 165, 0, 255));
        marker->m_bSpheres = true;
        marker->m_dSphereScale = 1.0;
        marker->SetVisible(false);
    }
}

void CCoordinateSurfaceDataDock::AttachPointMarkers(qint64 viewId, qint64 simulationId)
{
    CDrawableManager *drawables = CDrawableManager::Instance();
    for (CPointCloudDrawable *marker : m_pPointMarker) {
        // Taking the marker out first lets this method be called again for another view without
        // registering it twice. With either id at -1 the marker just stays detached.
        drawables->Unregister(marker);
        if (viewId == -1 || simulationId == -1)
            continue;
        marker->SetViewId(viewId);
        drawables->Register(viewId, simulationId, marker);
    }
}

void CCoordinateSurfaceDataDock::RefreshPointMarkers()
{
    // Nothing to do until CreatePointMarkers has run; the first entry stands for both.
    if (!m_pPointMarker[0])
        return;
    const bool shown = isVisible();
    DVector3D point;
    const bool pointRead = ReadPoint(m_pPointE, point);
    m_pPointMarker[0]->SetPoints(pointRead ? QVector<DVector3D>{point} : QVector<DVector3D>());
    m_pPointMarker[0]->SetVisible(m_pTab2ShowPointsB->isChecked() && pointRead &&
                                  m_pDefinitionTabs->currentIndex() == 1 && shown);
    QVector<DVector3D> points;
    // Incomplete rows are skipped, not drawn at 0: with points 1 and 3 filled in, two markers
    // appear.
    for (auto &row : m_pThreePointE) {
        if (ReadPoint(row, point))
            points.append(point);
    }
    m_pPointMarker[1]->SetPoints(points);
    m_pPointMarker[1]->SetVisible(m_pTab3ShowPointsB->isChecked() && !points.isEmpty() &&
                                  m_pDefinitionTabs->currentIndex() == 2 && shown);
    UpdateViews();
}
