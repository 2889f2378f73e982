#pragma once

#include <QString>

// Tells the user why a field a view or a filter asked for could not be
// loaded, in one warning box "Field Not Available" on the application's
// thread. A load runs under its item's lock, where no dialog may open (a
// paint waiting for that lock would block the box's own event loop): the
// reasons are queued and shown once the loads that asked have returned,
// those queued meanwhile in the same box, each once. The field then reads
// as not available.
class CFieldLoadNotice
{
public:
    // Queues "The field 'Pressure' is not available: <reason>." (the
    // reason a sentence of the reader's, ending without a full stop; a
    // generic one when empty).
    static void Tell(const QString &field, const QString &reason);
    // A read of a field refused before: counted with the refusals, nothing
    // told again.
    static void Recall();
    // How many refusals were told or recalled so far: a gesture that
    // compares it before and after its reads knows whether a field it
    // asked for is not available.
    static qint64 RefusalCount();
    // Shows what is queued, on the application's thread; nothing when
    // nothing is queued. Called from the queue; tests call it to show at
    // once.
    static void ShowQueued();
};
