#pragma once

#include "foundation/geometry/IVector3D.h"

#include <QVector>

class ISelectable;
class ISimulation;

// Makes the derived objects of a view for a simulation: coordinate surface,
// ISO surface, extreme point and streamline, each not tied to an item and
// registered with the selectable manager. The simulation says which masks
// they get and which selectables and items are its blocks. With
// interactive set-up the new object gets its default subjects, is
// double-clicked (its dock opens) and becomes the view's only selection.
class CDerivedObjectCreator
{
public:
    struct SMasks
    {
        qint64 coordinateSurface;
        qint64 isoSurface;
        qint64 extremePoint;
        qint64 streamline;
        // The category of the block selectables and the item type of blocks.
        qint64 block;
        qint64 blockItemType;
        // The categories an extreme point takes its subjects from.
        qint64 extremeSubjects;
    };

    CDerivedObjectCreator(ISimulation &simulation, qint64 viewId, const SMasks &masks);

    // Each returns the serial of the new selectable.
    // Subjects: the selected selectables a user may cut (no ISO surface),
    // else each block's main selectable; the plane is reset to them.
    qint64 CreateCoordinateSurface(bool interactive) const;
    // Subject items: every block.
    qint64 CreateISOSurface(bool interactive) const;
    // Subjects: the selected selectables within the extreme subject
    // categories, else (interactive only) every block selectable.
    qint64 CreateExtremePoint(bool interactive) const;
    qint64 CreateStreamline(bool interactive) const;

    // The serial of each block item's main selectable (mask equal to the
    // block category) in the view, in item order; blocks without one add
    // nothing.
    static QVector<qint64> GetBlockMainSerials(const ISimulation &simulation, qint64 viewId, qint64 blockItemType,
                                               qint64 blockCategory);

    // Double-clicks the selectable and makes it the only selection of its
    // view and simulation.
    static void OpenAndSelect(ISelectable *selectable);

    // A surface of a block face, over the whole face unless a range is given
    // (start i not -1).
    struct SFaceSurface
    {
        qint64 itemId;
        qint32 face;
        IVector3D start;
        IVector3D end;
    };
    // One wireframe surface of the mask per entry, a secondary child of its
    // block's main selectable; the new ones become the view's selection and
    // the last is opened. Then the view is refreshed.
    static void CreateFaceSurfaces(ISimulation &simulation, qint64 viewId, qint64 mask,
                                   const QVector<SFaceSurface> &surfaces);
    // Clones of the view's selected selectables of the mask; a single clone
    // is opened and becomes the only selection. The view is refreshed when
    // any was cloned.
    static void DuplicateSelected(const ISimulation &simulation, qint64 viewId, qint64 mask);

private:
    ISimulation &m_Simulation;
    qint64 m_nViewId;
    SMasks m_Masks;
};
