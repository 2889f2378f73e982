/*
 * Edits one CFL growth segment and hands the result back through public members. The caller fills
 * the form with the setters, runs the dialog and reads the members after acceptance. OK checks the
 * CFL first and copies all three values together, so a refused or cancelled dialog leaves the
 * members as they were.
 */
#include "modules/frisa/dialogs/CCFLDialog.h"

#include "core/preferences/CPreferences.h"
#include "foundation/IPromptService.h"
#include "modules/frisa/dialogs/FrisaNumberFields.h"
#include "modules/frisa/model/vocabulary/FrisaNumericsVocabulary.h"

#include "ui_CCFLDialog.h"

#include <QLocale>

// A named subclass lets the header declare the form in advance without including the generated ui
// header.
class CCFLDialogForm : public Ui::CCFLDialog
{
};

CCFLDialog::CCFLDialog(QWidget *parent) : QDialog(parent), m_pForm(new CCFLDialogForm)
{
    m_pForm->setupUi(this);
    CPreferences::Instance().ApplyFontIncrease(this, false);
    // Entries from the form are dropped first, so that a combo index equals the position in
    // FrisaCFLGrowthNames.
    m_pForm->m_pGrowthCB->clear();
    m_pForm->m_pGrowthCB->addItems(FrisaCFLGrowthNames());
    SetFrisaNumberField(m_pForm->m_pCFLE, FrisaQuantity_e::Positive, QStringLiteral("Final CFL"));
}

CCFLDialog::~CCFLDialog()
{
    // The form is no QObject, so the dialog's parent-child cleanup does not reach it.
    delete m_pForm;
}

void CCFLDialog::SetGrowth(int growth)
{
    m_pForm->m_pGrowthCB->setCurrentIndex(growth);
}

void CCFLDialog::SetIterations(int iterations)
{
    m_pForm->m_pIterationsE->setValue(iterations);
}

void CCFLDialog::SetCFL(double cfl)
{
    // Six significant digits with a decimal point: 0.1234567 shows as 0.123457. The C locale used
    // by OK reads this form back on any system.
    m_pForm->m_pCFLE->setText(QString::number(cfl, 'g', 6));
}

void CCFLDialog::SetSegmentName(const QString &segment)
{
    m_Segment = segment;
}

void CCFLDialog::on_m_pCancelB_clicked()
{
    reject();
}

void CCFLDialog::on_m_pOKB_clicked()
{
    bool ok = false;
    const double cfl = QLocale::c().toDouble(m_pForm->m_pCFLE->text().trimmed(), &ok);
    // A CFL not above 0 or infinite is refused like the initial-CFL fields and the run
    // instructions refuse it.
    if (!ok || !IsFrisaQuantity(cfl, FrisaQuantity_e::Positive)) {
        const QString fault = FrisaFieldFault(*m_pForm->m_pCFLE, m_Segment);
        IPromptService::Instance().Critical(nullptr, QStringLiteral("Input Error"),
                                            fault.isEmpty() ? tr("Invalid CFL Value")
                                                            : tr("Invalid CFL Value. %1").arg(fault));
        return;
    }
    m_CFL = cfl;
    m_Growth = m_pForm->m_pGrowthCB->currentIndex();
    m_Iterations = m_pForm->m_pIterationsE->value();
    accept();
}
