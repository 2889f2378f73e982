#pragma once

#include "selection/selectables/CSurfaceSelectable.h"

// A surface that stands for one whole face (0-5) of a structured block.
class CFaceSelectable : public CSurfaceSelectable
{
    Q_OBJECT

public:
    CFaceSelectable(qint64 mask, qint64 simulationId, qint64 viewId, qint64 itemId, qint32 face, bool registerNow);

    // The item's six whole faces (mask) as primary children of its main
    // selectable in that view: the existing ones reset to the whole face,
    // else six new ones, Imin to Kmax.
    static void RenewBlockFaces(ISelectable &main, qint64 mask, const IVector3D &dimensions);
    // "Face <name> [<item status>]"
    QString GetStatusbarString() const override;
    // The item's display name, then the face name.
    QString GetColumnText(qint64 column) const override;
    // The whole face again in the other view; a changed range is not taken over.
    ISelectable *Clone(qint64 viewId, qint64 itemId) const override;
    // The base identity, then the block face.
    QByteArray SaveIdentity() const override;
    bool MatchesIdentity(const QByteArray &record) const override;
    // A block is coloured over its variable's range on all its points, the
    // one its docks show, whatever of it is drawn.
    std::pair<double, double> GetDrawableValueRange(IDrawable &drawable) const override;
    // Whether the two block faces meet, through the grids of both items at
    // this view's time; false without grids or with a face -1.
    bool TouchesFace(const CFaceSelectable &other) const;

private:
    QString FaceName() const;
};
