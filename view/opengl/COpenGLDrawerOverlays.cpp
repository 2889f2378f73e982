// The painter overlays of COpenGLDrawer: legends, axis triads, scale bar and
// extreme-point markers.
#include "view/opengl/COpenGLDrawer.h"

#include "core/items/ISelectable.h"
#include "core/items/ISelectableRegistry.h"
#include "core/preferences/CPreferences.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "data/variables/CVariableManager.h"
#include "data/variables/IVariable.h"
#include "view/annotations/CAnnotation.h"
#include "view/annotations/CAnnotationColormap.h"
#include "view/annotations/ScaledFont.h"
#include "view/drawables/CDrawableManager.h"
#include "view/drawables/IDrawable.h"
#include "view/opengl/AxisLabelPlacement.h"
#include "view/opengl/IExtremePointMarkers.h"
#include "view/opengl/ViewGeometry.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace
{
// The painter's font scaled, restored when it goes.
class CScaledFont
{
public:
    // The font is saved before the body replaces it. The object keeps a reference to the painter,
    // so it must go before the painter does; the deleted copies ensure that the font is restored
    // once.
    CScaledFont(QPainter &painter, double scale) : m_Painter(painter), m_Saved(painter.font())
    {
        m_Painter.setFont(ScaledFont(m_Saved, scale));
    }
    ~CScaledFont() { m_Painter.setFont(m_Saved); }
    CScaledFont(const CScaledFont &) = delete;
    CScaledFont &operator=(const CScaledFont &) = delete;

private:
    QPainter &m_Painter;
    QFont m_Saved;
};
} // namespace

// Lists the legends simulation by simulation, those of drawables before the simulation's own.
// Painting and hit testing both use this list. The set of told contents starts anew for each
// simulation, so equal legends are dropped within one simulation but not across two.
QVector<COpenGLDrawer::SViewLegend> COpenGLDrawer::ViewLegends() const
{
    QVector<SViewLegend> legends;
    CSimulationManager *simulations = CSimulationManager::Instance();
    for (qint64 simulationId : simulations->GetSimulationIdsOfView(m_nViewId)) {
        QSet<QString> told;
        QVector<IDrawable *> shown;
        for (IDrawable *drawable : CDrawableManager::Instance()->GetDrawables(m_nViewId, simulationId)) {
            // A legend goes with the last shown drawable that uses it.
            if (!drawable->IsVisible())
                continue;
            // Recorded before the legend tests, because a drawable without a legend of its own
            // still needs a bar from the simulation's legend.
            shown.append(drawable);
            CAnnotationColormap *legend = drawable->GetExistingAnnotationColormap();
            if (!legend || !legend->IsVisible() || !legend->IsShown())
                continue;
            const QString content = legend->ToldContent();
            // Empty content says nothing about equality, so such legends are all kept.
            if (!content.isEmpty() && told.contains(content))
                continue;
            told.insert(content);
            legends.append({legend, drawable, legend});
        }
        ISimulation *simulation = simulations->FindSimulation(simulationId);
        IAnnotation *own = simulation ? simulation->GetColormapAnnotation(m_nViewId, false) : nullptr;
        if (!own || !own->IsVisible())
            continue;
        // The colour map type is tested first because it is a CAnnotation too and would otherwise
        // be listed as a plain legend, without its bars.
        if (auto *colormap = dynamic_cast<CAnnotationColormap *>(own))
            AppendSimulationBars(*colormap, simulationId, shown, told, legends);
        else if (auto *legend = dynamic_cast<CAnnotation *>(own))
            legends.append({legend, nullptr, legend});
    }
    return legends;
}

