#pragma once

#include "support/modules/frisa/TFrisaDockTest.h"

#include <QDoubleSpinBox>
#include <QLineEdit>

// A phantom dock of the type under test: items are opened by a
// double-click on their main selectable and edited through the form's
// widgets by name.
template <class Dock> class TPhantomDockFixture : public TFrisaDockTest<Dock>
{
protected:
    using Base = TFrisaDockTest<Dock>;
    using Base::kViewId;
    using Base::m_Dock;
    using Base::m_pSimulation;

    void Open(CItem *item) { Open(m_Dock, item); }
    static void Open(CDockWidget &dock, CItem *item)
    {
        dock.SlotSelectableDoubleClicked(item->GetMainSelectable(kViewId));
    }

    QLineEdit &Edit(const char *name) { return this->template Child<QLineEdit>(name); }
    QDoubleSpinBox &Box(const char *name) { return this->template Child<QDoubleSpinBox>(name); }
    void Type(const char *name, const QString &text)
    {
        Edit(name).setText(text);
        emit Edit(name).editingFinished();
    }
    int Undos() const { return m_pSimulation->GetUndoCount(); }
};
