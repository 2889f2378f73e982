/*
 * Checks a number field on each change, colours invalid text red and reports finished edits once.
 * textEdited sets m_bTyped just before textChanged reaches SlotTextChanged, which tells typed text
 * from text set by the program. m_FinishedText holds the last text that was finished or set, and
 * the focus and key handlers compare with it.
 */
#include "gui/widgets/CLineEdit.h"

#include "foundation/ValidateNumberText.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QPalette>
#include <QSignalBlocker>

#include <limits>
#include <utility>

namespace
{
constexpr double NotSet = 999999.0;
}

CLineEdit::CLineEdit(QWidget *parent, int kind)
    : QLineEdit(parent), m_nKind(kind), m_dMinimum(-std::numeric_limits<double>::max()),
      m_dMaximum(std::numeric_limits<double>::max())
{
    connect(this, &QLineEdit::textEdited, this, [this] { m_bTyped = true; });
    connect(this, &QLineEdit::textChanged, this, &CLineEdit::SlotTextChanged);
    // Ahead of the owner's connections, which may set a text of their own.
    connect(this, &QLineEdit::editingFinished, this, [this] { m_FinishedText = text(); });
}

bool CLineEdit::HasUnfinishedText() const
{
    // A text the program set with the signals blocked is no typed one.
    return isModified() && text() != m_FinishedText;
}

void CLineEdit::FinishTypedEdit()
{
    // Emitting also runs the constructor's connection, which stores the text as finished, so a
    // second call without new typing does nothing.
    if (HasUnfinishedText())
        emit editingFinished();
}

void CLineEdit::FinishTypedEditOf(QWidget *widget)
{
    auto *edit = qobject_cast<QLineEdit *>(widget);
    const QWidget *box = edit ? edit->parentWidget() : nullptr;
    // The inner edit of a spin box or combo box is left to its owner. A null widget ends here too.
    if (!edit || qobject_cast<const QAbstractSpinBox *>(box) || qobject_cast<const QComboBox *>(box))
        return;
    if (auto *field = qobject_cast<CLineEdit *>(edit))
        field->FinishTypedEdit();
    else if (edit->isModified())
        emit edit->editingFinished();
}

void CLineEdit::focusOutEvent(QFocusEvent *event)
{
    if (HasUnfinishedText()) {
        QLineEdit::focusOutEvent(event);
        return;
    }
    // Nothing new was typed, so the editingFinished that the base class would emit on leaving is
    // held back.
    const QSignalBlocker unfinished(this);
    QLineEdit::focusOutEvent(event);
}

void CLineEdit::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // An unacceptable text goes to the base class, which decides whether Return counts; the branch
    // below would report it regardless.
    if (!enter || HasUnfinishedText() || !hasAcceptableInput()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    {
        // The base class emits both returnPressed and editingFinished on Return. Both are blocked
        // here and returnPressed alone is sent afterwards, so Return still works but an unchanged
        // text is not finished twice.
        const QSignalBlocker unfinished(this);
        QLineEdit::keyPressEvent(event);
    }
    emit returnPressed();
}

void CLineEdit::SetKind(int kind)
{
    m_nKind = kind;
    // The text stays but may be valid or invalid under the new kind, so it is marked again; a
    // valid one emits SignalTextChanged.
    Mark(text());
}

void CLineEdit::SetEmptyAllowed(bool allowed)
{
    m_bEmptyAllowed = allowed;
    Mark(text());
}

double CLineEdit::GetValue() const
{
    const QString current = text();
    // An empty field gives 999999 even where empty is allowed.
    if (current.isEmpty() || !IsValid())
        return NotSet;
    return current.toDouble();
}

bool CLineEdit::IsValid() const
{
    const QString current = text();
    return current.isEmpty() ? m_bEmptyAllowed : ValidateNumberText(current, m_nKind, m_dMinimum, m_dMaximum);
}

bool CLineEdit::IsTakenWhileTyping() const
{
    // The field's own connection is one of them.
    return receivers(SIGNAL(textEdited(QString))) > 1;
}

std::optional<QString> CLineEdit::GetTextTakenWhileTyping() const
{
    return IsTakenWhileTyping() ? std::optional<QString>(m_TakenText) : std::nullopt;
}

void CLineEdit::SlotTextChanged(QString sText)
{
    // The flag is read and cleared in one step, so that the next change made by the program is not
    // taken for typing.
    const bool typed = std::exchange(m_bTyped, false);
    // Text set by the program is taken as it is. Typed text is taken only if it is valid and
    // someone listens, so m_TakenText keeps the last good value while the user passes through
    // invalid ones.
    if (!typed || (IsValid() && IsTakenWhileTyping()))
        m_TakenText = sText;
    if (!typed)
        m_FinishedText = sText;
    Mark(sText);
}

void CLineEdit::Mark(const QString &sText)
{
    const bool valid =
        sText.isEmpty() ? m_bEmptyAllowed : ValidateNumberText(sText, m_nKind, m_dMinimum, m_dMaximum);
    if (valid) {
        setPalette(QApplication::palette(this));
        // Listeners hear of valid text only; an invalid one just changes the colours.
        emit SignalTextChanged(sText);
        return;
    }
    QPalette red = QApplication::palette(this);
    red.setColor(QPalette::Text, QColor(Qt::red));
    // An empty field has no text to show in red, so its placeholder and background are coloured
    // instead.
    if (sText.isEmpty()) {
        // A disabled field keeps its look: nothing of it is used.
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            red.setColor(group, QPalette::PlaceholderText, QColor(Qt::red));
            red.setColor(group, QPalette::Base, QColor(255, 224, 224));
        }
    }
    setPalette(red);
}
