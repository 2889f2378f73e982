#pragma once

#include "core/items/SForceIntegral.h"

#include <QByteArray>
#include <QDataStream>
#include <QString>
#include <QStringList>
#include <QVector>

class CDataFilter;
class ISelectable;

// What the flux and force filters share: their source, variable and time
// properties, the sample times they integrate at, the time columns, the
// subject and variable choices and the frame of their state record.

// "SimulationName" and "EvaluatedItems" under "Sample Source".
void AddSampleSourceProperties(CDataFilter &filter, int subjectCount);
// "SelectData" and one read-only "<name> Coordinate" line per name.
void AddVariableProperties(CDataFilter &filter, const QStringList &names, const QVector<qint64> &variables);
void SetVariableTexts(CDataFilter &filter, const QStringList &names, const QVector<qint64> &variables);
// "BindToCurrentTime", "TimeIndexMin" and "TimeIndexMax", hidden data with
// fewer than two stored times.
void AddSampleTimeProperties(CDataFilter &filter);
// The view's current time when bound, else the stored times of the index
// range; false when the simulation is unknown.
bool CollectSampleTimes(const CDataFilter &filter, QVector<double> &times);
// Shows the index range when unbound and couples its bounds; true when the
// change asks for a re-sampling.
bool ApplySampleTimeChange(CDataFilter &filter, const QString &name);
// After a re-sampling: flags sized and cleared, no exclusions, counters,
// status and the data signal.
void FinishResample(CDataFilter &filter, qint64 sampleCount, int subjectCount);

// The force filters' variables: pressure, U, V, W, temperature, factor.
const QStringList &ForceVariableNames();
// A force filter's request of one record per subject: moments about its
// "PivotPoint" and the variables in the order of ForceVariableNames.
SForceRequest ForceRequest(const CDataFilter &filter, const QVector<qint64> &variables);

// A selectable of the filter's simulation and view among its subjects.
bool IsFilterSubject(const CDataFilter &filter, const ISelectable *selectable, const QVector<qint64> &subjects);
// "SimulationName" follows a rename of the filter's simulation.
void FollowSimulationName(CDataFilter &filter, qint64 simulationId);

// -8, -9, -10 for a simulation with more than one stored time.
QVector<qint64> TimeColumnIds(qint64 simulationId);
bool IsTimeColumn(qint64 id);
QString TimeColumnTitle(qint64 id);
double TimeColumnValue(qint64 simulationId, qint64 id, double time);

// Asks for the subjects among the selectables of the filter's view that
// integrate forces (or scalars); false when cancelled.
bool ChooseSubjects(const CDataFilter &filter, bool forces, const QVector<qint64> &current,
                    QVector<qint64> &chosen);
// Asks for up to as many variables as axis names, in the order chosen.
bool ChooseVariables(const CDataFilter &filter, const QString &title, const QStringList &axisNames,
                     const QVector<qint64> &current, QVector<qint64> &chosen);

// The state record: the base record, the variables by signature, the range
// column ids and references to the subjects.
void WriteSubjectRecord(QDataStream &out, const CDataFilter &filter, const QByteArray &base,
                        const QVector<qint64> &variables, const QVector<qint64> &subjects);
struct SSubjectRecord
{
    QByteArray base;
    QVector<QByteArray> variables;
    QVector<qint64> rangeIds;
    QByteArray subjects;
};
bool ReadSubjectRecord(QDataStream &in, SSubjectRecord &record);
// Decoded variables, range ids and resolved subjects of a loaded record,
// once the base record has loaded.
void ApplySubjectRecord(CDataFilter &filter, const SSubjectRecord &record, QVector<qint64> &variables,
                        QVector<qint64> &subjects);
