#pragma once

#include <QVector>
#include <QtGlobal>

#include <functional>

// The subjects of a surface-integral filter, in the order they were added,
// and per subject the records integrated so far, one per exact time, each
// valid or stale. A stale or missing time is integrated again on the next
// refresh; a subject whose selectable is missing caches nothing.
template <typename Record> class TSubjectCache
{
public:
    // Integrates the subject (by serial) at the time; false when its
    // selectable is missing.
    using Integrator = std::function<bool(qint64 serial, double time, Record &record)>;

    const QVector<qint64> &Subjects() const { return m_Subjects; }
    int Count() const { return m_Subjects.size(); }
    bool Contains(qint64 serial) const { return m_Subjects.contains(serial); }

    // Appends the subject with empty caches unless it is present.
    void Add(qint64 serial)
    {
        if (m_Subjects.contains(serial))
            return;
        m_Subjects.append(serial);
        m_Entries.append(SEntry());
    }
    void Remove(qint64 serial)
    {
        const int index = m_Subjects.indexOf(serial);
        if (index < 0)
            return;
        m_Subjects.remove(index);
        m_Entries.remove(index);
    }
    // Keeps listed subjects in place, appends new ones and drops the others;
    // false when the list names exactly the present subjects.
    bool Set(const QVector<qint64> &serials)
    {
        bool same = serials.size() == m_Subjects.size();
        for (qint64 serial : serials)
            same = same && m_Subjects.contains(serial);
        if (same)
            return false;
        for (qint64 serial : serials)
            Add(serial);
        for (int i = m_Subjects.size() - 1; i >= 0; --i)
            if (!serials.contains(m_Subjects.at(i)))
                Remove(m_Subjects.at(i));
        return true;
    }
    // Marks the records of one subject, or of all (-1), stale.
    void Invalidate(qint64 serial)
    {
        for (int i = 0; i < m_Subjects.size(); ++i)
            if (serial == -1 || m_Subjects.at(i) == serial)
                m_Entries[i].valid.fill(false);
    }
    // Drops every cached record.
    void Clear()
    {
        for (SEntry &entry : m_Entries)
            entry = SEntry();
    }

    // Makes the cache hold exactly the times, reusing valid records of an
    // equal time and integrating the others.
    void Refresh(const QVector<double> &times, const Integrator &integrate)
    {
        for (int s = 0; s < m_Subjects.size(); ++s) {
            const SEntry &old = m_Entries.at(s);
            SEntry fresh;
            for (double time : times) {
                const int cached = old.times.indexOf(time);
                Record record{};
                bool valid = false;
                if (cached >= 0 && old.valid.at(cached)) {
                    record = old.records.at(cached);
                    valid = true;
                } else {
                    valid = integrate(m_Subjects.at(s), time, record);
                }
                fresh.times.append(time);
                fresh.valid.append(valid);
                fresh.records.append(valid ? record : Record{});
            }
            m_Entries[s] = fresh;
        }
    }

    // The valid record of the subject at the time slot, null without one.
    const Record *At(int subject, int slot) const
    {
        if (subject < 0 || subject >= m_Entries.size())
            return nullptr;
        const SEntry &entry = m_Entries.at(subject);
        return slot >= 0 && slot < entry.records.size() && entry.valid.at(slot) ? &entry.records.at(slot) : nullptr;
    }

private:
    struct SEntry
    {
        QVector<double> times;
        QVector<bool> valid;
        QVector<Record> records;
    };

    QVector<qint64> m_Subjects;
    QVector<SEntry> m_Entries;
};
