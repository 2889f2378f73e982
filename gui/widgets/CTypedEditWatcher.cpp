#include "gui/widgets/CTypedEditWatcher.h"

#include "core/simulation/CTypedEditRun.h"
#include "gui/widgets/CMultipleHandleSlider.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

CTypedEditWatcher::CTypedEditWatcher(QObject *owner) : QObject(owner)
{
    if (QCoreApplication *application = QCoreApplication::instance())
        application->installEventFilter(this);
}

CTypedEditWatcher::~CTypedEditWatcher()
{
    Finish();
}

CTypedEditWatcher::EKeyRole CTypedEditWatcher::KeyRole(const QKeyEvent &key)
{
    switch (key.key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
        return EKeyRole::Neutral;
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
        return EKeyRole::Typing;
    default:
        break;
    }
    if (key.matches(QKeySequence::Paste) || key.matches(QKeySequence::Cut) || key.matches(QKeySequence::Undo) ||
        key.matches(QKeySequence::Redo))
        return EKeyRole::Typing;
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return EKeyRole::Finishing;
    const QString text = key.text();
    return !text.isEmpty() && text.at(0).isPrint() ? EKeyRole::Typing : EKeyRole::Finishing;
}

QWidget *CTypedEditWatcher::Field(QObject *watched)
{
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget)
        return nullptr;
    if (qobject_cast<QAbstractSpinBox *>(widget))
        return widget;
    if (auto *combo = qobject_cast<QComboBox *>(widget))
        return combo->isEditable() ? combo : nullptr;
    if (!qobject_cast<QLineEdit *>(widget))
        return nullptr;
    QWidget *parent = widget->parentWidget();
    if (qobject_cast<QAbstractSpinBox *>(parent) || qobject_cast<QComboBox *>(parent))
        return parent;
    return widget;
}

bool CTypedEditWatcher::eventFilter(QObject *watched, QEvent *event)
{
    // Shortcuts go to actions. Other input reaches a window before the
    // widget it is meant for: only the widget's delivery counts.
    if (event->type() == QEvent::Shortcut) {
        Finish();
        return false;
    }
    if (!watched->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    switch (event->type()) {
    case QEvent::KeyPress: {
        // A key the field left goes on to its parents, already judged.
        if (m_pField && widget != m_pField && widget->isAncestorOf(m_pField))
            break;
        QWidget *field = Field(widget);
        const EKeyRole role = KeyRole(static_cast<const QKeyEvent &>(*event));
        if (field && role == EKeyRole::Typing)
            Type(field);
        else if (role != EKeyRole::Neutral)
            Finish();
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        // A click that places the cursor in the field's text goes on with
        // the run; the spin arrows and anything else finish it. A press on
        // a slider opens the run of its drag.
        if (qobject_cast<QLineEdit *>(widget) && Field(widget) == m_pField)
            break;
        Finish();
        if (QWidget *slider = Slider(widget)) {
            Type(slider);
            m_bDrag = true;
            // Its handles' drag takes the release for itself.
            if (auto *handles = qobject_cast<CMultipleHandleSlider *>(slider))
                m_Released = connect(handles, &CMultipleHandleSlider::HandleReleased, this, [this] { Finish(); });
        }
        break;
    }
    case QEvent::MouseButtonRelease:
        // The drag ends before the release takes effect.
        if (m_bDrag && Slider(widget) == m_pField)
            Finish();
        break;
    case QEvent::Hide:
        if (widget == m_pField)
            Finish();
        break;
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        // A dragged slider may give up its focus to the drag.
        if (!m_bDrag || widget != m_pField)
            Finish();
        break;
    case QEvent::Wheel:
    case QEvent::WindowDeactivate:
        Finish();
        break;
    default:
        break;
    }
    return false;
}

QWidget *CTypedEditWatcher::Slider(QObject *watched)
{
    // A handle is a child widget of its slider.
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || qobject_cast<QAbstractSlider *>(widget))
        return widget;
    QWidget *parent = widget->parentWidget();
    return qobject_cast<QAbstractSlider *>(parent) ? parent : nullptr;
}

void CTypedEditWatcher::Type(QWidget *field)
{
    if (field == m_pField && CTypedEditRun::Current() != 0)
        return;
    Finish();
    CTypedEditRun::Open();
    m_pField = field;
    // A field that goes away mid-run leaves no run open behind it.
    m_FieldGone = connect(field, &QObject::destroyed, this, [this] { Finish(); });
}

void CTypedEditWatcher::Finish()
{
    disconnect(m_FieldGone);
    disconnect(m_Released);
    m_bDrag = false;
    m_pField = nullptr;
    CTypedEditRun::Close();
}
