#pragma once

#include <QString>

class ISelectable;

// The name a colour legend gives the object its drawable shows: computational
// and coordinate surfaces by their position, objects of an item by the item's
// name, others by their kind, numbered when the view holds several like it.
QString LegendSubtitle(ISelectable *selectable);
