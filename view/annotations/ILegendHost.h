#pragma once

#include "foundation/TInstalledRegistry.h"

#include <QString>

class CAnnotationColormap;
class ISelectable;

// What a colour legend asks of the layers above the view: the name of the
// object its drawable shows and its editor. The dialog layer installs the
// one host when the program loads.
class ILegendHost : public TInstalledRegistry<ILegendHost>
{
public:
    virtual ~ILegendHost() { Forget(this); }

    // The subtitle of a legend whose user typed none.
    virtual QString SubtitleOf(ISelectable *selectable) = 0;
    // Selects what the legend stands for in the selectable's view and runs
    // the colormap dialog on the legend tab; true when it was accepted.
    virtual bool OpenEditor(CAnnotationColormap *legend, ISelectable *selectable) = 0;
};

extern template class TInstalledRegistry<ILegendHost>;
