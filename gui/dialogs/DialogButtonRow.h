#pragma once

class QGridLayout;
class QPushButton;
class QWidget;

// The row of a dialog's "Cancel" and default "OK" buttons after a stretching
// spacer, in a grid layout named "gridLayout" for the caller to place; the
// buttons are named m_pCancelB and m_pOKB, as connectSlotsByName expects.
QGridLayout *MakeCancelOkRow(QWidget *dialog, QPushButton *&cancel, QPushButton *&ok);
