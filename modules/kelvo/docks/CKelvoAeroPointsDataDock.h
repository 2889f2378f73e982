#pragma once

#include "gui/docks/CDockWidget.h"

// The dock of a Kelvo structural-points item; its form comes with the item's editors.
class CKelvoAeroPointsDataDock : public CDockWidget
{
    Q_OBJECT

public:
    explicit CKelvoAeroPointsDataDock(QWidget *parent = nullptr);
};
