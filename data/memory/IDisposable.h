#pragma once

// The front of every grid and solution: a user gives the object back to its
// owner. Objects a manager owns return to it; transient ones delete themselves.
class IDisposable
{
public:
    virtual void Dispose() = 0;
    virtual ~IDisposable() = default;
};
