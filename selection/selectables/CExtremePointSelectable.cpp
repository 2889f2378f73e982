#include "selection/selectables/CExtremePointSelectable.h"

#include <cfloat>

namespace
{
const QString kColumnCount = QStringLiteral("ColumnCount");
const QString kBaseMask = QStringLiteral("BaseMask");
const QString kBaseDataDockMask = QStringLiteral("BaseDataDockMask");
} // namespace

CExtremePointSelectable::CExtremePointSelectable(qint64 mask, qint64 simulationId, qint64 viewId, qint64 itemId,
                                                 bool registerNow)
    : CSelectable(mask, simulationId, viewId, itemId, false)
{
    SetInt(kColumnCount, 2, 1);
    SetInt(kBaseMask, 4, 0);
    SetInt(kBaseDataDockMask, 4, 0);
    if (registerNow)
        Register();
}

ISelectable *CExtremePointSelectable::Clone(qint64 viewId, qint64) const
{
    auto *clone = new CExtremePointSelectable(GetMask(), GetSimulationId(), viewId, -1, true);
    clone->m_bVisible = m_bVisible;
    clone->m_bShowLabel = m_bShowLabel;
    clone->m_bShowMinimum = m_bShowMinimum;
    clone->m_bShowMaximum = m_bShowMaximum;
    clone->m_MinimumColor = m_MinimumColor;
    clone->m_MaximumColor = m_MaximumColor;
    clone->m_Subjects = m_Subjects;
    clone->m_SubjectValid = m_SubjectValid;
    clone->m_SubjectExtremes = m_SubjectExtremes;
    return clone;
}

qint64 CExtremePointSelectable::FindExtremeSubject(int which) const
{
    double best = which == 0 ? DBL_MAX : -DBL_MAX;
    qint64 index = -1;
    for (int i = 0; i < m_Subjects.size() && i < m_SubjectExtremes.size() && i < m_SubjectValid.size(); ++i) {
        const SSubjectExtreme &record = m_SubjectExtremes.at(i);
        if (!m_SubjectValid.at(i) || record.maximum < record.minimum)
            continue;
        const double value = which == 0 ? record.minimum : record.maximum;
        if (which == 0 ? value < best : value > best) {
            best = value;
            index = i;
        }
    }
    return index;
}

DVector3D CExtremePointSelectable::GetSubjectLocation(qint64 subject, int which) const
{
    if (subject < 0 || subject >= m_SubjectExtremes.size())
        return DVector3D();
    const SSubjectExtreme &record = m_SubjectExtremes.at(int(subject));
    return which == 0 ? record.minimumLocation : record.maximumLocation;
}
