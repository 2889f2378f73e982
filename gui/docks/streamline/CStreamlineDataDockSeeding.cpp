// The streamline dock's six seeding methods: the add handlers, the
// Computational Plane and Coordinate Surface page handlers and the snapping
// of picked points.
#include "gui/docks/streamline/CStreamlineDataDock.h"

#include "core/items/CItem.h"
#include "core/simulation/ISimulation.h"
#include "core/startup/CWidgetManager.h"
#include "data/grid/IGrid.h"
#include "data/grid/cuts/SGridCutOutput.h"
#include "data/managers/CGridManager.h"
#include "data/memory/TDisposeHandle.h"
#include "foundation/IPromptService.h"
#include "gui/docks/streamline/StreamlineSeedGeneration.h"
#include "gui/docks/streamline/StreamlineSeedLimits.h"
#include "gui/docks/streamline/StreamlineSeedText.h"
#include "gui/widgets/CRangeSlider.h"
#include "gui/widgets/CSingleSlider.h"
#include "selection/CSelectableManager.h"
#include "selection/cuts/CPlaneIntersector.h"
#include "selection/selectables/CCoordinateSurfaceSelectable.h"
#include "selection/selectables/CStreamlineSelectable.h"
#include "selection/selectables/CSurfaceSelectable.h"
#include "view/drawables/CCurveDrawable.h"
#include "view/opengl/COpenGLDrawer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTimer>

#include <cmath>

using namespace StreamlineSeeding;
using StreamlineSeedText::ParseCoordinateEither;

