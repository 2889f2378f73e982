#pragma once

#include <QString>

// Collects, while it lives, the reason the CGNS readers give on this thread
// for the first read they refuse, so that a caller can tell the user why
// rather than leave it to the debug log. Scopes nest; the innermost one
// collects.
class CCgnsReadRefusal
{
public:
    CCgnsReadRefusal();
    ~CCgnsReadRefusal();
    CCgnsReadRefusal(const CCgnsReadRefusal &) = delete;
    CCgnsReadRefusal &operator=(const CCgnsReadRefusal &) = delete;

    // The first reason noted, empty when none was.
    const QString &Reason() const { return m_Reason; }

    // Called by the readers where they refuse; does nothing without a scope.
    static void Note(const QString &reason);

private:
    CCgnsReadRefusal *m_pOuter = nullptr;
    QString m_Reason;
};
