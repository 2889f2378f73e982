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
};

QVector<SMark> &Marks()
{
    static QVector<SMark> marks;
    return marks;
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

QString FieldMarks::First(qint64 simulationId)
{
    for (const SMark &mark : Marks()) {
        if (mark.simulationId == simulationId && (!mark.taken || mark.taken()))
            return mark.fault;
    }
    return QString();
}
