/*
 * Holds the steps that flux and force filters have in common, as free functions working on a
 * CDataFilter. Properties are added first, since the later functions read and write them by name.
 * A re-sampling collects the sample times, lets the filter integrate its subjects and ends in
 * FinishResample. Saving and loading go through a subject record whose field order the writer and
 * reader must share. Variable lists are positional throughout, and a slot that is missing or unset
 * reads as -1.
 */
#include "analysis/forces/SurfaceFilterSupport.h"

#include "analysis/forces/FilterVariables.h"
#include "analysis/framework/filters/CDataFilter.h"
#include "analysis/sampling/VariableDataId.h"
#include "core/items/ISelectable.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "foundation/IPromptService.h"
#include "foundation/pack/PropertyBuilders.h"
#include "gui/dialogs/CCheckList.h"
#include "selection/CSelectableManager.h"
#include "selection/selectables/CSelectable.h"

namespace
{
const QPoint kNoRange(CDataProperty::NoValue, CDataProperty::NoValue);

const ISimulation *SimulationOf(const CDataFilter &filter)
{
    return CSimulationManager::Instance()->FindSimulation(filter.SimulationId);
}
} // namespace

void AddSampleSourceProperties(CDataFilter &filter, int subjectCount)
{
    filter.SetCategoryIcon("Sample Source", "");
    const ISimulation *simulation = SimulationOf(filter);
    filter.SetProperty(MakeLineEditProperty("Sample Source", "SimulationName", "Simulation", true, "Not Set",
                                            simulation ? simulation->GetName() : QString(), CDataProperty::NoValue));
    filter.SetProperty(MakeButtonLineEditProperty("Sample Source", "EvaluatedItems", "Evaluated Items", "Not Set", "",
                                                  QString::number(subjectCount), true, CDataProperty::NoValue));
}

void AddVariableProperties(CDataFilter &filter, const QStringList &names, const QVector<qint64> &variables)
{
    filter.SetProperty(MakeButtonProperty("Sample Data", "SelectData", "Select Data", ""));
    // A variable list shorter than the names is fine: value() yields -1 past its end, and
    // VariableName turns that into an empty text.
    for (int i = 0; i < names.size(); ++i)
        filter.SetProperty(MakeLineEditProperty("Sample Data", names.at(i), QString("%1 Coordinate").arg(names.at(i)),
                                                true, "Not Set", VariableName(variables.value(i, -1)),
                                                CDataProperty::NoValue));
}

void SetVariableTexts(CDataFilter &filter, const QStringList &names, const QVector<qint64> &variables)
{
    for (int i = 0; i < names.size(); ++i)
        filter.SetPropertyString(names.at(i), VariableName(variables.value(i, -1)));
}

void AddSampleTimeProperties(CDataFilter &filter)
{
    filter.SetCategoryIcon("Sample Time", ":/Icons/time.png");
    const ISimulation *simulation = SimulationOf(filter);
    // An unknown simulation counts as having one time, which gives the index range 1 to 1 and
    // hides all three properties below.
    const int n = simulation ? simulation->GetTimeCount() : 1;
    CDataProperty bind("Sample Time", "BindToCurrentTime", "Current Time Step", CDataProperty::CheckBox, "1");
    CDataProperty first = MakeSpinBoxProperty("Sample Time", "TimeIndexMin", "Start Index", QPoint(1, n), "", "1",
                                              false);
    CDataProperty last = MakeSpinBoxProperty("Sample Time", "TimeIndexMax", "End Index", QPoint(1, n), "",
                                             QString::number(n), false);
    // The bounds start invisible because the binding starts checked; ApplySampleTimeChange shows
    // them once it is unchecked.
    first.SetBool("IsVisible", false, true);
    last.SetBool("IsVisible", false, true);
    for (CDataProperty *property : {&bind, &first, &last}) {
        property->SetBool("IsHiddenData", n < 2, false);
        filter.SetProperty(*property);
    }
}

// On false the caller's times are left as they were, so a re-sampling can stop without losing its
// previous ones. True does not promise a time: a start index above the end index gives an empty
// list.
bool CollectSampleTimes(const CDataFilter &filter, QVector<double> &times)
{
    const ISimulation *simulation = SimulationOf(filter);
    if (!simulation)
        return false;
    times.clear();
    if (filter.GetPropertyBool("BindToCurrentTime", true)) {
        times.append(CSimulationManager::Instance()->GetSimulationTime(filter.ViewId, filter.SimulationId, false));
        return true;
    }
    const qint64 first = filter.GetPropertyInt("TimeIndexMin", CDataProperty::NoValue);
    const qint64 last = filter.GetPropertyInt("TimeIndexMax", CDataProperty::NoValue);
    // Indices are 1-based and cut to the stored times: a range of 3 to 8 with 5 stored times
    // yields times 3, 4 and 5.
    for (qint64 p = qMax<qint64>(first, 1); p <= last && p <= simulation->GetTimeCount(); ++p)
        times.append(simulation->GetTimeAt(double(p)));
    return true;
}

