#pragma once

#include "ui_CZoneDataDock.h"

class QDockWidget;

// The zone dock's form: every named widget of the dock, built on the dock
// with its texts set and the dock's on_<object>_<signal> slots bound.
class CZoneDataDockForm : public Ui::CZoneDataDockLayout
{
public:
    void SetupUi(QDockWidget *dock) { setupUi(dock); }
    void RetranslateUi(QDockWidget *dock) { retranslateUi(dock); }
};
