#pragma once

#include <QtGlobal>

// What the flux and force tables ask of the filters they feed subjects to.
class ISubjectFilter
{
public:
    virtual ~ISubjectFilter() = default;

    // A subject already present stays once.
    virtual void AddSubject(qint64 serial) = 0;
    virtual void Resample() = 0;
};