bool ApplySampleTimeChange(CDataFilter &filter, const QString &name)
{
    // Switching the binding only changes which bounds are visible; their values are kept for the
    // next time it is unbound.
    if (name == "BindToCurrentTime") {
        const bool bound = filter.GetPropertyBool("BindToCurrentTime", true);
        filter.SetPropertyVisible("TimeIndexMin", !bound);
        filter.SetPropertyVisible("TimeIndexMax", !bound);
        return true;
    }
    if (name != "TimeIndexMin" && name != "TimeIndexMax")
        return false;
    const bool isMin = name == "TimeIndexMin";
    const QString other = isMin ? "TimeIndexMax" : "TimeIndexMin";
    const int value = int(filter.GetPropertyInt(name, 1));
    CDataProperty &otherProperty = filter.GetProperty(other);
    const QPoint old = otherProperty.GetPoint("Range", QPoint(1, 1));
    // Each bound limits the other, so the two cannot cross by editing. With 10 times, setting the
    // start to 4 turns the end's range from 1..10 into 4..10; setting the end to 6 then makes the
    // start's range 1..6.
    otherProperty.SetPoint("Range", isMin ? QPoint(value, old.y()) : QPoint(old.x(), value), kNoRange);
    // The qualified call runs the base class version even where a subclass overrides it, so
    // adjusting the partner's range does not enter the subclass's own handling.
    if (otherProperty.ChangedFlag)
        filter.CDataFilter::PropertyParameterChanged(other, "Range");
    return true;
}

// Call this after the records are refreshed. The selection is replaced by a cleared one of the new
// size, as old sample indices may now mean another subject or time. The signal goes out last, so
// that listeners find flags, counters and status already matching the new sample count.
void FinishResample(CDataFilter &filter, qint64 sampleCount, int subjectCount)
{
    filter.SampleCount = sampleCount;
    filter.VisibleFlags.resize(int(sampleCount));
    filter.SelectedFlags = QVector<bool>(int(sampleCount), false);
    filter.KeptSamples.clear();
    filter.SetPropertyInt("TotalSamples", sampleCount);
    filter.SetPropertyString("EvaluatedItems", QString::number(subjectCount));
    filter.UpdateSampleStatus(0, true);
    emit filter.SignalSampleDataChanged(filter.FilterId);
}

// With a single stored time these columns would be constant, so none are offered.
QVector<qint64> TimeColumnIds(qint64 simulationId)
{
    const ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(simulationId);
    if (simulation && simulation->GetTimeCount() > 1)
        return {-8, -9, -10};
    return {};
}

bool IsTimeColumn(qint64 id)
{
    return id == -8 || id == -9 || id == -10;
}

QString TimeColumnTitle(qint64 id)
{
    return id == -8 ? "Time Index" : id == -9 ? "Time Step" : id == -10 ? "Physical Time" : QString();
}

double TimeColumnValue(qint64 simulationId, qint64 id, double time)
{
    const ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(simulationId);
    if (!simulation)
        return double(CDataProperty::NoValue);
    if (id == -8)
        return simulation->PositionOfTime(time);
    if (id == -9)
        return simulation->TimeCodeOfTime(time);
    // Physical time is the sample's time itself. Other ids also end up here, so test with
    // IsTimeColumn first.
    return time;
}

// Candidates are filtered by the same kind of integral the filter computes, so that a surface
// unable to deliver it cannot be picked. On cancel, chosen is not touched.
bool ChooseSubjects(const CDataFilter &filter, bool forces, const QVector<qint64> &current, QVector<qint64> &chosen)
{
    QVector<ISelectable *> candidates;
    for (ISelectable *selectable : CSelectableManager::Instance()->GetSelectableList(filter.ViewId,
                                                                                    filter.SimulationId)) {
        const auto *shown = dynamic_cast<const CSelectable *>(selectable);
        if (shown && (forces ? shown->GetCanIntegrateForce() : shown->GetCanIntegrateScalar()))
            candidates.append(selectable);
    }
    CCheckList list;
    list.setWindowTitle("Evaluated Items");
    list.FillWithAllSelectables(true, filter.SimulationId, filter.ViewId, "Selected examined items", candidates,
                                current, {});
    if (list.exec() != QDialog::Accepted)
        return false;
    chosen = list.GetResult();
    return true;
}

