#include "core/simulation/FieldMarks.h"

#include <QVector>

#include <algorithm>

namespace
{
struct SMark {
    qint64 simulationId;
    const void *field;
    QString fault;
    std::function<bool()> taken;

    bool IsTaken() const { return !taken || taken(); }
    bool Counts(bool whileTaken) const { return !whileTaken || IsTaken(); }
};

QVector<SMark> &Marks()
{
    static QVector<SMark> marks;
    return marks;
}

FieldMarks::Source &InstalledSource()
{
    static FieldMarks::Source source = nullptr;
    return source;
}

QStringList SourceFaults(qint64 simulationId)
{
    const FieldMarks::Source source = InstalledSource();
    return source ? source(simulationId) : QStringList();
}
} // namespace

void FieldMarks::Set(qint64 simulationId, const void *field, const QString &fault, std::function<bool()> taken)
{
    for (SMark &mark : Marks()) {
        if (mark.field == field) {
            mark.simulationId = simulationId;
            mark.fault = fault;
            mark.taken = std::move(taken);
            return;
        }
    }
    Marks().append({simulationId, field, fault, std::move(taken)});
}

void FieldMarks::Clear(const void *field)
{
    QVector<SMark> &marks = Marks();
    marks.erase(std::remove_if(marks.begin(), marks.end(), [field](const SMark &mark) { return mark.field == field; }),
                marks.end());
}

QString FieldMarks::Of(const void *field, bool whileTaken)
{
    for (const SMark &mark : Marks()) {
        if (mark.field == field)
            return mark.Counts(whileTaken) ? mark.fault : QString();
    }
    return QString();
}

QString FieldMarks::First(qint64 simulationId)
{
    for (const SMark &mark : Marks()) {
        if (mark.simulationId == simulationId && mark.IsTaken())
            return mark.fault;
    }
    return SourceFaults(simulationId).value(0);
}

QStringList FieldMarks::All(qint64 simulationId, bool whileTaken)
{
    QStringList faults;
    for (const SMark &mark : Marks()) {
        if (mark.simulationId == simulationId && mark.Counts(whileTaken))
            faults.append(mark.fault);
    }
    return faults + SourceFaults(simulationId);
}

void FieldMarks::InstallSource(Source source)
{
    InstalledSource() = source;
}
