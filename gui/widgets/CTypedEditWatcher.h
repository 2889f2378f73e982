#pragma once

#include <QObject>
#include <QPointer>

class QKeyEvent;
class QWidget;

// Watches the application's input for the runs of keystrokes that type a
// field's value (a line edit, a spin box, an editable combo box): a text
// key in a field opens a run or goes on with the open one of that field;
// Return, the arrow and page keys, Tab, a key in another widget, a mouse
// press outside the field's text, a wheel turn, a shortcut or a change of
// focus closes it before it takes effect. A drag of a slider, from the press
// to the release, is a run too. A finished edit of a field is thus one undo
// step, however many keystrokes or moves made it.
class CTypedEditWatcher : public QObject
{
public:
    // Watches the application's input for as long as the owner lives.
    explicit CTypedEditWatcher(QObject *owner);
    ~CTypedEditWatcher() override;

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class EKeyRole { Typing, Neutral, Finishing };
    static EKeyRole KeyRole(const QKeyEvent &key);
    // The field a widget is, or is the text of; null for other widgets.
    static QWidget *Field(QObject *watched);
    // The slider a widget is, or is a handle of; null for other widgets.
    static QWidget *Slider(QObject *watched);

    void Type(QWidget *field);
    void Finish();

    QPointer<QWidget> m_pField;
    QMetaObject::Connection m_FieldGone;
    QMetaObject::Connection m_Released;
    bool m_bDrag = false; // the run is a slider's drag
};