// Makes one bar for each different pair of variable and range among the shown drawables. The
// simulation's legend serves as one of them, and the others are copies kept in m_SimulationBars
// from call to call.
void COpenGLDrawer::AppendSimulationBars(CAnnotationColormap &legend, qint64 simulationId,
                                         const QVector<IDrawable *> &shown, QSet<QString> &told,
                                         QVector<SViewLegend> &legends) const
{
    struct SBar
    {
        IDrawable *drawable;
        qint64 variable;
        std::pair<double, double> range;
    };
    QVector<SBar> bars;
    int own = -1;
    CVariableManager *variables = CVariableManager::Instance();
    for (IDrawable *drawable : shown) {
        const qint64 variable = drawable->GetScalarVariable();
        if (!CAnnotationColormap::TellsColours(*drawable))
            continue;
        const std::pair<double, double> range = drawable->GetColormapRange();
        // The ranges are compared exactly, so drawables of one variable share a bar only if both
        // limits are equal.
        auto bar = std::find_if(bars.begin(), bars.end(),
                                [&](const SBar &b) { return b.variable == variable && b.range == range; });
        if (bar == bars.end()) {
            bars.append({drawable, variable, range});
            // Appending may move the vector's storage, so the iterator is taken again.
            bar = bars.end() - 1;
        }
        if (drawable->GetId() == legend.GetDrawableId())
            own = int(bar - bars.begin());
    }
    if (bars.isEmpty())
        return;
    // The drawable the legend stood for is no longer among the bars, so the legend moves to the
    // first one. Otherwise every bar would be a copy and the legend itself would not be shown.
    if (own == -1) {
        own = 0;
        legend.SetDrawableId(bars.first().drawable->GetId());
    }
    // A title that is empty, the one for several variables or a variable's
    // name gives way to each bar's own variable; one the user typed stays.
    const QString title = legend.GetTitle();
    bool ofVariable = title.isEmpty() || title == CAnnotationColormap::VariousVariablesTitle();
    for (qint64 id : variables->CollectSimulationVariables(simulationId, false)) {
        if (ofVariable)
            break;
        const IVariable *variable = variables->FindVariable(id);
        ofVariable = variable && variable->GetName() == title;
    }
    QHash<qint64, int> ranks;
    for (int b = 0; b < bars.size(); ++b) {
        const SBar &bar = bars.at(b);
        // Numbers the bars of one variable that differ in range: in simulation 3, two ranges of
        // variable 7 get ranks 0 and 1, and a copy for the second has the key "3/7/1".
        const int rank = ranks[bar.variable]++;
        CAnnotationColormap *shownBar = &legend;
        if (b != own) {
            std::shared_ptr<CAnnotationColormap> &copy =
                m_SimulationBars[QString("%1/%2/%3").arg(simulationId).arg(bar.variable).arg(rank)];
            // A bar found again keeps its object, so that pointers to it, such as
            // m_pPressedLegend, hold from one call to the next. Just its look is taken over from
            // the simulation's legend.
            if (!copy)
                copy = std::make_shared<CAnnotationColormap>(legend);
            else
                copy->CopyLookOf(legend);
            copy->SetDrawableId(bar.drawable->GetId());
            shownBar = copy.get();
        }
        shownBar->SetTitleOfVariable(ofVariable);
        if (shownBar->IsLayoutDirty())
            shownBar->UpdateLayout();
        const QString content = shownBar->ToldContent();
        if (!content.isEmpty() && told.contains(content))
            continue;
        told.insert(content);
        legends.append({shownBar, nullptr, &legend});
    }
}

// Lays the legends out, paints them and remembers where each was drawn, which is what
// FindAnnotationAt tests clicks against. A frame grab leaves that memory alone, so clicks keep
// matching what is on the screen.
void COpenGLDrawer::PaintLegends(QPainter &painter)
{
    bool pressedPainted = false;
    QSet<const CAnnotation *> shown;
    const QVector<SViewLegend> entries = ViewLegends();
    QVector<CAnnotation *> legends;
    for (const SViewLegend &entry : entries)
        legends.append(entry.legend);
    // A frame grab leaves the places as they are.
    if (m_bCapturing)
        m_LegendLayout.ShowPlaced(legends);
    else
        m_LegendLayout.LayOut(legends, {size(), m_nCoveredTop, BottomOverlayBand()});
    QVector<SPaintedLegend> painted;
    for (CAnnotation *legend : legends) {
        legend->Paint(painter);
        shown.insert(legend);
        pressedPainted = pressedPainted || legend == m_pPressedLegend;
        SPaintedLegend entry{legend, {}};
        if (const auto *colormap = dynamic_cast<const CAnnotationColormap *>(legend))
            entry.layout = colormap->GetLayout();
        else
            entry.layout.backgroundRect = legend->GetRect();
        painted.append(entry);
    }
    if (!m_bCapturing) {
        m_ShownLegends = shown;
        m_PaintedLegends = painted;
        // Drops the copies that are no longer shown. The lists of painted legends were replaced
        // just before, and a pressed legend that was not painted is forgotten below, so these
        // members don't point to a destroyed bar.
        for (auto bar = m_SimulationBars.begin(); bar != m_SimulationBars.end();)
            bar = shown.contains(bar->second.get()) ? std::next(bar) : m_SimulationBars.erase(bar);
    }
    if (!pressedPainted) {
        m_nPressedLegendId = -1;
        m_pPressedLegend = nullptr;
    }
}

// Gives how far the triad can extend from its centre in any orientation: the arm, the gap to the
// label, half a label rounded up and one pixel. A length of 40 at scale 1, with letters 9 wide and
// 15 high, gives 50 + 5 + 1 = 56 across and 50 + 8 + 1 = 59 down.
QSize COpenGLDrawer::AxisTriadReach(int length, double scale, const QFontMetrics &labels)
{
    int width = 0;
    for (const char *label : {"X", "Y", "Z"})
        width = std::max(width, labels.horizontalAdvance(QLatin1String(label)));
    const int arm = length + int(std::lround(10 * scale));
    return {arm + (width + 1) / 2 + 1, arm + (labels.height() + 1) / 2 + 1};
}

