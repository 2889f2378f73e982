/*
 * Builds the subtitle of a colour legend for one selectable. The kind is settled first, by the
 * legend interface or else by the class name. Computational and coordinate surfaces then get a
 * text from their position, before an item is looked up. Other kinds take the display name of
 * their item, and without an item the name of their kind, numbered among the selectables with the
 * same view, simulation and mask.
 */
#include "selection/selectables/LegendSubtitle.h"

#include "core/items/CItem.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "selection/CSelectableManager.h"
#include "selection/selectables/CSelectable.h"
#include "selection/selectables/ILegendSubject.h"

#include <cmath>

namespace
{
using Kind = ILegendSubject::Kind;

// The kind by the interface, else by the class of the selectable.
Kind KindOf(const ISelectable &selectable)
{
    if (const auto *subject = dynamic_cast<const ILegendSubject *>(&selectable))
        return subject->GetLegendKind();
    // inherits() is also true for derived classes, so face selectables have to be kept out by
    // name; they go on to the list below.
    if (selectable.inherits("CSurfaceSelectable") && !selectable.inherits("CFaceSelectable"))
        return Kind::ComputationalSurface;
    const struct
    {
        const char *className;
        Kind kind;
    } classes[] = {{"CCoordinateSurfaceSelectable", Kind::CoordinateSurface},
                   {"CISOSurfaceSelectable", Kind::IsoSurface},
                   {"CStreamlineSelectable", Kind::Streamline},
                   {"CExtremePointSelectable", Kind::ExtremePoint},
                   {"CCellPackSelectable", Kind::CellPack},
                   {"CPolygonPackSelectable", Kind::PolygonPack}};
    for (const auto &c : classes) {
        if (selectable.inherits(c.className))
            return c.kind;
    }
    return Kind::Other;
}

QString ColumnText(const ISelectable &selectable, qint64 column)
{
    const auto *s = dynamic_cast<const CSelectable *>(&selectable);
    return s ? s->GetColumnText(column) : QString();
}

QString SurfaceSubtitle(const ISelectable &selectable)
{
    const QString c0 = ColumnText(selectable, 0), c1 = ColumnText(selectable, 1), c2 = ColumnText(selectable, 2);
    QString inner = c0;
    // The position is added only when both its parts are there: "Block 1", "K" and "5" give "Block
    // 1 K=5", but with an empty third column just "Block 1".
    if (!c1.isEmpty() && !c2.isEmpty())
        inner = c0.isEmpty() ? QStringLiteral("%1=%2").arg(c1, c2) : QStringLiteral("%1 %2=%3").arg(c0, c1, c2);
    return inner.isEmpty() ? QStringLiteral("Computational Surface")
                           : QStringLiteral("Computational Surface \u2014 %1").arg(inner);
}

QString PlaneSubtitle(const ISelectable &selectable)
{
    DVector3D n{0.0, 0.0, 0.0};
    double v = 0.0;
    if (const auto *subject = dynamic_cast<const ILegendSubject *>(&selectable))
        subject->GetLegendPlane(n, v);
    const double a = std::abs(n.x), b = std::abs(n.y), c = std::abs(n.z);
    const double s = a + b + c, m = std::max({a, b, c});
    // A zero normal ends here, as it does without the interface, and the negated test catches a
    // NaN sum too. An axis must hold at least 99% of the summed magnitudes: (0, 0.999, 0.001) goes
    // on as Y, while (0.9, 0.1, 0) keeps the plain title.
    if (!(s > 0.0) || m < 0.99 * s)
        return QStringLiteral("Coordinate Surface");
    const QString letter = m == a ? QStringLiteral("X") : m == b ? QStringLiteral("Y") : QStringLiteral("Z");
    return QStringLiteral("Coordinate Surface \u2014 %1=%2").arg(letter, QString::number(v, 'g', 6));
}

CItem *ItemOf(const ISelectable &selectable)
{
    if (selectable.GetSimulationId() == -1 || selectable.GetItemId() == -1)
        return nullptr;
    ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(selectable.GetSimulationId());
    return simulation ? simulation->FindItem(selectable.GetItemId(), -1) : nullptr;
}

QString KindName(Kind kind, const ISelectable &selectable)
{
    switch (kind) {
    case Kind::IsoSurface: return QStringLiteral("Iso Surface");
    case Kind::Streamline: return QStringLiteral("Streamline");
    case Kind::ExtremePoint: return QStringLiteral("Extreme Point");
    case Kind::CellPack: return QStringLiteral("Cell Pack");
    case Kind::PolygonPack: return QStringLiteral("Polygon Pack");
    // From LegendSubtitle only Kind::Other arrives here, as both surface kinds have returned
    // before.
    default: return ColumnText(selectable, 0);
    }
}
} // namespace

QString LegendSubtitle(ISelectable *selectable)
{
    if (!selectable)
        return QString();
    const Kind kind = KindOf(*selectable);
    if (kind == Kind::ComputationalSurface)
        return SurfaceSubtitle(*selectable);
    if (kind == Kind::CoordinateSurface)
        return PlaneSubtitle(*selectable);
    if (CItem *item = ItemOf(*selectable))
        return item->GetDisplayName();
    const QString name = KindName(kind, *selectable);
    const QVector<ISelectable *> alike = CSelectableManager::Instance()->GetSelectablesByMask(
        selectable->GetViewId(), selectable->GetSimulationId(), selectable->GetMask(), false);
    const int k = alike.indexOf(selectable);
    // The number is the 1-based place in the list at the time of the call: the third of four
    // streamlines reads "Streamline 3". A single one, or one missing from the list (-1), keeps the
    // bare name.
    return alike.size() > 1 && k >= 0 ? QStringLiteral("%1 %2").arg(name).arg(k + 1) : name;
}
