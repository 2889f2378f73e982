#pragma once

#include "view/annotations/ILegendHost.h"

#include <QVector>

// The colour legends' host: subtitles from the selectables, the editor
// through the colormap dialog.
class CLegendHost : public ILegendHost
{
public:
    QString SubtitleOf(ISelectable *selectable) override;
    // The objects the legend stands for are selected and the dialog edits
    // their own legends; the simulation's stands for all that is shown.
    bool OpenEditor(CAnnotationColormap *legend, ISelectable *selectable) override;

    // The object whose legend it is (a block for its faces') and every other
    // shown one whose legend tells the same, drawn as one bar.
    static QVector<ISelectable *> LegendSubjects(const CAnnotationColormap *legend, ISelectable *selectable);
};
