/*
 * Declares a chimera body to the solver and then lets the base class write its children. The
 * external and multiblock flags live in the item's stored entries, and the same defaults are used
 * wherever they are read, so an unset body counts as external and single-block.
 */
#include "modules/frisa/model/chimera/CBody.h"

#include "modules/frisa/files/FrisaInputFile.h"
#include "modules/frisa/model/simulation/CFrisaSimulation.h"

#include <QDataStream>
#include <QTextStream>

namespace
{
const QString kExternal = QStringLiteral("1D.External");
const QString kMultiblock = QStringLiteral("1D.Multiblock");
} // namespace

CBody::CBody()
{
    SetItemType(kItemType);
    SetCategory(kCategory);
    SetIsContainer(true);
    SetDescription(QStringLiteral("0 Item(s)"));
}

bool CBody::UnifyFrom(const CItem *source)
{
    // A source of another item type is refused before anything is changed.
    if (!source || source->GetItemType() != GetItemType())
        return false;
    SetBool(kMultiblock, source->GetBool(kMultiblock, false), false);
    SetBool(kExternal, source->GetBool(kExternal, true), true);
    SetName(source->GetName(0), 0);
    return true;
}

QByteArray CBody::GetUnifyData() const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // The same three values that UnifyFrom copies.
    out << GetBool(kMultiblock, false) << GetBool(kExternal, true) << GetName(0);
    return bytes;
}

bool CBody::WriteInput(QTextStream &out, const QVector<qint64> &excludedIds)
{
    auto *simulation = dynamic_cast<CFrisaSimulation *>(FindSimulation());
    // Fails before any text is written, as the body number comes from the simulation.
    if (!simulation)
        return false;
    const char *side = GetBool(kExternal, true) ? "external" : "internal";
    // A cropped child forces multiblock even when the flag is off.
    const bool multiblock = GetBool(kMultiblock, false) || HasCroppedChild(excludedIds);
    out << "# Body: " << OneLineText(GetDisplayName()) << " (" << simulation->NextItemOrdinal(1) << ")\n";
    out << "-body new " << GetSolverName(-1) << ' ' << side << ' ' << (multiblock ? "multiblock" : "") << '\n';
    if (!GetBool(QStringLiteral("1D.CutZones"), true))
        out << "-chimera do.not.cut.holes.in all\n";
    return CFrisaItem::WriteInput(out, excludedIds);
}
