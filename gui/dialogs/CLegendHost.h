#pragma once

#include "view/annotations/ILegendHost.h"

// The colour legends' host: subtitles from the selectables, the editor
// through the colormap dialog.
class CLegendHost : public ILegendHost
{
public:
    QString SubtitleOf(ISelectable *selectable) override;
    bool OpenEditor(CAnnotationColormap *legend, ISelectable *selectable) override;
};
