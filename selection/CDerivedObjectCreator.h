#pragma once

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
    // Subjects: the selected selectables a plane can cut, else each block's
    // main selectable; the plane is reset to them.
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

private:
    ISimulation &m_Simulation;
    qint64 m_nViewId;
    SMasks m_Masks;
};
