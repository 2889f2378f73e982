/*
 * Runs the common life of filters that integrate over subjects: creation, the choice of variables
 * and subjects, saving, loading and the response to outside changes. Signals of the selectable and
 * simulation managers arrive in the slots at the end, which first check that they concern this
 * filter. Whatever alters an integral marks records stale before Resample() is called; a change of
 * sample times calls Resample() alone, so records that still fit can be kept.
 */
#include "analysis/forces/CSurfaceIntegralDataFilter.h"

#include "analysis/forces/SurfaceFilterSupport.h"
#include "analysis/framework/filters/CDataFilterManager.h"
#include "core/items/ISelectable.h"
#include "core/simulation/CSimulationManager.h"
#include "foundation/pack/CByteArrayReadStream.h"
#include "selection/CSelectableManager.h"

bool CSurfaceIntegralDataFilter::InstallCreators(int type, const Maker &make)
{
    // The manager passes the view first, the maker takes the simulation first. Both are qint64, so
    // the compiler would not notice if the two were mixed up.
    CDataFilterManager::SetCreator(type, [make](qint64 viewId, qint64 simulationId, qint64) -> CDataFilter * {
        return make(simulationId, viewId);
    });
    CDataFilterManager::SetSelectableCreator(type, [make](ISelectable *selectable) -> CDataFilter * {
        CSurfaceIntegralDataFilter *filter = make(selectable->GetSimulationId(), selectable->GetViewId());
        // The filter is fully constructed by now, so this virtual call reaches the subclass and
        // samples the dropped selectable at once.
        filter->SetSubjects({selectable->GetSerial()});
        return filter;
    });
    return true;
}

CSurfaceIntegralDataFilter::CSurfaceIntegralDataFilter(int type, qint64 simulationId, qint64 viewId,
                                                       const QStringList &variableNames,
                                                       const QString &variableTitle, bool forceSubjects)
    : CDataFilter(type, simulationId, false), m_VariableNames(variableNames), m_VariableTitle(variableTitle),
      m_bForceSubjects(forceSubjects)
{
    ViewId = viewId;
    CSelectableManager *selectables = CSelectableManager::Instance();
    // With this as the receiver, Qt drops the connections when the filter is destroyed. The
    // managers signal for every view and simulation, hence the tests at the start of the slots.
    connect(selectables, &CSelectableManager::SignalSelectableDeleted, this,
            &CSurfaceIntegralDataFilter::SlotSelectableDeleted);
    connect(selectables, &CSelectableManager::SignalUpdateSelectable, this,
            &CSurfaceIntegralDataFilter::SlotSelectableUpdated);
    CSimulationManager *simulations = CSimulationManager::Instance();
    connect(simulations, &CSimulationManager::SignalSimulationTimeChanged, this,
            &CSurfaceIntegralDataFilter::SlotSimulationTimeChanged);
    connect(simulations, &CSimulationManager::SignalSimulationNameChanged, this,
            &CSurfaceIntegralDataFilter::SlotSimulationNameChanged);
}

void CSurfaceIntegralDataFilter::FinishConstruction(bool registerFilter)
{
    // The manager holds the filter before its properties are built, so the sampling that
    // BuildProperties() may start already concerns an added filter.
    if (registerFilter)
        CDataFilterManager::Instance()->AddDataFilter(this);
    BuildProperties();
}

void CSurfaceIntegralDataFilter::SetVariables(const QVector<qint64> &variables)
{
    // The comparison includes the order, because a variable's place decides its role: {2, 1} after
    // {1, 2} is a change. An equal list costs no new integration.
    if (variables == m_Variables)
        return;
    m_Variables = variables;
    SetVariableTexts(*this, m_VariableNames, m_Variables);
    // Must precede Resample(), which could otherwise take records made with the old variables as
    // current.
    MarkStale(-1);
    Resample();
}

bool CSurfaceIntegralDataFilter::HasSimulation() const
{
    return CSimulationManager::Instance()->FindSimulation(SimulationId) != nullptr;
}

ISelectable *CSurfaceIntegralDataFilter::FindSubject(qint64 serial) const
{
    return CSelectableManager::Instance()->FindSelectable(ViewId, SimulationId, serial);
}

QVector<double> CSurfaceIntegralDataFilter::SampleValues(int first, int last, bool visibleOnly,
                                                         const std::function<double(int sample)> &valueOf) const
{
    QVector<double> values;
    // Both ends are inclusive and clipped to the present samples: with SampleCount 4, a range of
    // -2 to 9 visits 0 to 3. A sample without a visible flag counts as hidden, and since hidden
    // ones are left out, a position in the result need not match a sample number.
    for (int s = qMax(first, 0); s <= last && s < SampleCount; ++s)
        if (!visibleOnly || VisibleFlags.value(s))
            values.append(valueOf(s));
    return values;
}

