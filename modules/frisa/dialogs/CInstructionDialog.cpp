/*
 * Turns checked form rows into text lines for a running solver. Each number or count field is
 * enabled by its check box, and accept does the work: it checks the three typed numbers, builds
 * the lines in a fixed order and closes the dialog only if all checked numbers pass. The caller
 * reads the lines with GetInstructions after acceptance.
 */
#include "modules/frisa/dialogs/CInstructionDialog.h"

#include "ui_CInstructionDialog.h"

#include "foundation/IPromptService.h"
#include "modules/frisa/dialogs/FrisaNumberFields.h"

#include <QLocale>

// The one explicit instantiation that matches the extern template declaration in the header.
template class TDialogOpener<CInstructionDialog>;

namespace
{
// A finite number of the quantity; blanks and line breaks around it are ignored.
bool IsValidNumber(const QString &text, FrisaQuantity_e quantity)
{
    bool ok = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    return ok && IsFrisaQuantity(value, quantity);
}
} // namespace

CInstructionDialog::CInstructionDialog(QWidget *parent) : QDialog(parent), m_pUi(new Ui::CInstructionDialog)
{
    m_pUi->setupUi(this);
    // The public pointers are copies of the form's own and are valid only after setupUi has
    // created the widgets.
    m_pCFLCB = m_pUi->m_pCFLCB;
    m_pCFLE = m_pUi->m_pCFLE;
    m_pTurbCFLCB = m_pUi->m_pTurbCFLCB;
    m_pTurbCFLE = m_pUi->m_pTurbCFLE;
    m_pTimeStepCB = m_pUi->m_pTimeStepCB;
    m_pTimeStepE = m_pUi->m_pTimeStepE;
    m_pIterationsCB = m_pUi->m_pIterationsCB;
    m_pIterationsE = m_pUi->m_pIterationsE;
    m_pStepsCB = m_pUi->m_pStepsCB;
    m_pStepsE = m_pUi->m_pStepsE;
    m_pP3DCB = m_pUi->m_pP3DCB;
    // Pairs each check box with the field it enables. The Plot3D box is missing because it has no
    // value to enter.
    const QPair<QCheckBox *, QWidget *> rows[] = {
        {m_pCFLCB, m_pCFLE},           {m_pTurbCFLCB, m_pTurbCFLE},
        {m_pTimeStepCB, m_pTimeStepE}, {m_pIterationsCB, m_pIterationsE},
        {m_pStepsCB, m_pStepsE},
    };
    SetFrisaNumberField(m_pCFLE, FrisaQuantity_e::Positive, QStringLiteral("CFL"));
    SetFrisaNumberField(m_pTurbCFLE, FrisaQuantity_e::Positive, QStringLiteral("Turbulence CFL"));
    SetFrisaNumberField(m_pTimeStepE, FrisaQuantity_e::Positive, QStringLiteral("Time Step"));
    for (const auto &row : rows) {
        // Also a box checked by code enables its field, as a click does.
        connect(row.first, &QCheckBox::toggled, row.second, &QWidget::setEnabled);
        // The toggled signal comes only on a change, so the disabled state at the start has to be
        // set by hand.
        row.second->setEnabled(false);
    }
}

CInstructionDialog::~CInstructionDialog() = default;

void CInstructionDialog::on_m_pOKB_clicked()
{
    // Goes to the override below, so the OK button and the Return key pass the same checks.
    accept();
}

void CInstructionDialog::on_m_pCancelB_clicked()
{
    reject();
}

// Builds the instruction list from the checked rows and closes the dialog, or shows the first
// fault and keeps it open. With CFL checked at " 5 " and Plot3D checked, the list is "cfl 5",
// "p3d".
void CInstructionDialog::accept()
{
    // A new attempt starts empty, so lines of an earlier one are not repeated.
    m_Instructions.clear();
    // One entry per typed number; the order of the entries is the order of the lines.
    const struct {
        const QCheckBox *check;
        const CLineEdit *edit;
        const char *line;
        const char *refusal;
        FrisaQuantity_e quantity;
    } numbers[] = {
        {m_pCFLCB, m_pCFLE, "cfl %1", "Please enter a valid CFL value", FrisaQuantity_e::Positive},
        {m_pTurbCFLCB, m_pTurbCFLE, "cfl.tu %1", "Please enter a valid turbulence CFL value",
         FrisaQuantity_e::Positive},
        {m_pTimeStepCB, m_pTimeStepE, "dt %1", "Please enter a valid time step value", FrisaQuantity_e::Positive},
    };
    for (const auto &number : numbers) {
        // Text in an unchecked row is not examined, so a bad number there does not hold up the
        // others.
        if (!number.check->isChecked())
            continue;
        if (!IsValidNumber(number.edit->text(), number.quantity)) {
            // Lines of earlier rows are dropped too, so that a refusal leaves no partial list for
            // GetInstructions.
            m_Instructions.clear();
            // The row and the rule after the request.
            const QString fault = FrisaFieldFault(*number.edit);
            IPromptService::Instance().Critical(
                this, QStringLiteral("Invalid Data"),
                fault.isEmpty() ? QLatin1String(number.refusal)
                                : QStringLiteral("%1. %2").arg(QLatin1String(number.refusal), fault));
            return;
        }
        // The number as typed, without the white space around it: one line each.
        m_Instructions.append(QString::fromLatin1(number.line).arg(number.edit->text().trimmed()));
    }
    // The two counts come from spin boxes, which hold only integers in their range, so they need
    // no text check.
    if (m_pIterationsCB->isChecked())
        m_Instructions.append(QStringLiteral("iters %1").arg(m_pIterationsE->value()));
    if (m_pStepsCB->isChecked())
        m_Instructions.append(QStringLiteral("steps %1").arg(m_pStepsE->value()));
    if (m_pP3DCB->isChecked())
        m_Instructions.append(QStringLiteral("p3d"));
    // The base version closes the dialog; an unqualified call would enter this override again.
    QDialog::accept();
}
