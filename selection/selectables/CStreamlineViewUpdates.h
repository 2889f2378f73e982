#pragma once

#include <QHash>
#include <QtGlobal>

class ISelectable;

// A view that shows streamlines is redrawn when any selectable changes or
// goes, as a streamline may run through it. One connection to the
// selectable registry serves every streamline: a connection of each would
// hear every other one's change, so making or removing n streamlines would
// cost n² calls. GUI thread only.
class CStreamlineViewUpdates
{
public:
    static CStreamlineViewUpdates &Instance();

    // A streamline of the view is made or goes.
    void Add(qint64 viewId);
    void Remove(qint64 viewId);

private:
    CStreamlineViewUpdates() = default;
    // Redraws every view with a streamline, but for one whose only
    // streamline is the selectable that goes.
    void Update(const ISelectable *deleted);

    QHash<qint64, int> m_Streamlines;
};
