#include "core/preferences/SInputBinding.h"

#include <QKeySequence>
#include <QtGlobal>

#include <initializer_list>

namespace {

constexpr qint32 ResetViewModifierKey = 0x010000E1;

enum EButton
{
    NoButton = 0,
    LeftButton = 1,
    MiddleButton = 2,
    RightButton = 4
};

SInputBinding Binding(int buttons, EInputGesture gesture, std::initializer_list<qint32> keys)
{
    SInputBinding binding;
    binding.Left = (buttons & LeftButton) != 0;
    binding.Middle = (buttons & MiddleButton) != 0;
    binding.Right = (buttons & RightButton) != 0;
    binding.Gesture = gesture;
    binding.Keys = QVector<qint32>(keys);
    return binding;
}

SInputBinding KeysOnly(std::initializer_list<qint32> keys)
{
    return Binding(NoButton, InputGestureNone, keys);
}

SInputBinding Drag(int buttons, std::initializer_list<qint32> keys = {})
{
    return Binding(buttons, InputGestureDrag, keys);
}

SInputBinding Click(int buttons, std::initializer_list<qint32> keys = {})
{
    return Binding(buttons, InputGestureNone, keys);
}

struct SActionBindings
{
    SInputBinding Presets[InputPresetCount];
    QVector<qint32> OptionalKeys;
};

SActionBindings Same(const SInputBinding &binding, QVector<qint32> optionalKeys = {})
{
    return SActionBindings{{binding, binding, binding, binding, binding}, optionalKeys};
}

QVector<SActionBindings> ActionTable()
{
    const qint32 ctrl = Qt::Key_Control;
    const qint32 shift = Qt::Key_Shift;
    const qint32 alt = Qt::Key_Alt;
    const QVector<qint32> rotateScreenOptional = {Qt::Key_PageUp, Qt::Key_Control, Qt::Key_PageDown};
    const QVector<qint32> selectOptional = {Qt::Key_Control};
    return {
        Same(KeysOnly({Qt::Key_Space})),
        {{KeysOnly({Qt::Key_Plus}), KeysOnly({Qt::Key_Plus}), KeysOnly({Qt::Key_Plus}), KeysOnly({Qt::Key_Plus}),
          Binding(MiddleButton, InputGestureDragUp, {})},
         {}},
        {{KeysOnly({Qt::Key_Minus}), KeysOnly({Qt::Key_Minus}), KeysOnly({Qt::Key_Minus}), KeysOnly({Qt::Key_Minus}),
          Binding(MiddleButton, InputGestureDragDown, {})},
         {}},
        {{Drag(RightButton, {shift}), Drag(LeftButton), Drag(LeftButton), Drag(RightButton), Drag(RightButton)}, {}},
        {{Drag(RightButton, {ctrl}), Drag(MiddleButton), Drag(LeftButton, {ctrl}), Drag(LeftButton), Drag(LeftButton)},
         {}},
        {{Click(RightButton, {ctrl, shift}), Click(RightButton, {ctrl, shift}), Click(LeftButton, {ctrl}),
          Click(LeftButton, {ctrl}), KeysOnly({Qt::Key_O})},
         {}},
        {{Drag(LeftButton), Drag(LeftButton, {alt}), Drag(RightButton), Drag(RightButton, {alt}), Drag(LeftButton)},
         selectOptional},
        {{Drag(LeftButton, {shift}), Drag(LeftButton, {alt, shift}), Drag(RightButton, {shift}),
          Drag(RightButton, {alt, shift}), Drag(LeftButton, {shift})},
         selectOptional},
        {{Drag(MiddleButton, {shift}), Drag(RightButton, {shift}), Drag(MiddleButton, {shift}),
          Drag(MiddleButton, {shift}), Drag(MiddleButton, {shift})},
         {}},
        Same(Drag(LeftButton, {ctrl, alt})),
        {{Click(LeftButton), Click(LeftButton), Click(RightButton), Click(LeftButton), Click(LeftButton)},
         selectOptional},
        {{Click(RightButton), Click(RightButton), Click(RightButton, {alt}), Click(RightButton), Click(RightButton)},
         {}},
        {{Click(MiddleButton), Click(MiddleButton), Click(MiddleButton), Click(MiddleButton),
          KeysOnly({ctrl, Qt::Key_F})},
         {}},
        Same(KeysOnly({shift, Qt::Key_F2})),
        Same(KeysOnly({ResetViewModifierKey, Qt::Key_R})),
        Same(KeysOnly({alt})),
        {{Drag(MiddleButton, {ctrl}), Drag(MiddleButton, {ctrl}), Drag(MiddleButton, {ctrl}), Click(LeftButton, {ctrl}),
          Drag(MiddleButton, {ctrl})},
         {}},
        Same(KeysOnly({Qt::Key_7}), rotateScreenOptional),
        Same(KeysOnly({Qt::Key_8}), rotateScreenOptional),
        Same(KeysOnly({Qt::Key_9}), rotateScreenOptional),
        Same(KeysOnly({ctrl, Qt::Key_Left})),
        Same(KeysOnly({ctrl, Qt::Key_Right})),
        Same(KeysOnly({ctrl, Qt::Key_Up})),
        Same(KeysOnly({ctrl, Qt::Key_Down})),
        Same(KeysOnly({ctrl, shift, Qt::Key_Left})),
        Same(KeysOnly({ctrl, shift, Qt::Key_Right})),
        Same(KeysOnly({ctrl, shift, Qt::Key_Up})),
        Same(KeysOnly({ctrl, shift, Qt::Key_Down})),
        Same(Click(LeftButton, {alt})),
        Same(KeysOnly({Qt::Key_F})),
    };
}

// The key code to show: the three modifier keys become their modifiers.
qint32 DisplayedKey(qint32 key, bool *isModifier)
{
    switch (key) {
    case Qt::Key_Control:
    case Qt::CTRL:
        *isModifier = true;
        return Qt::CTRL;
    case Qt::Key_Alt:
    case Qt::ALT:
        *isModifier = true;
        return Qt::ALT;
    case Qt::Key_Shift:
    case Qt::SHIFT:
        *isModifier = true;
        return Qt::SHIFT;
    default:
        return key;
    }
}

QString Joined(const QString &text, const QString &part, bool plain)
{
    if (text.isEmpty())
        return part;
    return plain ? QStringLiteral("%1 + %2").arg(text, part) : QStringLiteral("%1 %2").arg(text, part);
}

} // namespace

