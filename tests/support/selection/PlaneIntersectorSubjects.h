#pragma once

#include "selection/cuts/CPlaneIntersector.h"

// Adds a subject to any intersector the way the subject registry will,
// through its protected lists, for tests written before it lands.
class CPlaneIntersectorSubjects : public CPlaneIntersector
{
public:
    static void Add(CPlaneIntersector &intersector, qint64 serial)
    {
        (intersector.*(&CPlaneIntersectorSubjects::m_Subjects)).append(serial);
        (intersector.*(&CPlaneIntersectorSubjects::AddExpandedSubject))(serial);
    }

private:
    CPlaneIntersectorSubjects() : CPlaneIntersector(-1, -1, -1) {}
};
