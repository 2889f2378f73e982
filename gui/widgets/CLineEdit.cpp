#include "gui/widgets/CLineEdit.h"

#include "foundation/ValidateNumberText.h"

#include <QApplication>
#include <QPalette>

#include <limits>

namespace
{
constexpr double NotSet = 999999.0;
}

CLineEdit::CLineEdit(QWidget *parent, int kind)
    : QLineEdit(parent), m_nKind(kind), m_dMinimum(-std::numeric_limits<double>::max()),
      m_dMaximum(std::numeric_limits<double>::max())
{
    connect(this, &QLineEdit::textChanged, this, &CLineEdit::SlotTextChanged);
}

void CLineEdit::SetKind(int kind)
{
    m_nKind = kind;
    SlotTextChanged(text());
}

double CLineEdit::GetValue() const
{
    const QString current = text();
    if (current.isEmpty() || !IsValid())
        return NotSet;
    return current.toDouble();
}

bool CLineEdit::IsValid() const
{
    return ValidateNumberText(text(), m_nKind, m_dMinimum, m_dMaximum);
}

void CLineEdit::SlotTextChanged(QString sText)
{
    if (ValidateNumberText(sText, m_nKind, m_dMinimum, m_dMaximum)) {
        setPalette(QApplication::palette(this));
        emit SignalTextChanged(sText);
        return;
    }
    QPalette red = palette();
    red.setColor(QPalette::Text, QColor(Qt::red));
    setPalette(red);
}
