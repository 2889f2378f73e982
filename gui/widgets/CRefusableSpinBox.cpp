#include "gui/widgets/CRefusableSpinBox.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

CRefusableSpinBox::CRefusableSpinBox(QWidget *parent) : QDoubleSpinBox(parent)
{
}

bool CRefusableSpinBox::HasAcceptableText() const
{
    QString text = lineEdit()->text();
    int position = lineEdit()->cursorPosition();
    return validate(text, position) == QValidator::Acceptable;
}

void CRefusableSpinBox::focusOutEvent(QFocusEvent *event)
{
    if (HasAcceptableText()) {
        QDoubleSpinBox::focusOutEvent(event);
        return;
    }
    // The base would put the value's text back. A context menu of the text
    // ends no edit.
    lineEdit()->event(event);
    QWidget::focusOutEvent(event);
    if (event->reason() != Qt::PopupFocusReason)
        emit editingFinished();
}

void CRefusableSpinBox::keyPressEvent(QKeyEvent *event)
{
    const bool finishing = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!finishing || HasAcceptableText()) {
        QDoubleSpinBox::keyPressEvent(event);
        return;
    }
    // Return goes on to a dialog's default button, as the base lets it.
    event->ignore();
    emit editingFinished();
}