bool ChooseVariables(const CDataFilter &filter, const QString &title, const QStringList &axisNames,
                     const QVector<qint64> &current, QVector<qint64> &chosen)
{
    // The dialog answers with row numbers, which index this list. The names shown must therefore
    // come from the same id list in the same order, as FilterVariableNames provides.
    const QVector<qint64> ids = FilterVariableIds(filter);
    IPromptService::SListChoice choice;
    choice.title = title;
    choice.header = axisNames.join(", ");
    choice.rows = FilterVariableNames(filter);
    choice.toolTips = choice.rows;
    for (qint64 id : current)
        if (ids.contains(id))
            choice.preselectedRows.append(ids.indexOf(id));
    if (!IPromptService::Instance().ChooseFromList(nullptr, choice))
        return false;
    chosen.clear();
    // Rows beyond the number of axes are dropped: five picked rows for four axes keep the first
    // four. Fewer rows give a shorter list, whose missing slots later read as -1.
    for (qint64 row : qAsConst(choice.selectedRows))
        if (row >= 0 && row < ids.size() && chosen.size() < axisNames.size())
            chosen.append(ids.at(int(row)));
    return true;
}

void WriteSubjectRecord(QDataStream &out, const CDataFilter &filter, const QByteArray &base,
                        const QVector<qint64> &variables, const QVector<qint64> &subjects)
{
    // The count is written as a fixed 64-bit value, which the reader expects before the variable
    // records. Any change of order or width here has to be made in ReadSubjectRecord too.
    out << base << qint64(variables.size());
    for (qint64 id : variables)
        out << EncodeVariableDataId(id);
    out << filter.RangeColumnIds << CSelectableManager::Instance()->WriteSelectableRefs(subjects);
}

bool ReadSubjectRecord(QDataStream &in, SSubjectRecord &record)
{
    // The count is checked before the loop, so a damaged one cannot cause a huge number of reads.
    // With 120 bytes left, at most 10 variables are accepted.
    qint64 count = 0;
    in >> record.base >> count;
    // Each variable record holds at least its length and id.
    if (in.status() != QDataStream::Ok || count < 0 || count > in.device()->bytesAvailable() / 12)
        return false;
    record.variables.clear();
    for (qint64 i = 0; i < count; ++i) {
        QByteArray variable;
        in >> variable;
        record.variables.append(variable);
    }
    in >> record.rangeIds >> record.subjects;
    // A stream keeps its first error, so this one test also covers the reads in the loop. On false
    // the record may be partly filled and should not be applied.
    return in.status() == QDataStream::Ok;
}

void ApplySubjectRecord(CDataFilter &filter, const SSubjectRecord &record, QVector<qint64> &variables,
                        QVector<qint64> &subjects)
{
    variables.clear();
    for (const QByteArray &variable : record.variables)
        variables.append(DecodeVariableDataId(variable));
    // The base record holds the range rows already; the copy must agree.
    if (record.rangeIds.size() == filter.Ranges.size())
        filter.RangeColumnIds = record.rangeIds;
    // The references are resolved within the filter's own view and simulation, so both ids have to
    // be set before this call.
    subjects = CSelectableManager::Instance()->ReadSelectableRefs(record.subjects, filter.ViewId, filter.SimulationId);
}

// The order is a contract: ForceVariableIds fills its slots in it and ForceRequest reads them by
// index.
const QStringList &ForceVariableNames()
{
    static const QStringList names = {"Pressure", "U", "V", "W", "Temperature", "Factor"};
    return names;
}

SForceRequest ForceRequest(const CDataFilter &filter, const QVector<qint64> &variables)
{
    SForceRequest request;
    // Without a pivot property the moments are taken about the default-constructed point.
    request.pivot = filter.GetPropertyPoint3D("PivotPoint", DVector3D{});
    request.pressureId = variables.value(0, -1);
    request.vxId = variables.value(1, -1);
    request.vyId = variables.value(2, -1);
    request.vzId = variables.value(3, -1);
    request.temperatureId = variables.value(4, -1);
    request.factorId = variables.value(5, -1);
    return request;
}

// The serial is not enough by itself: view and simulation must match too, since selectables are
// looked up by all three.
bool IsFilterSubject(const CDataFilter &filter, const ISelectable *selectable, const QVector<qint64> &subjects)
{
    return selectable && selectable->GetSimulationId() == filter.SimulationId
        && selectable->GetViewId() == filter.ViewId && subjects.contains(selectable->GetSerial());
}

void FollowSimulationName(CDataFilter &filter, qint64 simulationId)
{
    if (simulationId != filter.SimulationId)
        return;
    if (const ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(simulationId))
        filter.SetPropertyString("SimulationName", simulation->GetName());
}
