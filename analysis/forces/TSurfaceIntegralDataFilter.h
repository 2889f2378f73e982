#pragma once

#include "analysis/forces/CSurfaceIntegralDataFilter.h"
#include "analysis/forces/SurfaceFilterSupport.h"
#include "analysis/forces/TSubjectCache.h"

#include <functional>

class ISelectable;

// A surface-integral filter whose subjects each cache one Record per exact
// sample time. A subclass says how a selectable integrates at a time.
template <typename Record> class TSurfaceIntegralDataFilter : public CSurfaceIntegralDataFilter
{
public:
    const QVector<qint64> &Subjects() const override { return m_Cache.Subjects(); }
    void AddSubject(qint64 serial) override { m_Cache.Add(serial); }
    void RemoveSubject(qint64 serial) override { m_Cache.Remove(serial); }
    void SetSubjects(const QVector<qint64> &serials) override
    {
        if (m_Cache.Set(serials))
            Resample();
    }

protected:
    using CSurfaceIntegralDataFilter::CSurfaceIntegralDataFilter;
    using Integrate = std::function<void(ISelectable &selectable, double time, Record &record)>;

    void MarkStale(qint64 serial) override { m_Cache.Invalidate(serial); }

    // Integrates every subject at the sample times it holds no valid record
    // for; a subject whose selectable is missing holds none.
    void RefreshRecords(const Integrate &integrate)
    {
        m_Cache.Refresh(m_SampleTimes, [this, &integrate](qint64 serial, double time, Record &record) {
            ISelectable *selectable = FindSubject(serial);
            if (!selectable)
                return false;
            integrate(*selectable, time, record);
            return true;
        });
    }

    // One sample per subject and time: sample i is subject i mod n at time
    // slot i div n.
    void ResamplePerSubject(const Integrate &integrate)
    {
        if (!CollectSampleTimes(*this, m_SampleTimes))
            return;
        RefreshRecords(integrate);
        FinishResample(*this, qint64(m_Cache.Count()) * m_SampleTimes.size(), m_Cache.Count());
    }
    bool IsSubjectSample(int sample) const { return sample >= 0 && sample < SampleCount && m_Cache.Count() > 0; }
    qint64 SubjectOfSample(int sample) const { return m_Cache.Subjects().at(sample % m_Cache.Count()); }
    // The sample's valid record, null without one or without the simulation.
    const Record *RecordOfSample(int sample) const
    {
        const Record *record = m_Cache.At(sample % m_Cache.Count(), sample / m_Cache.Count());
        return record && HasSimulation() ? record : nullptr;
    }

    TSubjectCache<Record> m_Cache;
};
