#include "modules/frisa/dialogs/CInstructionDialog.h"

#include "foundation/IPromptService.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

template class TDialogOpener<CInstructionDialog>;

namespace
{
QCheckBox *Check(const QString &name, const QString &text, const QString &toolTip, QWidget *parent)
{
    auto *box = new QCheckBox(text, parent);
    box->setObjectName(name);
    box->setToolTip(toolTip);
    return box;
}

QLineEdit *NumberEdit(const QString &name, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    return edit;
}

QSpinBox *CountEdit(const QString &name, QWidget *parent)
{
    auto *box = new QSpinBox(parent);
    box->setObjectName(name);
    box->setRange(1, 10000000);
    return box;
}

// A checked number must read as a number not below 0.
bool IsValidNumber(const QCheckBox *check, const QLineEdit *edit)
{
    if (!check->isChecked())
        return true;
    bool ok = false;
    const double value = edit->text().toDouble(&ok);
    return ok && value >= 0.0;
}
} // namespace

CInstructionDialog::CInstructionDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CInstructionDialog"));
    setWindowTitle(QStringLiteral("Run Instructions"));
    m_pCflCB = Check(QStringLiteral("m_pCflCB"), QStringLiteral("CFL"), QStringLiteral("Change to constant cfl"), this);
    m_pCflE = NumberEdit(QStringLiteral("m_pCflE"), this);
    m_pTurbulenceCflCB = Check(QStringLiteral("m_pTurbulenceCflCB"), QStringLiteral("Turbulence CFL"),
                               QStringLiteral("Change to constant cfl.tu"), this);
    m_pTurbulenceCflE = NumberEdit(QStringLiteral("m_pTurbulenceCflE"), this);
    m_pTimeStepCB = Check(QStringLiteral("m_pTimeStepCB"), QStringLiteral("Time Step"),
                          QStringLiteral("Change to constant time step"), this);
    m_pTimeStepE = NumberEdit(QStringLiteral("m_pTimeStepE"), this);
    m_pIterationsCB = Check(QStringLiteral("m_pIterationsCB"), QStringLiteral("Iterations"),
                            QStringLiteral("Change number of iterations"), this);
    m_pIterationsE = CountEdit(QStringLiteral("m_pIterationsE"), this);
    m_pStepsCB =
        Check(QStringLiteral("m_pStepsCB"), QStringLiteral("Steps"), QStringLiteral("Change number of steps"), this);
    m_pStepsE = CountEdit(QStringLiteral("m_pStepsE"), this);
    m_pWritePlot3DCB =
        Check(QStringLiteral("m_pWritePlot3DCB"), QStringLiteral("Write Plot3D Results"),
              QStringLiteral("Dump all p3d files requested by the user at the next available oppertunity"), this);

    auto *grid = new QGridLayout();
    const QList<QPair<QCheckBox *, QWidget *>> rows = {
        {m_pCflCB, m_pCflE},           {m_pTurbulenceCflCB, m_pTurbulenceCflE},
        {m_pTimeStepCB, m_pTimeStepE}, {m_pIterationsCB, m_pIterationsE},
        {m_pStepsCB, m_pStepsE},       {m_pWritePlot3DCB, nullptr},
    };
    for (int row = 0; row < rows.size(); ++row) {
        grid->addWidget(rows[row].first, row, 0);
        if (rows[row].second)
            grid->addWidget(rows[row].second, row, 1);
    }
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);
}

QStringList CInstructionDialog::GetInstructions() const
{
    QStringList lines;
    // The numbers as typed: the solver reads the text.
    if (m_pCflCB->isChecked())
        lines.append(QStringLiteral("cfl %1").arg(m_pCflE->text()));
    if (m_pTurbulenceCflCB->isChecked())
        lines.append(QStringLiteral("cfl.tu %1").arg(m_pTurbulenceCflE->text()));
    if (m_pTimeStepCB->isChecked())
        lines.append(QStringLiteral("dt %1").arg(m_pTimeStepE->text()));
    if (m_pIterationsCB->isChecked())
        lines.append(QStringLiteral("iters %1").arg(m_pIterationsE->value()));
    if (m_pStepsCB->isChecked())
        lines.append(QStringLiteral("steps %1").arg(m_pStepsE->value()));
    if (m_pWritePlot3DCB->isChecked())
        lines.append(QStringLiteral("p3d"));
    return lines;
}

void CInstructionDialog::accept()
{
    const struct {
        const QCheckBox *check;
        const QLineEdit *edit;
        const char *text;
    } numbers[] = {
        {m_pCflCB, m_pCflE, "Please enter a valid CFL value"},
        {m_pTurbulenceCflCB, m_pTurbulenceCflE, "Please enter a valid turbulence CFL value"},
        {m_pTimeStepCB, m_pTimeStepE, "Please enter a valid time step value"},
    };
    for (const auto &number : numbers) {
        if (!IsValidNumber(number.check, number.edit)) {
            IPromptService::Instance().Critical(this, QStringLiteral("Invalid Data"), number.text);
            return;
        }
    }
    QDialog::accept();
}
