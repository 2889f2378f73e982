#pragma once

#include <QObject>
#include <QVector>

class ISelectable;

// Selectables taken out of the index, deleted together when the event loop
// next delivers deferred deletions, in the order they were queued. It does
// what deleteLater on each would do with one posted event for all of them:
// an undo that removes thousands of selectables otherwise posts, and wakes
// the event loop for, each one.
class CSelectableDisposal : public QObject
{
public:
    // Queues the selectable on the open disposal, opening one if none is.
    static void Dispose(ISelectable *selectable);
    // A queued selectable deleted by other means leaves its queue.
    static void Forget(const ISelectable *selectable);

    ~CSelectableDisposal() override;

private:
    CSelectableDisposal();

    QVector<ISelectable *> m_Selectables;
    // The selectable this disposal is deleting, which need not be looked for.
    const ISelectable *m_pDeleting = nullptr;
    // The disposals not yet deleted, the open one among them.
    CSelectableDisposal *m_pNextLive = nullptr;
    static CSelectableDisposal *s_pOpen;
    static CSelectableDisposal *s_pFirstLive;
};
