/*
 * Finds which visible objects have lost the variable they are coloured by or made of between two
 * moments. The constructor walks the drawables and keeps two notes: the variable names by drawable
 * id, and the entries of objects already unable to show their variable. After the data has
 * changed, RestoreNamed hands the names back to the drawables that still exist, and Since walks
 * the views again and reports the entries that were not there before. An object installed at
 * program start offers the same comparison as text through IUnshownVariables.
 */
#include "selection/display/CUnshownVariables.h"

#include "core/display/IUnshownVariables.h"
#include "core/items/ISelectable.h"
#include "core/simulation/CSimulationManager.h"
#include "foundation/ShortenedList.h"
#include "selection/selectables/LegendSubtitle.h"
#include "view/drawables/CDrawable.h"
#include "view/drawables/CDrawableManager.h"
#include "view/drawables/iso/CISOSurface.h"

#include <memory>

namespace
{
// These prefixes go before an entry in m_Before, so an object that was uncoloured and is now
// undrawn for the same variable still counts as new.
const QString kUncoloured = QStringLiteral("uncoloured:");
const QString kUndrawn = QStringLiteral("undrawn:");

// Appends the entry unless `added` already holds it.
void AddOnce(QStringList &list, QSet<QString> &added, const QString &entry)
{
    // The set only answers whether the entry is new; the list keeps the order in which entries
    // were first met.
    const int before = added.size();
    added.insert(entry);
    if (added.size() != before)
        list.append(entry);
}

// The object's entry when it is shown and cannot show the variable: its
// kind (kUncoloured, kUndrawn) and "Block 2 (Temperature)"; empty otherwise.
QString UnshownEntry(IDrawable &drawable, QString &kind, QString &variable)
{
    ISelectable *owner = drawable.GetSelectable();
    if (!owner || !drawable.IsVisible())
        return QString();
    // An ISO surface's own variable is looked at first, since without it there is no surface to
    // colour. Its colour variable is reported only when the first is in order. The kind may be set
    // even when the result is empty, so callers must test the entry first.
    const auto *iso = dynamic_cast<const CISOSurface *>(&drawable);
    variable = iso ? iso->GetUnshownIsoName() : QString();
    kind = kUndrawn;
    if (variable.isEmpty()) {
        variable = drawable.GetUnshownScalarName();
        kind = kUncoloured;
    }
    return variable.isEmpty() ? QString() : QStringLiteral("%1 (%2)").arg(LegendSubtitle(owner), variable);
}
} // namespace

QString CUnshownVariables::SUnshown::Text() const
{
    const QString line = QStringLiteral("\n");
    QStringList parts;
    if (!uncoloured.isEmpty())
        parts.append(QStringLiteral("Drawn uncoloured, as the variable each is coloured by has no values:\n") +
                     ShortenedList(uncoloured, line));
    if (!undrawn.isEmpty())
        parts.append(QStringLiteral("Not drawn, as the variable each is made of has no values:\n") +
                     ShortenedList(undrawn, line));
    return parts.join(line);
}

CUnshownVariables::CUnshownVariables(qint64 simulationId, qint64 viewId)
    : m_nSimulationId(simulationId), m_nViewId(viewId)
{
    ForEachDrawable([this](IDrawable &drawable, const QString &colour, const QString &made) {
        // Hidden drawables are noted here too, so their names can be restored, while the entries
        // in m_Before cover visible ones only.
        if (!colour.isEmpty() || !made.isEmpty())
            m_Names.insert(drawable.GetId(), {colour, made});
        QString kind;
        QString variable;
        const QString entry = UnshownEntry(drawable, kind, variable);
        if (!entry.isEmpty())
            m_Before.insert(kind + entry);
    });
}

void CUnshownVariables::ForEachDrawable(const Visit &visit) const
{
    // A view id of -1 stands for all the views of the simulation.
    const QVector<qint64> views = m_nViewId == -1 ? CSimulationManager::Instance()->GetViewIds(m_nSimulationId)
                                                  : QVector<qint64>{m_nViewId};
    for (const qint64 viewId : views) {
        for (IDrawable *drawable : CDrawableManager::Instance()->GetDrawables(viewId, m_nSimulationId)) {
            const auto *surface = dynamic_cast<const CDrawable *>(drawable);
            const auto *iso = dynamic_cast<const CISOSurface *>(drawable);
            visit(*drawable, surface ? surface->GetColouringName() : QString(), iso ? iso->GetIsoName() : QString());
        }
    }
}

void CUnshownVariables::RestoreNamed() const
{
    for (auto noted = m_Names.constBegin(); noted != m_Names.constEnd(); ++noted) {
        // Drawables are looked up by id because they may have gone since the note was taken; a
        // null result fails both casts and is passed over.
        IDrawable *drawable = CDrawableManager::Instance()->FindById(noted.key());
        if (auto *surface = dynamic_cast<CDrawable *>(drawable))
            surface->RestoreColouring(noted.value().first);
        if (auto *iso = dynamic_cast<CISOSurface *>(drawable))
            iso->RestoreIsoVariable(noted.value().second);
    }
}

// Entries are compared by text and not by drawable id. An object made again under the same legend
// name, with the same variable still lacking, therefore matches its earlier "uncoloured:Block 2
// (Temperature)" and is not reported. Likewise, one block lacking its variable in two views gives
// one entry.
CUnshownVariables::SUnshown CUnshownVariables::Since() const
{
    SUnshown found;
    QSet<QString> undrawn;
    QSet<QString> uncoloured;
    QSet<QString> variables;
    ForEachDrawable([&](IDrawable &drawable, const QString &, const QString &) {
        QString kind;
        QString variable;
        const QString entry = UnshownEntry(drawable, kind, variable);
        if (entry.isEmpty() || m_Before.contains(kind + entry))
            return;
        if (kind == kUndrawn)
            AddOnce(found.undrawn, undrawn, entry);
        else
            AddOnce(found.uncoloured, uncoloured, entry);
        // Both kinds feed this one list, so a variable missing as a colour and as an ISO variable
        // appears once.
        AddOnce(found.variables, variables, variable);
    });
    return found;
}

namespace
{
// The display file's note of what it takes from the view.
class CInstalledUnshownVariables : public IUnshownVariables
{
public:
    CInstalledUnshownVariables() { Install(this); }

    std::function<QString()> Note(qint64 simulationId, qint64 viewId) override
    {
        // The state is noted now, but Since runs only when the returned function is called, after
        // the change. Copies of that function share the one note and keep it alive.
        const auto noted = std::make_shared<CUnshownVariables>(simulationId, viewId);
        return [noted] { return noted->Since().Text(); };
    }
};

// Its construction during static initialization is what installs it; nothing else here refers to
// it.
CInstalledUnshownVariables g_Installed;
} // namespace