// Puts the centre far enough from the lower left corner that no rotation pushes an axis or label
// out. With a reach of 56 by 59, scale 1 and a widget 600 high, it lies at x = 60 and y = 600 - 1
// - 59 - 4 = 536.
QPoint COpenGLDrawer::CornerAxesCentre(const QFontMetrics &labels) const
{
    const double s = CPreferences::Instance().RenderScale();
    const QSize reach = AxisTriadReach(AxisTriadLength(), s, labels);
    const int margin = int(std::lround(4 * s));
    return {reach.width() + margin, height() - 1 - reach.height() - margin};
}

// The height that the layout of the legends is told to keep for the axes and the scale bar. With a
// height of 600, a centre at 536, a reach of 59, a length of 40 and letters 15 high, the axes need
// 64 + 59 = 123 and the bar 67, so the band is 123 + 4 = 127.
int COpenGLDrawer::BottomOverlayBand() const
{
    const double s = CPreferences::Instance().RenderScale();
    const QFontMetrics labels(ScaledFont(font(), s));
    // From the bottom edge to the corner axes' highest reach.
    const int axes = height() - CornerAxesCentre(labels).y() + AxisTriadReach(AxisTriadLength(), s, labels).height();
    // The scale bar's numbers stand above its line.
    const int scaleBar = AxisTriadLength() + 10 + labels.height() + 2;
    return std::max(axes, scaleBar) + int(std::lround(4 * s));
}

void COpenGLDrawer::PaintCornerAxes(QPainter &painter)
{
    glDisable(GL_DEPTH_TEST);
    const double s = CPreferences::Instance().RenderScale();
    const int a = AxisTriadLength();
    QPen pen = painter.pen();
    pen.setStyle(Qt::SolidLine);
    pen.setColor(CPreferences::Instance().Cached.AxesColor);
    pen.setWidthF(s);
    painter.setPen(pen);
    painter.setBrush(CPreferences::Instance().Cached.AxesColor);
    // Must come before the centre is computed, which measures the labels with the painter's
    // current font.
    CScaledFont font(painter, s);
    const SPaintedAxes painted = PaintAxisTriad(painter, CornerAxesCentre(painter.fontMetrics()), a, s, false);
    if (!m_bCapturing)
        m_PaintedCornerAxes = painted;
}

void COpenGLDrawer::PaintRotationAxes(QPainter &painter)
{
    if (m_nViewportWidth <= 0 || m_nViewportHeight <= 0)
        return;
    const QPoint p = ProjectToWidget(m_RotationPoint);
    const int a = AxisTriadLength();
    if (a == 0)
        return;
    const QRect area = rect();
    // A centre more than four arm lengths outside the widget is skipped: with a = 40, x = -161 is
    // dropped and x = -160 still painted.
    if (p.x() < area.left() - 4 * a || p.x() > area.right() + 4 * a || p.y() < area.top() - 4 * a ||
        p.y() > area.bottom() + 4 * a)
        return;
    // The pen and brush are put back by hand at the end; CScaledFont does the same for the font.
    const QPen savedPen = painter.pen();
    const QBrush savedBrush = painter.brush();
    const double s = CPreferences::Instance().RenderScale();
    const QColor colour = CPreferences::Instance().Cached.AxesColor;
    painter.setPen(QPen(colour, s, Qt::SolidLine));
    painter.setBrush(colour);
    CScaledFont font(painter, s);
    PaintAxisTriad(painter, p, a, s, true);
    painter.setPen(savedPen);
    painter.setBrush(savedBrush);
}

// Returns the area covered and the label boxes, so that the caller can remember what was painted.
COpenGLDrawer::SPaintedAxes COpenGLDrawer::PaintAxisTriad(QPainter &painter, const QPoint &point, int length,
                                                          double scale, bool withDot)
{
    SPaintedAxes painted{QRect(point, QSize(1, 1)), {}};
    if (withDot) {
        const int radius = std::max(2, int(3 * scale));
        painter.drawEllipse(point, radius, radius);
    }
    static const char *const labels[3] = {"X", "Y", "Z"};
    for (int k = 0; k < 3; ++k) {
        // Column k of the view matrix is model axis k as seen in the view. It is normalised in
        // three dimensions and then loses its depth, so an axis leaning towards the viewer looks
        // shorter: with length 40, the direction (0.6, 0, 0.8) reaches about 24 pixels to the
        // right. The sign of y is turned because widget rows count downwards.
        const QVector4D column = m_ViewMatrix.column(k);
        const DVector3D direction = DVector3D::FromFloat(column.x(), column.y(), column.z()).Normalized();
        const DVector3D d = direction * double(length);
        const QPoint end(point.x() + int(d.x), point.y() + int(-d.y));
        painter.drawLine(point, end);
        const DVector3D label = direction * (double(length) + std::lround(10 * scale));
        const QPoint aim(point.x() + int(label.x), point.y() + int(-label.y));
        const QRect box = PlaceAxisLabel(aim, painter.fontMetrics().size(Qt::TextSingleLine, labels[k]), rect());
        painter.drawText(box, Qt::AlignCenter, labels[k]);
        painted.whole = painted.whole.united(QRect(end, QSize(1, 1))).united(box);
        painted.labels.append(box);
    }
    return painted;
}

