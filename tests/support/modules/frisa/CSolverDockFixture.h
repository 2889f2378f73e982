#pragma once

#include "modules/frisa/docks/solver/CSolverDataDock.h"
#include "support/modules/frisa/CFrisaRunFixture.h"

#include <QComboBox>
#include <QStringList>

class CSolver;

// The solver dock shown for a new Frisa simulation, with the steps a user
// takes on its widgets: choosing an entry, typing into a field and pressing
// Return, clicking a box, setting a spin box.
class CSolverDockFixture : public CFrisaRunFixture
{
protected:
    void SetUp() override;

    CSolverDataDock &Dock() const { return *m_Module.GetSolverDock(); }
    CSolver &Solver() const;
    template <typename Widget = QWidget> Widget *Child(const QString &name) const
    {
        return Dock().findChild<Widget *>(name);
    }
    // The entry with the caption chosen; false when the list has none.
    bool Choose(const QString &list, const QString &caption) const;
    QString Chosen(const QString &list) const;
    QStringList Entries(const QString &list) const;
    // The text typed over the field's content, then Return.
    void Type(const QString &field, const QString &text) const;
    void Click(const QString &button) const;
    void Spin(const QString &box, int value) const;
    bool IsEnabled(const QString &widget) const;
    bool IsShown(const QString &widget) const;
    // The dock read back from the stored settings, as after undo.
    void Refresh() const;

    CFrisaSimulation *m_pSimulation = nullptr;
};
