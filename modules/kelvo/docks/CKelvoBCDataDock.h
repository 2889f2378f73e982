#pragma once

#include "gui/docks/CDockWidget.h"

// The dock of the boundary conditions of Kelvo blocks; its form comes with the item's editors.
class CKelvoBCDataDock : public CDockWidget
{
    Q_OBJECT

public:
    explicit CKelvoBCDataDock(QWidget *parent = nullptr);
};