int InputBindingIndex(int action, int preset)
{
    return InputPresetCount * action + qBound(0, preset, InputPresetCount - 1);
}

QVector<SInputBinding> DefaultInputBindings()
{
    const QVector<SActionBindings> table = ActionTable();
    Q_ASSERT(table.size() == InputActionCount);
    QVector<SInputBinding> bindings(InputActionCount * InputPresetCount);
    for (int action = 0; action < table.size(); ++action) {
        for (int preset = 0; preset < InputPresetCount; ++preset) {
            SInputBinding binding = table[action].Presets[preset];
            binding.OptionalKeys = table[action].OptionalKeys;
            bindings[InputBindingIndex(action, preset)] = binding;
        }
    }
    return bindings;
}

QString FormatInputBinding(const SInputBinding &binding)
{
    QString text;
    bool plain = true;
    for (const qint32 key : binding.Keys) {
        bool isModifier = false;
        const qint32 shown = DisplayedKey(key, &isModifier);
        if (isModifier)
            plain = false;
        text = Joined(text, QKeySequence(shown).toString(QKeySequence::PortableText), plain);
    }
    if (binding.Left)
        text = Joined(text, QStringLiteral("Left Mouse Button"), plain);
    if (binding.Middle)
        text = Joined(text, QStringLiteral("Middle Mouse Button"), plain);
    if (binding.Right)
        text = Joined(text, QStringLiteral("Right Mouse Button"), plain);

    QString drag;
    switch (binding.Gesture) {
    case InputGestureDrag:
        drag = QStringLiteral("Drag");
        break;
    case InputGestureDragUp:
        drag = QStringLiteral("Drag Up");
        break;
    case InputGestureDragDown:
        drag = QStringLiteral("Drag Down");
        break;
    default:
        break;
    }
    if (!drag.isEmpty())
        text = text.isEmpty() ? QStringLiteral("Drag") : QStringLiteral("%1 + %2").arg(text, drag);

    if (text.size() > 1 && text.endsWith(QLatin1Char('+')))
        text.chop(1);
    return text;
}

bool SInputBinding::Matches(bool left, bool middle, bool right, qint32 dragDirection,
                            const QVector<qint32> &pressedKeys, Qt::KeyboardModifiers modifiers) const
{
    if (Left != left || Middle != middle || Right != right)
        return false;
    if (Gesture == InputGestureNone ? dragDirection != 0
                                    : (Gesture == InputGestureDrag ? dragDirection == 0 : dragDirection != Gesture))
        return false;
    const auto isModifier = [](qint32 key) {
        return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt;
    };
    for (qint32 key : Keys) {
        if (!isModifier(key) && !pressedKeys.contains(key))
            return false;
    }
    const struct
    {
        Qt::KeyboardModifier modifier;
        qint32 key;
    } modifierKeys[] = {{Qt::AltModifier, Qt::Key_Alt}, {Qt::ControlModifier, Qt::Key_Control},
                        {Qt::ShiftModifier, Qt::Key_Shift}};
    for (const auto &entry : modifierKeys) {
        const bool listed = Keys.contains(entry.key);
        if (modifiers.testFlag(entry.modifier) ? !listed && !OptionalKeys.contains(entry.key) : listed)
            return false;
    }
    if (pressedKeys.isEmpty() || pressedKeys.size() == Keys.size())
        return true;
    for (qint32 key : pressedKeys) {
        if (!Keys.contains(key) && !OptionalKeys.contains(key))
            return false;
    }
    return true;
}
