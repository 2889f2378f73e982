// The run-result services of the Frisa simulation.
#include "modules/frisa/model/simulation/CFrisaSimulation.h"

#include "analysis/forces/CFluxDataFilter.h"
#include "analysis/forces/ForceVariableLookup.h"
#include "analysis/forces/IForceFilterSetup.h"
#include "core/simulation/CSimulationManager.h"
#include "data/managers/CSolutionManager.h"
#include "data/solution/CSolution.h"
#include "data/variables/CVariableManager.h"
#include "modules/frisa/model/zones/CZone.h"
#include "selection/CSelectableManager.h"
#include "selection/selectables/sets/CCellPackSelectable.h"

#include <QColor>
#include <QDataStream>

namespace
{
// A key missing from m_Solver reads as this value, and the filter setup then leaves the property
// alone; a stored 999999.0 counts as missing too.
constexpr double kNotSet = 999999.0;
constexpr qint32 kCellData = 2;

// A status-word field shown as cell packs: errors, warnings, interpolation.
struct SMarkedField {
    int field;
    // The selectable mask of the packs made for this field. Several fields share one mask, and
    // visible gives the state a pack starts in.
    qint64 mask;
    QColor color;
    bool visible;
};

// Row f here and cells[f] in ShowSolverErrorCells belong together. A cell whose word has several
// of these bits set lands in the list of each of them.
const SMarkedField kMarkedFields[] = {
    {3, 32768, Qt::red, true},      {1, 16384, Qt::yellow, false},  {2, 16384, Qt::yellow, false},
    {4, 16384, Qt::yellow, false},  {5, 16384, Qt::yellow, false},  {6, 16384, Qt::yellow, false},
    {7, 16384, Qt::yellow, false},  {15, 16384, Qt::yellow, false}, {17, 16384, Qt::yellow, false},
    {19, 16384, Qt::yellow, false}, {8, 65536, Qt::blue, false},    {9, 65536, Qt::blue, false},
    {10, 65536, Qt::blue, false},   {11, 65536, Qt::blue, false},   {12, 65536, Qt::blue, false},
    {18, 65536, Qt::blue, false},
};

// Field 0 holds bits 0 to 11, field f above it the single bit 11 + f; a
// field is set when its bits read 1.
bool FieldSet(quint64 word, int field)
{
    if (field == 0)
        return (word & 0xFFF) == 1;
    // Field 3 tests bit 14, so a word of 16384 sets it; field 19 tests bit 30.
    return ((word >> (11 + field)) & 1) == 1;
}

QString DirectionText(const DVector3D &v)
{
    return QString("%1, %2, %3").arg(v.x).arg(v.y).arg(v.z);
}

// Consumes one value from the stream and compares it without storing it anywhere. T follows from
// current, so the type of that argument decides how the bytes are read.
template <typename T> bool Reads(QDataStream &in, const T &current)
{
    T value{};
    in >> value;
    return value == current;
}
} // namespace

// A flux filter takes only the flux variable ids. Any other filter must offer IForceFilterSetup
// with one of the two force types, or it is left as it is; the property values also need it to be
// a CDataPropertyPack.
void CFrisaSimulation::InitForceFilter(IDataFilter *filter)
{
    if (auto *flux = dynamic_cast<CFluxDataFilter *>(filter)) {
        flux->SetFluxVariables(FluxVariableIds(GetSimulationId()));
        return;
    }
    auto *setup = dynamic_cast<IForceFilterSetup *>(filter);
    auto *properties = dynamic_cast<CDataPropertyPack *>(filter);
    if (!setup)
        return;
    const qint64 type = setup->GetForceFilterType();
    if (type != IForceFilterSetup::ForceDistribution && type != IForceFilterSetup::ForceIntegration)
        return;
    const auto setIfSet = [this, properties](const char *key, const char *property) {
        const double value = m_Solver.GetDouble(key, kNotSet);
        if (properties && value != kNotSet)
            properties->SetPropertyDouble(property, value);
    };
    setup->SetForceVariables(ForceVariableIds(GetSimulationId()));
    setIfSet("Reference.ForceSummationPressure", "StaticPressure");
    if (type == IForceFilterSetup::ForceDistribution) {
        // A distribution gets the third direction alone, while an integration gets all three as
        // text, with the dynamic pressure and the reference area on top.
        setup->SetProjectDirection(m_Directions[2]);
        return;
    }
    for (int k = 0; properties && k < 3; ++k)
        properties->SetPropertyString(QString("ProjectDirection%1").arg(k), DirectionText(m_Directions[k]));
    setIfSet("Flow.DynamicPressure", "DynamicPressure");
    setIfSet("Reference.RefArea", "RefArea");
}

// Nothing is assigned here: the result is true when the record holds the values SaveRestartData
// would write now. The reads have to follow its order, and the first difference ends the
// comparison.
bool CFrisaSimulation::RestoreRestartData(const QByteArray &record)
{
    // Fields a short record lacks read as 0 or empty and are compared too.
    QDataStream in(record);
    return Reads(in, qint64(GetModuleType())) && Reads(in, GetFilePath()) &&
           Reads(in, GetString("Directory", QString())) && Reads(in, m_nAnalysisKind);
}

void CFrisaSimulation::ShowSolverErrorCells()
{
    const qint64 variable = CVariableManager::Instance()->FindByName(GetSimulationId(), "MORVA.ERR", kCellData);
    if (variable == -1)
        return;
    QVector<qint64> views = CSimulationManager::Instance()->GetViewIds(GetSimulationId());
    views.removeAll(-1);
    for (const CItem *zone : GetItemList(CZone::kItemType)) {
        ISolution *solution = CSolutionManager::Instance().GetSolution(
            variable, GetSimulationId(), zone->GetId(), -1.0, IVector3D{1, 1, 1}, IVector3D{32000, 32000, 32000});
        auto *structured = dynamic_cast<CSolution *>(solution);
        if (!structured) {
            // A solution of another kind still has to be disposed here, since the continue skips
            // the Dispose further down.
            if (solution)
                solution->Dispose();
            continue;
        }
        const int fieldCount = int(std::size(kMarkedFields));
        QVector<QVector<IVector3D>> cells(fieldCount);
        // The window the solution reports bounds the loops, not the 32000 asked for. Both ends
        // count, so a window from 1 to 3 visits three indexes.
        const IVector3D from = structured->GetWindowMin();
        const IVector3D to = structured->GetWindowMax();
        for (qint64 i = from.i; i <= to.i; ++i) {
            for (qint64 j = from.j; j <= to.j; ++j) {
                for (qint64 k = from.k; k <= to.k; ++k) {
                    const auto word = quint64(qint64(structured->GetValueAt(i, j, k)));
                    for (int f = 0; f < fieldCount; ++f) {
                        if (FieldSet(word, kMarkedFields[f].field))
                            cells[f].append(IVector3D{i, j, k});
                    }
                }
            }
        }
        // The marked cells are held in cells by now, so the solution can go before the packs are
        // made.
        solution->Dispose();
        for (int f = 0; f < cells.size(); ++f) {
            if (cells[f].isEmpty())
                continue;
            const SMarkedField &marked = kMarkedFields[f];
            // Each view gets a pack of its own: a zone with two marked fields and three views
            // yields six packs.
            for (const qint64 viewId : views) {
                auto *pack = new CCellPackSelectable(marked.mask, GetSimulationId(), viewId, zone->GetId(), cells[f],
                                                     -1, QString());
                CSelectableManager::Instance()->AddSelectable(pack);
                pack->SetWireframeColor(marked.color, false);
                pack->SetVisible(marked.visible, false);
            }
        }
    }
}
