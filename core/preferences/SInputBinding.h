#pragma once

#include <QFlags>
#include <QString>
#include <Qt>
#include <QVector>

// How the mouse moves while the buttons of a binding are held.
enum EInputGesture
{
    InputGestureNone = 0, // a click when a button is set, else keys alone
    InputGestureDrag = 1,
    InputGestureDragUp = 2,
    InputGestureDragDown = 3
};

// One mouse and key binding of an input action of the 3D views.
struct SInputBinding
{
    bool Left = false;
    bool Middle = false;
    bool Right = false;
    qint32 Gesture = InputGestureNone;
    QVector<qint32> Keys;         // must be held, in this order
    QVector<qint32> OptionalKeys; // may be held as well without breaking the match

    // Whether the buttons, the drag direction (0 none, 1 sideways, 2 up, 3 down) and the
    // held keys and modifiers fit. Shift, Control and Alt in Keys stand for
    // the modifiers and never appear among the pressed keys.
    bool Matches(bool left, bool middle, bool right, qint32 dragDirection, const QVector<qint32> &pressedKeys,
                 Qt::KeyboardModifiers modifiers) const;
};

// The input actions, numbered as in InputActionNames, and the key presets
// 0 "Pointwise", 1 "Fieldview", 2 "Gridgen", 3 "Fast", 4 "Tecplot".
constexpr int InputActionCount = 30;
constexpr int InputPresetCount = 5;

// Index of the binding of an action in a preset within the binding table.
// A preset outside 0..4 is clamped into that range.
int InputBindingIndex(int action, int preset);

// The 150 built-in bindings, the binding of action a in preset p at
// InputBindingIndex(a, p).
QVector<SInputBinding> DefaultInputBindings();

// The line that the preferences dialog shows for a binding, such as
// "Shift+ Right Mouse Button + Drag".
QString FormatInputBinding(const SInputBinding &binding);