void CSurfaceIntegralDataFilter::UpdateSampleStatus(qint64 limit, bool emitChanges)
{
    ApplySampleStatus(limit, emitChanges);
}

QByteArray CSurfaceIntegralDataFilter::EncodeDataId(qint64 id) const
{
    QByteArray bytes;
    QDataStream(&bytes, QIODevice::WriteOnly) << id;
    return bytes;
}

qint64 CSurfaceIntegralDataFilter::DecodeDataId(const QByteArray &bytes) const
{
    CByteArrayReadStream inReader(bytes);
    QDataStream &in = inReader.Stream();
    qint64 id = -1;
    in >> id;
    // The status decides, not the starting value of id: a failed read sets the number to 0, so
    // bytes that are too short would otherwise decode as column 0.
    return in.status() == QDataStream::Ok ? id : -1;
}

QByteArray CSurfaceIntegralDataFilter::SaveSubjectRecord(const std::function<void(QDataStream &)> &writeTail) const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    WriteSubjectRecord(out, *this, CDataFilter::Save(), m_Variables, Subjects());
    // The tail goes after the complete subject record; LoadSubjectRecord() relies on that order.
    if (writeTail)
        writeTail(out);
    return bytes;
}

bool CSurfaceIntegralDataFilter::LoadSubjectRecord(const QByteArray &bytes, double version,
                                                   const std::function<bool(QDataStream &)> &readTail)
{
    CByteArrayReadStream inReader(bytes);
    QDataStream &in = inReader.Stream();
    SSubjectRecord record;
    // The order of the tests is the order in the stream: record, then tail. The base record loads
    // only when both were read, so a damaged record fails before CDataFilter::Load() or the
    // subjects change the filter.
    if (!ReadSubjectRecord(in, record) || (readTail && !readTail(in)) || !CDataFilter::Load(record.base, version))
        return false;
    QVector<qint64> subjects;
    ApplySubjectRecord(*this, record, m_Variables, subjects);
    // Subjects are added one by one because SetSubjects() would re-sample at once; here that is
    // left to the caller, as in Load().
    for (qint64 serial : qAsConst(subjects))
        AddSubject(serial);
    return true;
}

QByteArray CSurfaceIntegralDataFilter::Save() const
{
    return SaveSubjectRecord();
}

bool CSurfaceIntegralDataFilter::Load(const QByteArray &bytes, double version)
{
    if (!LoadSubjectRecord(bytes, version))
        return false;
    ResampleKeepingLoadedMarks([this] { Resample(); });
    return true;
}

void CSurfaceIntegralDataFilter::PropertyButtonClicked(const QString &name)
{
    QVector<qint64> chosen;
    if (name == "SelectData") {
        // The choice is taken over only when the helper returns true; otherwise the filter stays
        // as it was.
        if (ChooseVariables(*this, m_VariableTitle, m_VariableNames, m_Variables, chosen))
            SetVariables(chosen);
    } else if (name == "EvaluatedItems") {
        if (ChooseSubjects(*this, m_bForceSubjects, Subjects(), chosen))
            SetSubjects(chosen);
    } else {
        CDataFilter::PropertyButtonClicked(name);
    }
}

void CSurfaceIntegralDataFilter::PropertyParameterChanged(const QString &name, const QString &parameter)
{
    // No stale mark is needed, since an integral at a given time does not depend on which other
    // times are sampled.
    if (parameter == "Value" && ApplySampleTimeChange(*this, name))
        Resample();
    CDataFilter::PropertyParameterChanged(name, parameter);
}

bool CSurfaceIntegralDataFilter::IsOwnSubject(const ISelectable *selectable) const
{
    return IsFilterSubject(*this, selectable, Subjects());
}

void CSurfaceIntegralDataFilter::SlotSelectableDeleted(ISelectable *pSelectable)
{
    if (!IsOwnSubject(pSelectable))
        return;
    // The integrals of the remaining subjects do not depend on the deleted one, so their records
    // stay valid.
    RemoveSubject(pSelectable->GetSerial());
    Resample();
}

void CSurfaceIntegralDataFilter::SlotSelectableUpdated(ISelectable *pSelectable)
{
    if (!IsOwnSubject(pSelectable))
        return;
    // Only the updated subject is integrated anew; the marks of the others are left alone.
    MarkStale(pSelectable->GetSerial());
    Resample();
}

void CSurfaceIntegralDataFilter::SlotSimulationTimeChanged(qint64 nViewId, qint64 nSimulationId)
{
    // A range of stored times does not follow the current time, so only bound filters re-sample. A
    // missing property counts as bound.
    if (nViewId == ViewId && nSimulationId == SimulationId && GetPropertyBool("BindToCurrentTime", true))
        Resample();
}

void CSurfaceIntegralDataFilter::SlotSimulationNameChanged(qint64 nSimulationId)
{
    FollowSimulationName(*this, nSimulationId);
}
