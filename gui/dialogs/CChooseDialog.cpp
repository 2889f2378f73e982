/*
 * Asks the user to pick one of several texts through radio buttons and remembers the index of the
 * pick. The constructor builds the fixed frame, SetOptions adds the buttons under the title, and
 * each click updates the index that the caller reads after OK.
 */
#include "gui/dialogs/CChooseDialog.h"

#include "gui/dialogs/DialogButtonRow.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>

CChooseDialog::CChooseDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CChooseDialog"));
    resize(357, 211);
    setWindowTitle(QStringLiteral("Dialog"));

    auto *outer = new QGridLayout(this);
    outer->setObjectName(QStringLiteral("gridLayout_2"));
    m_pLayout = new QGridLayout();
    m_pLayout->setObjectName(QStringLiteral("m_pLayout"));
    m_pTitle = new QLabel(QStringLiteral("Title"), this);
    m_pTitle->setObjectName(QStringLiteral("m_pTitle"));
    m_pTitle->setTextFormat(Qt::PlainText);
    m_pTitle->setWordWrap(true);
    QFont bold = m_pTitle->font();
    bold.setWeight(75);
    m_pTitle->setFont(bold);
    m_pLayout->addWidget(m_pTitle, 0, 0);
    outer->addLayout(m_pLayout, 0, 0);
    outer->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 1, 0);

    QGridLayout *buttons = MakeCancelOkRow(this, m_pCancelB, m_pOKB);
    outer->addLayout(buttons, 2, 0);

    // Matches the on_m_p... slots to children by object name, so it has to run after the button
    // row exists.
    QMetaObject::connectSlotsByName(this);
}

void CChooseDialog::SetText(const QString &text)
{
    m_pTitle->setText(text);
}

void CChooseDialog::SetOptions(const QStringList &options)
{
    for (const QString &text : options) {
        auto *option = new QRadioButton(text, this);
        // Row 0 holds the title, so the first option lands in row 1. A second call continues below
        // the earlier buttons.
        m_pLayout->addWidget(option, m_Options.size() + 1, 0);
        option->setChecked(m_Options.isEmpty());
        m_Options.append(option);
        connect(option, &QRadioButton::clicked, this, &CChooseDialog::SlotOptionClicked);
    }
    m_nSelectedOption = m_Options.isEmpty() ? -1 : 0;
}

// setChecked doesn't emit clicked, so the loop can't call this slot again.
void CChooseDialog::SlotOptionClicked(bool)
{
    auto *clicked = qobject_cast<QRadioButton *>(sender());
    m_nSelectedOption = m_Options.indexOf(clicked);
    for (QRadioButton *option : m_Options)
        option->setChecked(option == clicked);
}

void CChooseDialog::on_m_pOKB_clicked()
{
    accept();
}

void CChooseDialog::on_m_pCancelB_clicked()
{
    reject();
}
