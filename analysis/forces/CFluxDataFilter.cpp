/*
 * Serves surface flux integrals as table columns. Building the properties ends in a resampling, in
 * which the base class calls back for the integrals it needs and the answers are kept in records.
 * Value looks a record up by sample and column, and ColumnValues runs Value over a range of
 * samples, so neither integrates anything itself.
 */
#include "analysis/forces/CFluxDataFilter.h"

#include "core/items/ISelectable.h"
#include "foundation/NameLists.h"

namespace
{
constexpr double kNoValue = double(CDataProperty::NoValue);
// The order matters: Resample hands m_Variables 0 to 3 to IntegrateFlux by position, so a name
// moved here would label the wrong argument.
const QStringList kVariableNames = {"Scalar", "U", "V", "W"};

const bool kCreatorInstalled =
    CSurfaceIntegralDataFilter::InstallCreators(CFluxDataFilter::kType, [](qint64 simulationId, qint64 viewId) {
        return new CFluxDataFilter(simulationId, viewId, true);
    });
} // namespace

CFluxDataFilter::CFluxDataFilter(qint64 simulationId, qint64 viewId, bool registerFilter)
    : TSurfaceIntegralDataFilter(kType, simulationId, viewId, kVariableNames, "Select flux coordinates", false)
{
    (void)kCreatorInstalled;
    FinishConstruction(registerFilter);
}

void CFluxDataFilter::BuildProperties()
{
    AddSampleSourceProperties(*this, m_Cache.Count());
    AddVariableProperties(*this, kVariableNames, m_Variables);
    AddSampleTimeProperties(*this);
    // Comes last so that the source, variable and time rows exist when the samples are taken.
    Resample();
}

void CFluxDataFilter::Resample()
{
    ResamplePerSubject([this](ISelectable &selectable, double time, SFluxResult &record) {
        // A variable missing from the list goes in as -1, the answer of value() past its end.
        record = selectable.IntegrateFlux(m_Variables.value(0, -1), m_Variables.value(1, -1), m_Variables.value(2, -1),
                                          m_Variables.value(3, -1), time);
    });
}

QVector<qint64> CFluxDataFilter::ColumnIds() const
{
    return QVector<qint64>{SerialColumn, FluxColumn, AreaColumn, NormalXColumn, NormalYColumn, NormalZColumn}
    + TimeColumnIds(SimulationId);
}

QString CFluxDataFilter::ColumnTitle(qint64 id) const
{
    switch (id) {
    case SerialColumn:
        return "Subject";
    case FluxColumn:
        return "Flux";
    case AreaColumn:
        return "Area";
    case NormalXColumn:
        return "Int(S * Nx)";
    case NormalYColumn:
        return "Int(S * Ny)";
    case NormalZColumn:
        return "Int(S * Nz)";
    case TypeColumn:
        return "Filter Type";
    default:
        return TimeColumnTitle(id);
    }
}

QIcon CFluxDataFilter::ColumnIcon(qint64 id) const
{
    if (id == SerialColumn)
        return QIcon();
    if (id == AreaColumn)
        return DataLocationIcon(1);
    if (IsTimeColumn(id))
        return QIcon(":/Icons/time.png");
    if (id == TypeColumn)
        return QIcon(":/Icons/Filter.png");
    return QIcon(":/Icons/flux.png");
}

double CFluxDataFilter::Value(int sample, qint64 id) const
{
    if (id == -1 || !IsSubjectSample(sample))
        return kNoValue;
    // Answered before the record lookup, so a subject without integrals still shows its number.
    // With 3 subjects, sample 7 is subject 1 at time slot 2.
    if (id == SerialColumn)
        return double(SubjectOfSample(sample));
    const SFluxResult *record = RecordOfSample(sample);
    // Keeps a missing integral apart from a flux of zero.
    if (!record)
        return kNoValue;
    switch (id) {
    case FluxColumn:
        return record->flux;
    case AreaColumn:
        return record->area;
    case NormalXColumn:
        return record->weightedNormal.x;
    case NormalYColumn:
        return record->weightedNormal.y;
    case NormalZColumn:
        return record->weightedNormal.z;
    default:
        // A time column is derived from the time kept in the record; an id that matches nothing
        // gives kNoValue.
        return IsTimeColumn(id) ? TimeColumnValue(SimulationId, id, record->time) : kNoValue;
    }
}

QVector<double> CFluxDataFilter::ColumnValues(qint64 id, int first, int last, bool visibleOnly) const
{
    if (id == -1 || !HasSimulation())
        return {};
    return SampleValues(first, last, visibleOnly, [this, id](int sample) { return Value(sample, id); });
}
