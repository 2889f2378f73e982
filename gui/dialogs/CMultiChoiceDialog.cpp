/*
 * Lets the user settle on one option from a list of radio buttons built at run time. Choices must
 * be added before their texts are set, since the texts are matched to the buttons by position.
 * That position in m_Choices is also the answer which OK stores.
 */
#include "gui/dialogs/CMultiChoiceDialog.h"

#include "gui/dialogs/DialogButtonRow.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>

CMultiChoiceDialog::CMultiChoiceDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CMultiChoiceDialog"));
    resize(400, 300);
    setModal(true);
    setWindowTitle(QStringLiteral("Choose Desired Option"));

    auto *outer = new QGridLayout(this);
    outer->setObjectName(QStringLiteral("gridLayout_4"));
    m_pTitle = new QLabel(QStringLiteral("TextLabel"), this);
    m_pTitle->setObjectName(QStringLiteral("m_pTitle"));
    m_pTitle->setTextFormat(Qt::PlainText);
    outer->addWidget(m_pTitle, 0, 0);

    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    auto *frameLayout = new QGridLayout(frame);
    frameLayout->setObjectName(QStringLiteral("gridLayout_3"));
    frameLayout->setContentsMargins(0, 0, 0, 0);
    m_pChoiceLayout = new QGridLayout();
    m_pChoiceLayout->setObjectName(QStringLiteral("m_pChoiceLayout"));
    frameLayout->addLayout(m_pChoiceLayout, 0, 0);
    outer->addWidget(frame, 1, 0);
    outer->setRowStretch(1, 1);
    outer->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 2, 0);

    // The button row has to be made before connectSlotsByName, which finds only children that
    // already exist.
    QGridLayout *buttons = MakeCancelOkRow(this, m_pCancelB, m_pOKB);
    outer->addLayout(buttons, 3, 0);

    QMetaObject::connectSlotsByName(this);
}

void CMultiChoiceDialog::SetText(const QString &text)
{
    m_pTitle->setText(text);
}

void CMultiChoiceDialog::SetChoiceCount(int count)
{
    // Calls add up instead of replacing: a count of 2 followed by 1 yields "Choice 3" in the third
    // row, and only the very first button starts checked.
    for (int i = 0; i < count; ++i) {
        auto *choice = new QRadioButton(QStringLiteral("Choice %1").arg(m_Choices.size() + 1), this);
        choice->setChecked(m_Choices.isEmpty());
        connect(choice, &QRadioButton::clicked, this, &CMultiChoiceDialog::SlotChoiceClicked);
        m_pChoiceLayout->addWidget(choice, m_Choices.size(), 0);
        m_Choices.append(choice);
    }
}

void CMultiChoiceDialog::SetChoiceTexts(const QStringList &texts)
{
    if (texts.size() != m_Choices.size())
        return;
    for (int i = 0; i < texts.size(); ++i)
        m_Choices.at(i)->setText(texts.at(i));
}

void CMultiChoiceDialog::SlotChoiceClicked()
{
    // The button is identified through sender(), so this must run from a button's signal; called
    // directly, the index would be -1 and all choices would be disabled. Clicking the second of
    // three disables the first and third, so the pick cannot be changed afterwards.
    const int clicked = m_Choices.indexOf(qobject_cast<QRadioButton *>(sender()));
    for (int i = 0; i < m_Choices.size(); ++i)
        m_Choices.at(i)->setEnabled(i == clicked);
}

void CMultiChoiceDialog::on_m_pOKB_clicked()
{
    // Stays -1 if no choice was ever added, even though the dialog is accepted.
    m_nChoiceIndex = -1;
    for (int i = 0; i < m_Choices.size(); ++i) {
        if (m_Choices.at(i)->isChecked()) {
            m_nChoiceIndex = i;
            break;
        }
    }
    accept();
}

void CMultiChoiceDialog::on_m_pCancelB_clicked()
{
    m_nChoiceIndex = -1;
    reject();
}
