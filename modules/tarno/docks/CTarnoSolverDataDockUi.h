#pragma once

#include "ui_CTarnoSolverDataDock.h"

// The solver dock's form: one pointer per widget under its object name.
class CTarnoSolverDataDockUi : public Ui_CTarnoSolverDataDock
{
public:
    void SetupUi(QDockWidget *dock) { setupUi(dock); }
    void RetranslateUi(QDockWidget *dock) { retranslateUi(dock); }
};
