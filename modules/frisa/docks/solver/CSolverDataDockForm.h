#pragma once

#include "ui_CSolverCFLPage.h"
#include "ui_CSolverChemistryPage.h"
#include "ui_CSolverChimeraPage.h"
#include "ui_CSolverCutoffPage.h"
#include "ui_CSolverDataDockShell.h"
#include "ui_CSolverExecutionPage.h"
#include "ui_CSolverFlowPage.h"
#include "ui_CSolverLogPage.h"
#include "ui_CSolverMultiplePhasePage.h"
#include "ui_CSolverNumericalPage.h"
#include "ui_CSolverOutputPage.h"
#include "ui_CSolverReferencePage.h"
#include "ui_CSolverStepsPage.h"
#include "ui_CSolverTurbulencePage.h"

class QDockWidget;

// The solver dock's form: the shell (scroll area, tool box, close button)
// and its thirteen pages, each designed on its own, composed into one object
// that points to every named widget.
class CSolverDataDockForm : public Ui::CSolverDataDockShell,
                            public Ui::CSolverExecutionPage,
                            public Ui::CSolverFlowPage,
                            public Ui::CSolverNumericalPage,
                            public Ui::CSolverTurbulencePage,
                            public Ui::CSolverMultiplePhasePage,
                            public Ui::CSolverChemistryPage,
                            public Ui::CSolverStepsPage,
                            public Ui::CSolverCutoffPage,
                            public Ui::CSolverCFLPage,
                            public Ui::CSolverOutputPage,
                            public Ui::CSolverLogPage,
                            public Ui::CSolverReferencePage,
                            public Ui::CSolverChimeraPage
{
public:
    static constexpr int kPageCount = 13;

    // Builds the form on the dock, pages in tool box order, sets its texts
    // and binds the dock's on_<object>_<signal> slots by name.
    void SetupUi(QDockWidget *dock);
    void RetranslateUi(QDockWidget *dock);

    // The page widgets, in tool box order.
    QWidget *m_pExecution = nullptr;
    QWidget *m_pFlowCondition = nullptr;
    QWidget *m_pNumericalScheme = nullptr;
    QWidget *m_pTurbulenceModel = nullptr;
    QWidget *m_pMPG = nullptr;
    QWidget *m_pChemistry = nullptr;
    QWidget *m_pStepsIterations = nullptr;
    QWidget *m_pCutoff = nullptr;
    QWidget *m_pCFL = nullptr;
    QWidget *m_pOutput = nullptr;
    QWidget *m_pLog = nullptr;
    QWidget *m_pReferenceValues = nullptr;
    QWidget *m_pChimera = nullptr;

private:
    QWidget *AddPage(const char *icon);
    void ChainFocus();
};