namespace
{
double Number(const QLineEdit *edit)
{
    return edit->text().toDouble();
}

double Dot(const DVector3D &a, const DVector3D &b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

DVector3D Cross(const DVector3D &a, const DVector3D &b)
{
    return DVector3D::Set(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

DVector3D Minus(const DVector3D &a, const DVector3D &b)
{
    return DVector3D::Set(a.x - b.x, a.y - b.y, a.z - b.z);
}

DVector3D Along(const DVector3D &p, const DVector3D &d, double t)
{
    return DVector3D::Set(p.x + d.x * t, p.y + d.y * t, p.z + d.z * t);
}

// Index 1 is Y and index 2 is Z. Everything else gives X, including the -1 of a combo box with no
// selection.
DVector3D AxisNormal(int index)
{
    return index == 1 ? DVector3D::Set(0, 1, 0) : index == 2 ? DVector3D::Set(0, 0, 1) : DVector3D::Set(1, 0, 0);
}

// The unit direction the view looks into the screen; false when degenerate.
bool ViewDirection(const COpenGLDrawer *view, DVector3D &direction)
{
    if (!view)
        return false;
    const QMatrix4x4 inverse = view->GetCamera().viewMatrix.inverted();
    // The view matrix takes world to eye space, where the camera looks down negative Z, so its
    // inverse turns that axis back into a world direction. mapVector leaves out the translation,
    // which must not affect a direction.
    const QVector3D d = inverse.mapVector(QVector3D(0.0f, 0.0f, -1.0f));
    const double length = std::sqrt(double(d.x()) * d.x() + double(d.y()) * d.y() + double(d.z()) * d.z());
    if (length < 1e-12)
        return false;
    direction = DVector3D::Set(d.x() / length, d.y() / length, d.z() / length);
    return true;
}

// Möller–Trumbore: the ray parameter of the hit, or a negative value.
double RayTriangle(const DVector3D &o, const DVector3D &d, const DVector3D &q0, const DVector3D &q1,
                   const DVector3D &q2)
{
    const DVector3D e1 = Minus(q1, q0);
    const DVector3D e2 = Minus(q2, q0);
    const DVector3D r = Cross(d, e2);
    // A determinant near zero means the ray runs parallel to the triangle's plane. Only its
    // absolute value is tested, so triangles facing either way can be hit.
    const double det = Dot(e1, r);
    if (std::abs(det) < 1e-20)
        return -1.0;
    const DVector3D t = Minus(o, q0);
    const double u = Dot(t, r) / det;
    // The small tolerance here and in the next test lets a ray through an edge shared by two
    // triangles hit at least one of them, where rounding could otherwise make it miss both.
    if (u < -1e-10 || u > 1.0000000001)
        return -1.0;
    const DVector3D s = Cross(t, e1);
    const double w = Dot(d, s) / det;
    if (w < -1e-10 || u + w > 1.0000000001)
        return -1.0;
    // For a unit direction this is the distance from o. It is negative when the triangle lies
    // behind o, so a caller that keeps only values above zero drops those hits together with the
    // -1 misses.
    return Dot(e2, s) / det;
}
} // namespace

// Shared last step of the handlers that generate many seeds at once. Without a streamline it does
// nothing, so those handlers look for one first, before asking about the count.
void CStreamlineDataDock::AddSeedPoints(const QVector<DVector3D> &points)
{
    if (CStreamlineSelectable *streamline = FindStreamline()) {
        streamline->AddSeeds(points);
        RefreshSeedTable();
        // Until the event loop takes over again.
        m_bSeedRowsJustAdded = true;
        // A zero timer fires on the next pass of the event loop, so the flag stays true for the
        // rest of the current handler. Passing this as the context drops the call if the dock is
        // destroyed first.
        QTimer::singleShot(0, this, [this] { m_bSeedRowsJustAdded = false; });
    }
}

// Adds one seed, either by zone and node index or by coordinates. A filled and visible index field
// wins, and the coordinate field is then not read.
void CStreamlineDataDock::on_m_pAddSeedB_clicked()
{
    CStreamlineSelectable *streamline = m_bUpdating ? nullptr : FindStreamline();
    if (!streamline)
        return;
    // isVisible is also false while a parent widget is hidden, so text left in a hidden index
    // field cannot take over from the coordinates.
    const QString ijkText = m_pAddPointIJK_E->isVisible() ? m_pAddPointIJK_E->text().trimmed() : QString();
    bool ok = false;
    if (!ijkText.isEmpty()) {
        const DVector3D parsed = ParseCoordinateEither(ijkText, QLatin1Char(' '), QLatin1Char(','), ok);
        if (!ok)
            return;
        // The casts cut off any fraction, so an entry of 3.7 becomes index 3.
        qint64 i = qint64(parsed.x);
        qint64 j = qint64(parsed.y);
        qint64 k = qint64(parsed.z);
        const qint64 zone = ZoneItemIdAt(m_pAddPointZoneCB->currentIndex());
        DVector3D point;
        // The check also fills point with the position for these indices, which the seed needs
        // along with its zone and index.
        if (!ValidateSeedIJK(zone, i, j, k, point))
            return;
        streamline->AddSeedInZone(point, zone, IVector3D{i, j, k});
    } else {
        const DVector3D point = ParseCoordinateEither(m_pAddPointE->text(), QLatin1Char(' '), QLatin1Char(','), ok);
        if (!ok)
            return;
        // Typed coordinates can lie anywhere, so they are tested against the flow cells before a
        // seed is made, and the user is told why nothing was added.
        if (!IsPointInFlowCell(point)) {
            IPromptService::Instance().Warning(
                this, tr("Seed not added"),
                tr("(%1, %2, %3) is outside every zone \u2014 no cell contains this point, so it can't be integrated. "
                   "Seed not added.")
                    .arg(point.x, 0, 'g', 6)
                    .arg(point.y, 0, 'g', 6)
                    .arg(point.z, 0, 'g', 6));
            return;
        }
        streamline->AddSeed(point);
    }
    // Reached only once a seed has been added. The early returns above leave the text in place so
    // that it can be corrected.
    m_pAddPointIJK_E->clear();
    m_pAddPointE->clear();
    RefreshSeedTable();
}

void CStreamlineDataDock::on_m_pSegmentAddSeeds_clicked()
{
    if (m_bUpdating || !FindStreamline())
        return;
    const qint64 n = qint64(m_pSegment_SeedingCountE->text().toDouble());
    if (!ConfirmSeedCount(this, n))
        return;
    AddSeedPoints(Segment(DVector3D::Set(Number(m_pXStartE), Number(m_pYStartE), Number(m_pZStartE)),
                          DVector3D::Set(Number(m_pXEndE), Number(m_pYEndE), Number(m_pZEndE)), n));
}

void CStreamlineDataDock::on_m_pTubeAddSeedsB_clicked()
{
    if (m_bUpdating || !FindStreamline())
        return;
    bool normalOk = false;
    bool centreOk = false;
    const DVector3D normal =
        ParseCoordinateEither(m_pTubePlaneNormalE->text(), QLatin1Char(' '), QLatin1Char(','), normalOk);
    const DVector3D centre =
        ParseCoordinateEither(m_pTubeCenterPointE->text(), QLatin1Char(' '), QLatin1Char(','), centreOk);
    // A zero normal has no plane: nothing is made.
    if (!normalOk || !centreOk || (normal.x == 0.0 && normal.y == 0.0 && normal.z == 0.0))
        return;
    const qint64 subTubes = m_pTubeSubTubesE->text().toLongLong();
    const qint64 perTube = m_pSeedsPerTubeE->text().toLongLong();
    // The total is one more than the product: 3 sub-tubes with 8 seeds each ask about 25. With an
    // unreadable count the product is 0 and the total 1.
    if (!ConfirmSeedCount(this, subTubes * perTube + 1))
        return;
    AddSeedPoints(Tube(normal, centre, Number(m_pTubeRadiusE), subTubes, perTube));
}

void CStreamlineDataDock::on_m_pRectangeAddSeedsB_clicked()
{
    if (!FindStreamline())
        return;
    const qint64 rows = m_pRectangleNRowsE->text().toLongLong();
    const qint64 columns = m_pRectangleNColsE->text().toLongLong();
    // 5 rows and 4 columns ask about 20 seeds. An unreadable field counts as 0 and makes the
    // product 0.
    if (!ConfirmSeedCount(this, rows * columns))
        return;
    AddSeedPoints(Rectangle(m_pChoosePlaneCB->currentIndex(), Number(m_pMDirectionStartE_2),
                            Number(m_pMDirectionEndE_2), Number(m_pNDirectionStartE_2), Number(m_pNDirectionEndE_2),
                            Number(m_pConstantDirE), rows, columns));
}

// Seeds the nodes of one computational plane. One index is held at the constant value while the
// other two step through the zone, and each combination becomes a seed.
void CStreamlineDataDock::on_m_pCPAddSeedB_clicked()
{
    ISimulation *simulation = FindSimulation();
    const qint64 zoneId = simulation ? ZoneItemIdAt(m_pCPZoneCB->currentIndex()) : -1;
    const CItem *zone = zoneId == -1 ? nullptr : simulation->FindItem(zoneId, -1);
    if (!zone || !FindStreamline())
        return;
    const IVector3D dims = zone->GetDimensions();
    const QString letter = m_pCPConstantDirectionCB->currentText();
    const qint64 one = m_pCPIncrementOneSB->value();
    const qint64 two = m_pCPIncrementTwoSB->value();
    const qint64 inc[3] = {letter == QLatin1String("I") ? 0 : one,
                           letter == QLatin1String("K") ? two : letter == QLatin1String("J") ? 0 : one,
                           letter == QLatin1String("K") ? 0 : two};
    const qint64 n[3] = {dims.i, dims.j, dims.k};
    QVector<qint64> positions[3];
    // The constant direction contributes a single position, so the three loops below cover a plane
    // and not the whole volume.
    for (int d = 0; d < 3; ++d)
        positions[d] = inc[d] > 0 ? PlanePositions(n[d], inc[d]) : QVector<qint64>{m_pCPConstantValueSB->value()};
    // The number of seeds is the product of the three lists, for example 1 x 5 x 3 = 15. Asking
    // before the grid is fetched means a refusal costs no grid access.
    if (!ConfirmSeedCount(this, qint64(positions[0].size()) * positions[1].size() * positions[2].size()))
        return;
    TDisposeHandle<IGrid> grid(CGridManager::Instance().getGrid(m_nSimulationId, zoneId, -1, -1.0));
    if (!grid)
        return;
    QVector<DVector3D> points;
    for (qint64 i : positions[0])
        for (qint64 j : positions[1])
            for (qint64 k : positions[2])
                points.append(grid->GetNodeAt(i, j, k));
    // The node positions are now held in points, so the grid is released before the streamline and
    // the table are updated.
    grid.Reset();
    AddSeedPoints(points);
}

void CStreamlineDataDock::on_m_pSSAddSeedsB_clicked()
{
    if (!FindStreamline())
        return;
    // Here an empty, zero or negative field counts as 1, so at least one row and one column are
    // requested.
    const qint64 rows = qMax<qint64>(m_pSSRowsE->text().toLongLong(), 1);
    const qint64 columns = qMax<qint64>(m_pSSColsE->text().toLongLong(), 1);
    if (!ConfirmSeedCount(this, rows * columns))
        return;
    AddSeedPoints(SurfaceGrid(m_pSSPlaneCB->currentIndex(), Number(m_pSSPlaneCurE), m_SurfaceMinimum, m_SurfaceMaximum,
                              rows, columns));
}

// Switches the page for the chosen seeding method. The page is prepared before the surface
// visibility and the streamline values are refreshed, and picking is turned on last.
void CStreamlineDataDock::on_m_pSeedMethodCB_currentIndexChanged(int index)
{
    stackedWidget->setCurrentIndex(index);
    FitStackedHeight();
    if (index == 4 || index == 5) {
        // Pages 4 and 5 work on a surface, so showing it and picking points are both switched on.
        // Without the blockers, setChecked would run the slots of these boxes at once, before
        // PreparePage has set up the new page.
        const QSignalBlocker surfaceBlocker(m_pShowSeedingSurfaceCB);
        const QSignalBlocker pointsBlocker(m_pChoosePointsB);
        m_pShowSeedingSurfaceCB->setEnabled(true);
        m_pShowSeedingSurfaceCB->setChecked(true);
        m_pChoosePointsB->setChecked(true);
    } else {
        m_pShowSeedingSurfaceCB->setEnabled(false);
    }
    PreparePage(index);
    UpdateSeedingSurfaceVisibility();
    RefreshFromStreamline();
    // The check box may have been set above with its signals blocked, in which case its own slot
    // did not run, so receiving has to be switched on here.
    if (m_pChoosePointsB->isChecked())
        SetReceiving(true);
}

void CStreamlineDataDock::PreparePage(int method)
{
    switch (method) {
    case 1:
        UpdateSegmentPreview();
        break;
    case 2:
        UpdateTubePreview();
        break;
    case 3:
        UpdateRectangleAxisLabels(m_pChoosePlaneCB->currentIndex());
        InitRectanglePage();
        UpdateRectanglePreview();
        break;
    case 4:
        FillComputationalPlaneZones();
        // Called directly, so the ranges are set up for the first zone whether or not filling the
        // combo box emitted a change signal. The preview comes after, since it depends on those
        // ranges.
        on_m_pCPZoneCB_currentIndexChanged(0);
        UpdateComputationalPlanePreview();
        break;
    case 5:
        InitSeedingSurfacePage();
        UpdateSeedingSurfacePlane();
        break;
    default:
        break;
    }
    // The outline belongs to methods 1 to 3. For any other page, or without a streamline, it is
    // hidden.
    m_pOutline->SetVisible(method >= 1 && method <= 3 && FindStreamline());
}

// Choosing points and picking a streamline exclude each other, and both depend on the dock
// receiving picks. Each slot therefore unchecks the other box before it turns receiving on.
void CStreamlineDataDock::on_m_pChoosePointsB_stateChanged(int)
{
    if (m_pChoosePointsB->isChecked()) {
        if (m_pPickStreamlineB->isChecked()) {
            // Without the blocker, unchecking would run the other slot, which would switch
            // receiving off in the middle of this change.
            const QSignalBlocker blocker(m_pPickStreamlineB);
            m_pPickStreamlineB->setChecked(false);
        }
        SetReceiving(true);
    } else {
        SetReceiving(false);
    }
}

void CStreamlineDataDock::on_m_pPickStreamlineB_stateChanged(int)
{
    if (m_pPickStreamlineB->isChecked()) {
        if (m_pChoosePointsB->isChecked()) {
            const QSignalBlocker blocker(m_pChoosePointsB);
            m_pChoosePointsB->setChecked(false);
        }
        SetReceiving(true);
    } else {
        SetReceiving(false);
    }
}

void CStreamlineDataDock::on_m_pShowSeedingSurfaceCB_toggled(bool)
{
    if (!m_bUpdating)
        UpdateSeedingSurfaceVisibility();
}

// The m_bUpdating test keeps a value that the dock itself puts into the box from becoming an edit.
void CStreamlineDataDock::on_m_pSeedSizeSB_valueChanged(double value)
{
    // How the seeds are drawn, unlike the seeds themselves, is an undo step.
    if (CStreamlineSelectable *streamline = m_bUpdating ? nullptr : FindStreamline())
        AsEditStep([streamline, value] { streamline->SetSeedSphereScale(value); });
}

// Choosing a zone resets the constant value, limits and increments to that zone's full size,
// counting nodes from 1. An index without a zone leaves the ranges as they were.
void CStreamlineDataDock::on_m_pCPZoneCB_currentIndexChanged(int index)
{
    ISimulation *simulation = FindSimulation();
    const qint64 zoneId = simulation ? ZoneItemIdAt(index) : -1;
    const CItem *zone = zoneId == -1 ? nullptr : simulation->FindItem(zoneId, -1);
    if (!zone)
        return;
    m_pCPLimitOneRS->setEnabled(true);
    m_pCPLimitTwoRS->setEnabled(true);
    SetupComputationalPlaneRanges(m_pCPConstantDirectionCB->currentText(), zone->GetDimensions(), IVector3D{1, 1, 1});
    update();
}

void CStreamlineDataDock::on_m_pCPConstantDirectionCB_currentIndexChanged(int)
{
    const QVector<ISelectable *> zones = ZoneSelectables();
    const int index = m_pCPZoneCB->currentIndex();
    if (zones.isEmpty() || index < 0 || index >= zones.size())
        return;
    static const QRegularExpression digits(QStringLiteral("(\\d+)"));
    QVector<qint64> dims;
    // The sizes are taken from the zone's displayed text as its first three runs of digits, so "33
    // x 17 x 9" gives 33, 17 and 9. A change to that column's text, such as a number placed before
    // the sizes, would change the ranges.
    QRegularExpressionMatchIterator it = digits.globalMatch(ColumnText(zones.at(index), 1));
    while (it.hasNext() && dims.size() < 3)
        dims.append(it.next().captured(1).toLongLong());
    // Fewer than three numbers: the previous ranges stay.
    if (dims.size() < 3)
        return;
    SetupComputationalPlaneRanges(m_pCPConstantDirectionCB->currentText(), IVector3D{dims[0], dims[1], dims[2]},
                                  IVector3D{1, 1, 1});
    UpdateComputationalPlanePreview();
    update();
}

void CStreamlineDataDock::SetupComputationalPlaneRanges(const QString &letter, const IVector3D &maximum,
                                                        const IVector3D &minimum)
{
    // These two corners are kept because SnapPickedPoint later uses them to bound the part of the
    // plane that can be hit.
    m_PlaneStart = minimum;
    m_PlaneEnd = maximum;
    m_pCPLimitOneRS->setEnabled(true);
    m_pCPLimitTwoRS->setEnabled(true);
    const qint64 lo[3] = {minimum.i, minimum.j, minimum.k};
    const qint64 hi[3] = {maximum.i, maximum.j, maximum.k};
    const int c = letter == QLatin1String("I") ? 0 : letter == QLatin1String("J") ? 1 : 2;
    const int a = c == 0 ? 1 : 0;
    const int b = c == 2 ? 1 : 2;
    static const char *const names[3] = {"I", "J", "K"};
    // The range is set before the value because a spin box clamps a new value to its current
    // range, which may still be that of another zone or direction.
    m_pCPConstantValueSB->setRange(int(lo[c]), int(hi[c]));
    m_pCPConstantValueSB->setValue(int(lo[c]));
    m_pCPConstantValueS->setRange(int(lo[c]), int(hi[c]));
    m_pCPConstantValueS->setValue(int(lo[c]));
    m_pCPIncrementOneT->setText(tr("Increment %1").arg(QLatin1String(names[a])));
    m_pCPIncrementTwoT->setText(tr("Increment %1").arg(QLatin1String(names[b])));
    m_pCPLimitOneT->setText(tr("Limit %1").arg(QLatin1String(names[a])));
    m_pCPLimitTwoT->setText(tr("Limit %1").arg(QLatin1String(names[b])));
    m_pCPLimitOneLowerSB->setRange(int(lo[a]), int(hi[a]));
    m_pCPLimitOneUpperSB->setRange(int(lo[a]), int(hi[a]));
    m_pCPLimitOneLowerSB->setValue(int(lo[a]));
    m_pCPLimitOneUpperSB->setValue(int(hi[a]));
    m_pCPLimitOneRS->SetRange({double(lo[a]), double(hi[a])});
    m_pCPLimitOneRS->SetHandleValue(0, double(lo[a]));
    m_pCPLimitOneRS->SetHandleValue(1, double(hi[a]));
    m_pCPLimitTwoLowerSB->setValue(int(lo[b]));
    m_pCPLimitTwoUpperSB->setValue(int(hi[b]));
    m_pCPLimitTwoLowerSB->setRange(int(lo[b]), int(hi[b]));
    m_pCPLimitTwoUpperSB->setRange(int(lo[b]), int(hi[b]));
    m_pCPLimitTwoRS->SetRange({double(lo[b]), double(hi[b])});
    m_pCPLimitTwoRS->SetHandleValue(0, double(lo[b]));
    m_pCPLimitTwoRS->SetHandleValue(1, double(hi[b]));
    // hi - lo + 1 is the number of nodes in the direction, so 1 to 33 gives 33. The increment may
    // go up to that number and also starts there.
    m_pCPIncrementOneSB->setRange(1, int(hi[a] - lo[a] + 1));
    m_pCPIncrementTwoSB->setRange(1, int(hi[b] - lo[b] + 1));
    m_pCPIncrementOneSB->setValue(int(hi[a] - lo[a] + 1));
    m_pCPIncrementTwoSB->setValue(int(hi[b] - lo[b] + 1));
    m_pCPIncrementOneSB->parentWidget()->update();
}

void CStreamlineDataDock::on_m_pCPConstantValueSB_valueChanged(int value)
{
    if (m_bUpdating)
        return;
    // The spin box and the slider mirror each other. The flag makes the slider's slot return at
    // once, so the change does not bounce back and the preview is rebuilt only once.
    m_bUpdating = true;
    m_pCPConstantValueS->setValue(value);
    m_bUpdating = false;
    UpdateComputationalPlanePreview();
}

void CStreamlineDataDock::on_m_pCPConstantValueS_valueChanged(int value)
{
    if (m_bUpdating)
        return;
    m_bUpdating = true;
    m_pCPConstantValueSB->setValue(value);
    m_bUpdating = false;
    UpdateComputationalPlanePreview();
}

// Common handler for the four limit boxes. It corrects the new value against the opposite limit,
// writes the result back to the box, moves the matching slider handle and refreshes the preview.
void CStreamlineDataDock::LimitChanged(QSpinBox *box, bool lower, QSpinBox *other, CRangeSlider *slider, int value)
{
    if (m_bUpdating)
        return;
    m_bUpdating = true;
    int adjusted = value;
    // A lower limit may not pass the upper one and must be at least 1: with an upper limit of 20,
    // an entry of 25 becomes 20, 0 becomes 1 and 7 stays. An upper limit is held between the lower
    // limit and the box's maximum.
    if (lower)
        adjusted = value > other->value() ? other->value() : value <= 0 ? 1 : value;
    else
        adjusted = value < other->value() ? other->value() : qMin(value, box->maximum());
    // Writing to the box triggers its slot again, which ends at the m_bUpdating test above, so the
    // correction is not processed twice.
    if (adjusted != box->value())
        box->setValue(adjusted);
    // Handle 0 is the lower end of the range slider and handle 1 the upper end.
    slider->SetHandleValue(lower ? 0 : 1, adjusted);
    UpdateComputationalPlanePreview();
    m_bUpdating = false;
}

void CStreamlineDataDock::on_m_pCPLimitOneLowerSB_valueChanged(int value)
{
    LimitChanged(m_pCPLimitOneLowerSB, true, m_pCPLimitOneUpperSB, m_pCPLimitOneRS, value);
}

void CStreamlineDataDock::on_m_pCPLimitOneUpperSB_valueChanged(int value)
{
    LimitChanged(m_pCPLimitOneUpperSB, false, m_pCPLimitOneLowerSB, m_pCPLimitOneRS, value);
}

void CStreamlineDataDock::on_m_pCPLimitTwoLowerSB_valueChanged(int value)
{
    LimitChanged(m_pCPLimitTwoLowerSB, true, m_pCPLimitTwoUpperSB, m_pCPLimitTwoRS, value);
}

void CStreamlineDataDock::on_m_pCPLimitTwoUpperSB_valueChanged(int value)
{
    LimitChanged(m_pCPLimitTwoUpperSB, false, m_pCPLimitTwoLowerSB, m_pCPLimitTwoRS, value);
}

void CStreamlineDataDock::on_m_pSSPlaneCB_currentIndexChanged(int)
{
    if (m_bUpdating)
        return;
    InitSeedingSurfacePage();
    UpdateSeedingSurfacePlane();
}

void CStreamlineDataDock::on_m_pSSPlaneCurE_editingFinished()
{
    if (m_bUpdating)
        return;
    // The entry is clamped to the displayed limits: with 0 and 10, an entry of 12 becomes 10. Text
    // that is not a number counts as 0 before clamping.
    const double value = qMin(Number(m_pSSPlaneMaxE), qMax(Number(m_pSSPlaneMinE), Number(m_pSSPlaneCurE)));
    m_bUpdating = true;
    // The field is rewritten with six significant digits, so 1234.5678 shows as 1234.57. Add
    // handler and snapping read the plane position back from this text, so they work with the
    // rounded value.
    m_pSSPlaneCurE->setText(QString::number(value, 'g', 6));
    m_pSSPlaneSlider->SetHandleValue(0, value);
    m_bUpdating = false;
    UpdateSeedingSurfacePlane();
}

// Moves a picked point onto what the current method seeds: the nearest cut vertex for method 5,
// the nearest node of the previewed plane for method 4, and the point itself otherwise. On false,
// point is untouched. zoneId is written only by methods 4 and 5 and message only for a boundary
// condition, so callers must initialise both.
bool CStreamlineDataDock::SnapPickedPoint(const DVector3D &picked, DVector3D &point, qint64 *zoneId,
                                          QString *message) const
{
    const int method = m_pSeedMethodCB->currentIndex();
    DVector3D d;
    if (method == 5 && m_pSeedingSurface) {
        if (!ViewDirection(FindBoundView(), d))
            return false;
        const DVector3D n = AxisNormal(m_pSSPlaneCB->currentIndex());
        // h is the cosine of the angle between the view direction and the plane normal. Near zero
        // the plane is seen edge-on, and the division below would have no usable result.
        const double h = Dot(d, n);
        if (std::abs(h) < 1e-12)
            return false;
        // Slides the picked point along the view direction until it meets the plane. Looking down
        // negative Z from z = 5 at a plane at z = 2, the parameter is (2 - 5) / -1 = 3, which
        // lands on z = 2. It may be negative, so the plane can lie on either side of the point.
        const DVector3D x = Along(picked, d, (Number(m_pSSPlaneCurE) - Dot(n, picked)) / h);
        const double lo[3] = {m_SurfaceMinimum.x, m_SurfaceMinimum.y, m_SurfaceMinimum.z};
        const double hi[3] = {m_SurfaceMaximum.x, m_SurfaceMaximum.y, m_SurfaceMaximum.z};
        const double xs[3] = {x.x, x.y, x.z};
        // A click that meets the plane outside the surface bounds is rejected, so it does not jump
        // to a distant vertex.
        for (int a = 0; a < 3; ++a)
            if (xs[a] < lo[a] || xs[a] > hi[a])
                return false;
        CPlaneIntersector *intersector = m_pSeedingSurface->GetIntersector();
        if (!intersector)
            return false;
        // The cuts are computed before they are read, so that the search runs on an up-to-date
        // intersection.
        intersector->IntersectAllSubjects();
        double best = 1e300;
        bool found = false;
        for (int c = 0; c < intersector->GetCutCount(); ++c) {
            for (const DVector3D &vertex : intersector->GetCut(c).points) {
                const DVector3D delta = Minus(vertex, x);
                // Squared distances order the vertices just as true distances do and save a square
                // root for each vertex.
                const double d2 = Dot(delta, delta);
                if (d2 < best) {
                    best = d2;
                    point = vertex;
                    if (zoneId)
                        *zoneId = intersector->GetCutItemId(c);
                    found = true;
                }
            }
        }
        // Stays false when the plane cuts nothing, because then there is no vertex to snap to.
        return found;
    }
    if (method == 4 && m_pPlanePreview) {
        if (!ViewDirection(FindBoundView(), d))
            return false;
        ISimulation *simulation = FindSimulation();
        const CItem *zone = simulation ? simulation->FindItem(m_nPlanePreviewZone, -1) : nullptr;
        TDisposeHandle<IGrid> grid(zone ? CGridManager::Instance().getGrid(m_nSimulationId, m_nPlanePreviewZone, -1,
                                                                            -1.0)
                                        : nullptr);
        if (!grid)
            return false;
        const IVector3D dims = zone->GetDimensions();
        const qint64 n[3] = {dims.i, dims.j, dims.k};
        const qint64 start[3] = {m_PlaneStart.i, m_PlaneStart.j, m_PlaneStart.k};
        const qint64 end[3] = {m_PlaneEnd.i, m_PlaneEnd.j, m_PlaneEnd.k};
        // This relies on the combo box listing I, J and K in that order, since the index is used
        // directly as the axis number.
        const int k = m_pCPConstantDirectionCB->currentIndex();
        // a and b are the other two axes in cyclic order, so for I, b is J and a is K. This is not
        // the order used in SetupComputationalPlaneRanges, so the names must not be mixed up
        // between the two.
        const int a = (k + 2) % 3;
        const int b = (k + 1) % 3;
        const qint64 constant = qMax<qint64>(1, qMin<qint64>(n[k], m_pCPConstantValueSB->value()));
        const qint64 b0 = qMax<qint64>(1, start[b]);
        const qint64 b1 = qMin(n[b], end[b]);
        const qint64 a0 = qMax<qint64>(1, start[a]);
        const qint64 a1 = qMin(n[a], end[a]);
        // A cell needs two nodes in each direction. If either range has shrunk to a single node,
        // there is no face to hit.
        if (b0 >= b1 || a0 >= a1)
            return false;
        const DVector3D box = Minus(m_SurfaceMaximum, m_SurfaceMinimum);
        const double diagonal = Dot(box, box);
        // diagonal holds the squared length, hence the square root. A 3 x 4 x 0 box gives 25, and
        // the ray starts 10 units back.
        const double s = diagonal > 0.0 ? 2.0 * std::sqrt(diagonal) : 1000000.0;
        // The picked point may lie within or behind the plane. Starting the ray well before it
        // puts the faces ahead, where they have the positive parameters that the search accepts.
        const DVector3D o = Along(picked, d, -s);
        // Puts the two running indices and the constant one back into I, J, K order, so the loops
        // need not know which direction is constant.
        auto node = [&](qint64 bi, qint64 ai) {
            qint64 index[3];
            index[k] = constant;
            index[a] = ai;
            index[b] = bi;
            return grid->GetNodeAt(index[0], index[1], index[2]);
        };
        double best = 1e300;
        DVector3D hit;
        DVector3D corners[4];
        // Each step covers the cell between a node and the next one, so the loops stop before the
        // last node: nodes 1 to 4 make three cells.
        for (qint64 bi = b0; bi < b1; ++bi) {
            for (qint64 ai = a0; ai < a1; ++ai) {
                const DVector3D p00 = node(bi, ai), p10 = node(bi + 1, ai), p01 = node(bi, ai + 1),
                                p11 = node(bi + 1, ai + 1);
                // The four nodes of a cell face need not lie in one plane, so the face is split
                // along the diagonal from p00 to p11 and both triangles are tested.
                for (const double t : {RayTriangle(o, d, p00, p10, p11), RayTriangle(o, d, p00, p11, p01)}) {
                    // The smallest positive parameter is the hit closest to the viewer, which
                    // matters where a curved plane is crossed several times. Misses come back as
                    // -1 and fail the first test.
                    if (t > 0.0 && t < best) {
                        best = t;
                        hit = Along(o, d, t);
                        corners[0] = p00;
                        corners[1] = p10;
                        corners[2] = p01;
                        corners[3] = p11;
                    }
                }
            }
        }
        grid.Reset();
        // best still holds its starting value, so the ray hit no face.
        if (best == 1e300)
            return false;
        // The seed goes to the corner nearest the hit and not to the hit itself, so it sits
        // exactly on a grid node.
        double nearest = 1e300;
        for (const DVector3D &corner : corners) {
            const double d2 = Dot(Minus(corner, hit), Minus(corner, hit));
            if (d2 < nearest) {
                nearest = d2;
                point = corner;
            }
        }
        if (zoneId)
            *zoneId = m_nPlanePreviewZone;
        return true;
    }
    const ISimulation *simulation = FindSimulation();
    const ISelectable *pick = CSelectableManager::Instance()->GetProbedSelectable();
    if (pick && simulation) {
        const qint64 type = simulation->GetModuleType();
        // The mask bit for a boundary condition depends on the module type: type 3 uses 2 and type
        // 7 uses 128. Types not listed give 0, which skips the test and accepts the pick.
        const qint64 category = type == 0 ? 16 : (type == 2 || type == 3 || type == 8) ? 2 : type == 7 ? 128 : 0;
        if (category != 0 && (pick->GetMask() & category)) {
            // The explanation is optional. A caller that passes no string still gets the
            // rejection.
            if (message) {
                const QString name = ColumnText(pick, 0);
                *message = name.isEmpty()
                               ? tr("That click landed on a boundary condition, which cannot hold a seed. Make the "
                                    "blocks or faces visible and click inside the flow field, or use one of the other "
                                    "seeding methods.")
                               : tr("That click landed on the boundary condition \"%1\", which cannot hold a seed. "
                                    "Make the blocks or faces visible and click inside the flow field, or use one of "
                                    "the other seeding methods.")
                                     .arg(name);
            }
            return false;
        }
    }
    // No snapping applies here, so the picked position is passed on as it is. Whether it lies in a
    // flow cell is not tested in this method.
    point = picked;
    return true;
}
