/*
 * Asks for the extent of an output data entry and copies the form into the result members only on
 * OK, so cancelling leaves their former values.
 */
#include "modules/frisa/dialogs/COutputDataTypeDialog.h"

#include "core/preferences/CPreferences.h"
#include "modules/frisa/model/vocabulary/FrisaBCVocabulary.h"

#include "ui_COutputDataTypeDialog.h"

class COutputDataTypeDialogForm : public Ui::COutputDataTypeDialog
{
};

COutputDataTypeDialog::COutputDataTypeDialog(QWidget *parent) : QDialog(parent), m_pForm(new COutputDataTypeDialogForm)
{
    m_pForm->setupUi(this);
    CPreferences::Instance().ApplyFontIncrease(this, false);
    // Cleared so that the index returned is a position in FrisaBCTypeNames.
    m_pForm->m_pBCTypeCB->clear();
    m_pForm->m_pBCTypeCB->addItems(FrisaBCTypeNames());
    m_pForm->m_pBCTypeCB->setCurrentIndex(0);
}

COutputDataTypeDialog::~COutputDataTypeDialog()
{
    delete m_pForm;
}

void COutputDataTypeDialog::on_m_pOKB_clicked()
{
    // The box stands for the entire grid, so the boundary flag is its opposite.
    m_bBoundary = !m_pForm->m_pEntireGridCB->isChecked();
    m_nBCType = m_pForm->m_pBCTypeCB->currentIndex();
    accept();
}

void COutputDataTypeDialog::on_m_pCancelB_clicked()
{
    reject();
}
