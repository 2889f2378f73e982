#pragma once

#include <QtGlobal>

class ISimulation;

// "Unify item data": with exactly one selectable selected in the view and
// its item linked to others, asks "Unify Data" whether to copy its data to
// them and, only on Yes, does so as one undo step and refreshes the views
// and docks.
void UnifyLinkedItemData(ISimulation &simulation, qint64 viewId);