void COpenGLDrawer::PaintScaleBar(QPainter &painter)
{
    glDisable(GL_DEPTH_TEST);
    const double s = CPreferences::Instance().RenderScale();
    const int W = width();
    const int H = height();
    if (W <= 0)
        return;
    // Half the window width between the centres of the first and last pixel, which is W - 1 pixels
    // instead of W.
    const double half = (double(W - 1) / W) * (m_dRight - m_dLeft) / 2.0;
    double m = 0.0;
    int n = 0;
    if (!ComputeScaleBarUnit(half, m, n))
        return;
    const int a = AxisTriadLength();
    const double y = H - a - 10;
    const double xA = 0.25 * W;
    // The unit m in pixels, as half corresponds to half the widget's width. With W = 1000, half =
    // 50 and m = 10 a step is 100 pixels; six ticks then have five intervals and run from x = 250
    // to 750.
    const double step = (m / half) * 0.5 * W;
    QPen pen = painter.pen();
    pen.setStyle(Qt::SolidLine);
    pen.setColor(CPreferences::Instance().Cached.AxesColor);
    pen.setWidthF(s);
    painter.setPen(pen);
    painter.setBrush(CPreferences::Instance().Cached.AxesColor);
    painter.drawLine(QPointF(xA, y), QPointF(xA + (n - 1) * step, y));
    CScaledFont font(painter, s);
    for (int i = 0; i < n; ++i) {
        const double x = xA + i * step;
        painter.drawText(QPoint(int(x), int(y - 2)), QString::number(i * m, 'g', 6));
        painter.drawLine(QPointF(x, y + 2), QPointF(x, y - 2));
    }
}

void COpenGLDrawer::PaintExtremePoints(QPainter &painter)
{
    QVector<IExtremePointMarkers *> markers;
    for (ISelectable *selectable : ISelectableRegistry::Instance()->GetSelectablesByMask(m_nViewId, -1, -1, false)) {
        if (selectable->GetBaseMask() != 4)
            continue;
        if (auto *marker = dynamic_cast<IExtremePointMarkers *>(selectable))
            markers.append(marker);
    }
    if (markers.isEmpty())
        return;
    QFont bold = painter.font();
    bold.setBold(true);
    painter.setFont(bold);
    for (int k = 0; k < markers.size(); ++k) {
        const IExtremePointMarkers *marker = markers.at(k);
        if (!marker->IsMarkerVisible())
            continue;
        // The number is the marker's place among all markers, hidden ones included, so hiding the
        // first of two leaves the other as "Min 2". A single marker has no number.
        const QString suffix = markers.size() == 1 ? QString() : QString(" %1").arg(k + 1);
        // Zero stands for the minimum and one for the maximum, in the calls to the marker as well.
        for (int which = 0; which < 2; ++which) {
            if (!(which == 0 ? marker->GetShowMinimum() : marker->GetShowMaximum()))
                continue;
            const qint64 subject = marker->FindExtremeSubject(which);
            // Without a subject there is no place to mark, and a window of no width or height
            // can't be projected to the widget.
            if (subject == -1 || m_dLeft == m_dRight || m_dTop == m_dBottom)
                continue;
            const QPoint p = ProjectToWidget(marker->GetSubjectLocation(subject, which));
            if (p.x() < 0 || p.x() > m_nViewportWidth || p.y() < 0 || p.y() > m_nViewportHeight)
                continue;
            const QColor colour = which == 0 ? marker->GetMinimumColor() : marker->GetMaximumColor();
            painter.setPen(QPen(Qt::black, 1, Qt::SolidLine));
            painter.setBrush(colour);
            painter.drawEllipse(QRect(p.x() - 5, p.y() - 5, 10, 10));
            if (marker->GetShowLabel()) {
                const QString label = (which == 0 ? "Min" : "Max") + suffix;
                // The text is drawn in black first and then in the marker's colour one pixel up
                // and to the left, so a dark edge keeps it readable on any background.
                painter.drawText(QPoint(p.x() + 7, p.y() + 1), label);
                painter.setPen(colour);
                painter.drawText(QPoint(p.x() + 6, p.y()), label);
            }
        }
    }
}
