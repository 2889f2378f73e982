#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

// What the objects a simulation shows cannot show of the variables they are
// set to: those drawn uncoloured, their colour variable giving them no
// values (or not being there), and the ISO surfaces not drawn for the same
// of their variable. A gesture that changes the data or the display notes
// them before, and tells those that came with it, each object once by the
// name its legend gives it, beside the variable.
class CUnshownVariables
{
public:
    struct SUnshown
    {
        // "Block 2 (Temperature)", each once.
        QStringList uncoloured;
        QStringList undrawn;
        // Their variables, each once.
        QStringList variables;

        bool IsEmpty() const { return uncoloured.isEmpty() && undrawn.isEmpty(); }
        // "Drawn uncoloured, ...:" and "Not drawn, ...:", each with its
        // objects one a line; empty without any.
        QString Text() const;
    };

    // Notes what the views showing the simulation (or only the view) are
    // set to show and cannot.
    explicit CUnshownVariables(qint64 simulationId, qint64 viewId = -1);

    // After a load that removed variables and made them again: each object
    // noted takes the variable of the name it was set to again, or keeps
    // the name while there is none (CDrawable::RestoreColouring).
    void RestoreNamed() const;
    // What they cannot show now and could when noted.
    SUnshown Since() const;

private:
    using Visit = std::function<void(class IDrawable &, const QString &colour, const QString &made)>;
    // Every drawable of the views with the names it is set to colour by and
    // to be made of (an ISO surface's variable).
    void ForEachDrawable(const Visit &visit) const;

    qint64 m_nSimulationId;
    qint64 m_nViewId;
    // By drawable id: the colour and the made-of names when noted.
    QHash<qint64, QPair<QString, QString>> m_Names;
    QSet<QString> m_Before;
};
