/*
 * Keeps a single list of marks for the whole process, with at most one mark per field address, in
 * the order the fields were first marked. Set, Clear and Forget change the list. Of and
 * SimulationOf read only the list, while First and All also ask the installed source, whose values
 * come after the marks.
 */
#include "core/simulation/FieldMarks.h"

#include <QVector>

#include <algorithm>

namespace
{
struct SMark {
    qint64 simulationId;
    const void *field;
    SUnstoredValue value;
    std::function<bool()> taken;

    // A mark set without a test counts as taken by the file.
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

QVector<SUnstoredValue> SourceValues(qint64 simulationId, bool whileTaken)
{
    const FieldMarks::Source source = InstalledSource();
    return source ? source(simulationId, whileTaken) : QVector<SUnstoredValue>();
}

// The pointer leads into the list itself, so it holds only until the next Set, Clear or Forget.
const SMark *Find(const void *field)
{
    for (const SMark &mark : Marks()) {
        if (mark.field == field)
            return &mark;
    }
    return nullptr;
}
} // namespace

void FieldMarks::Set(qint64 simulationId, const void *field, const SUnstoredValue &value,
                     std::function<bool()> taken)
{
    // A known field is updated where it stands, so it keeps its rank: after marking A, then B,
    // then A again, First still looks at A before B.
    for (SMark &mark : Marks()) {
        if (mark.field == field) {
            mark.simulationId = simulationId;
            mark.value = value;
            mark.taken = std::move(taken);
            return;
        }
    }
    Marks().append({simulationId, field, value, std::move(taken)});
}

void FieldMarks::Clear(const void *field)
{
    QVector<SMark> &marks = Marks();
    // remove_if keeps the remaining marks in their order, which First and All depend on.
    marks.erase(std::remove_if(marks.begin(), marks.end(), [field](const SMark &mark) { return mark.field == field; }),
                marks.end());
}

QString FieldMarks::Of(const void *field, bool whileTaken)
{
    const SMark *mark = Find(field);
    return mark && mark->Counts(whileTaken) ? mark->value.fault : QString();
}

qint64 FieldMarks::SimulationOf(const void *field)
{
    const SMark *mark = Find(field);
    return mark ? mark->simulationId : -1;
}

QString FieldMarks::First(qint64 simulationId)
{
    // IsTaken runs the test given to Set in the middle of this loop, so a test must not set or
    // clear marks itself.
    for (const SMark &mark : Marks()) {
        if (mark.simulationId == simulationId && mark.IsTaken())
            return mark.value.fault;
    }
    // value(0) of an empty list is a default SUnstoredValue, so the fault is empty when the source
    // finds nothing or none is installed.
    return SourceValues(simulationId, true).value(0).fault;
}

QVector<SUnstoredValue> FieldMarks::All(qint64 simulationId, bool whileTaken)
{
    QVector<SUnstoredValue> values;
    for (const SMark &mark : Marks()) {
        if (mark.simulationId == simulationId && mark.Counts(whileTaken))
            values.append(mark.value);
    }
    return values + SourceValues(simulationId, whileTaken);
}

QStringList FieldMarks::Forget(qint64 simulationId)
{
    QStringList faults;
    QVector<SMark> &marks = Marks();
    // The faults are copied out before the marks go, whether or not the file takes the fields;
    // what the source would find is not among them.
    for (const SMark &mark : marks) {
        if (mark.simulationId == simulationId)
            faults.append(mark.value.fault);
    }
    marks.erase(std::remove_if(marks.begin(), marks.end(),
                               [simulationId](const SMark &mark) { return mark.simulationId == simulationId; }),
                marks.end());
    return faults;
}

void FieldMarks::InstallSource(Source source)
{
    // Replaces the source installed before; a null one leaves just the marks.
    InstalledSource() = source;
}
