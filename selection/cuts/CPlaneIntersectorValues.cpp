// Values at the cut points of CPlaneIntersector and its saved plane record.
#include "selection/cuts/CPlaneIntersector.h"

#include "core/items/ISelectable.h"
#include "data/variables/CVariableManager.h"
#include "foundation/pack/CByteArrayReadStream.h"
#include "selection/CSelectableManager.h"
#include "view/drawables/CutSubjectSolutions.h"

#include <QDataStream>
#include <QPointF>

namespace
{
// Given by GetValueAtCutPoint where there is no value. GetCutValues fills in 0.0 instead, so the
// two differ for the same point.
constexpr double kNoValue = 999999.0;
}

// Compares the plane's value with each subject's extent along the unit normal. Both bounds are
// strict, so a plane that only touches a subject does not cut it: an extent of 0 to 2 is cut at 1
// but not at 2. A normal that normalizes to zero has no direction and cuts nothing.
bool CPlaneIntersector::PlaneCutsAnySubject() const
{
    const DVector3D direction = m_Normal.Normalized();
    if (direction == DVector3D{})
        return false;
    for (const SSubjectCut &entry : m_Cuts) {
        const ISelectable *subject = FindSubject(entry.serial);
        if (!subject)
            continue;
        const std::pair<double, double> extent = subject->GetExtentAlongDirection(direction, m_dTime);
        if (extent.first < m_dValue && m_dValue < extent.second)
            return true;
    }
    return false;
}

qint64 CPlaneIntersector::GetPointCount() const
{
    qint64 count = 0;
    for (const SSubjectCut &entry : m_Cuts)
        count += qint64(entry.cut.points.size());
    return count;
}

double CPlaneIntersector::GetValueAtCutPoint(qint64 variableId, int subject, qint64 point) const
{
    if (variableId == -1 || CVariableManager::Instance()->IndexOf(variableId) < 0 || subject < 0 ||
        subject >= int(m_Cuts.size()))
        return kNoValue;
    // The subject index was checked above, so this access stays within m_Cuts.
    const SGridCutOutput &cut = m_Cuts[size_t(subject)].cut;
    if (point < 0 || point >= qint64(cut.points.size()) || GetCutItemId(subject) == -1)
        return kNoValue;
    const CCutSubjectSolutions solutions(this, variableId, m_nSimulationId, m_dTime);
    const size_t p = size_t(point);
    // The value comes from the two nodes recorded for the cut point and the weight between them.
    return solutions.Value(subject, cut.firstNodes[p], cut.secondNodes[p], cut.weights[p], kNoValue);
}

// The outer list has one entry for each cut, in the order of m_Cuts. A subject without a solution
// or an item gets an empty list rather than being left out, so indices still match. An unknown
// variable gives no lists at all.
QVector<QVector<double>> CPlaneIntersector::GetCutValues(qint64 variableId) const
{
    QVector<QVector<double>> values;
    if (variableId == -1 || CVariableManager::Instance()->IndexOf(variableId) < 0)
        return values;
    const CCutSubjectSolutions solutions(this, variableId, m_nSimulationId, m_dTime);
    for (int subject = 0; subject < int(m_Cuts.size()); ++subject) {
        QVector<double> list;
        const SGridCutOutput &cut = m_Cuts[size_t(subject)].cut;
        if (solutions.Has(subject) && GetCutItemId(subject) != -1) {
            for (size_t p = 0; p < cut.points.size(); ++p)
                list.append(solutions.Value(subject, cut.firstNodes[p], cut.secondNodes[p], cut.weights[p], 0.0));
        }
        values.append(list);
    }
    return values;
}

// The order and types written here must match the reads in MatchesSavedPlane.
QByteArray CPlaneIntersector::SavePlane() const
{
    QByteArray record;
    QDataStream out(&record, QIODevice::WriteOnly);
    out << m_Normal.x << m_Normal.y << m_Normal.z << m_dValue << QPointF(m_Range.first, m_Range.second);
    return record;
}

bool CPlaneIntersector::MatchesSavedPlane(const QByteArray &record) const
{
    CByteArrayReadStream inReader(record);
    QDataStream &in = inReader.Stream();
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double value = 0.0;
    QPointF range;
    in >> x >> y >> z >> value >> range;
    // A record too short to fill all the fields ends with a bad status and counts as no match.
    if (in.status() != QDataStream::Ok)
        return false;
    const bool exact = x == m_Normal.x && y == m_Normal.y && z == m_Normal.z;
    // Normals also match when they agree in single precision. A component stored as 0.1 rounded to
    // float reads back as about 0.1000000015, which differs from 0.1 as a double but not as a
    // float.
    const bool single = float(x) == float(m_Normal.x) && float(y) == float(m_Normal.y) &&
                        float(z) == float(m_Normal.z);
    return (exact || single) && value == m_dValue && range == QPointF(m_Range.first, m_Range.second);
}
