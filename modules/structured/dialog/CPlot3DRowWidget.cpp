/*
 * Builds a row from left to right: each Add call appends a widget to one horizontal layout, so the
 * order of calls is the order on screen. The buttons share one signal carrying the row id and the
 * button's index, which lets a single slot serve many rows.
 */
#include "modules/structured/dialog/CPlot3DRowWidget.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

CPlot3DRowWidget::CPlot3DRowWidget(const QPoint &rowId, QWidget *parent)
    : QWidget(parent), m_RowId(rowId), m_pLayout(new QHBoxLayout(this))
{
    m_pLayout->setContentsMargins(2, 1, 2, 1);
}

void CPlot3DRowWidget::AddLabel(const QString &text, bool bold)
{
    auto *label = new QLabel(text, this);
    if (bold) {
        QFont font = label->font();
        font.setWeight(75);
        label->setFont(font);
    }
    m_pLayout->addWidget(label);
}

QLineEdit *CPlot3DRowWidget::AddTextLineEdit(const QString &text)
{
    auto *edit = new QLineEdit(text, this);
    edit->setReadOnly(true);
    edit->setClearButtonEnabled(false);
    edit->setPlaceholderText(QString());
    setPalette(edit->palette());
    // The stretch of 1 gives the edit the width that labels and buttons leave over.
    m_pLayout->addWidget(edit, 1);
    m_LineEdits.append(edit);
    return edit;
}

QToolButton *CPlot3DRowWidget::AddButton(const QString &iconPath)
{
    auto *button = new QToolButton(this);
    button->setIcon(QIcon(iconPath));
    button->setAutoRaise(true);
    button->setFixedSize(28, 28);
    // Taken before the append, so the first button reports 0 and the second 1.
    const int index = m_Buttons.size();
    connect(button, &QToolButton::clicked, this, [this, index] { emit SignalPushButton_clicked(m_RowId, index); });
    m_pLayout->addWidget(button);
    m_Buttons.append(button);
    return button;
}

QLineEdit *CPlot3DRowWidget::GetLineEdit() const
{
    return m_LineEdits.value(0, nullptr);
}

QToolButton *CPlot3DRowWidget::GetButton(int index) const
{
    return m_Buttons.value(index, nullptr);
}
