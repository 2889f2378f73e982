/*
 * Checks the default input bindings and the text by which a dialog shows them. The default table
 * is one flat list with five presets for each action, so a binding sits at 5 * action + preset.
 * One test compares the text of every entry with a table of expected lines, others look at key
 * codes and optional keys, and the last two cover made-up bindings and presets outside the range.
 */
#include "core/preferences/SInputBinding.h"

#include <QKeySequence>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// Expected dialog lines of every action, one per preset; "%1" stands for the
// toolkit's text of key 0x010000E1.
struct SActionTexts
{
    // Used to compute the position in the binding list, so it has to agree with the action number
    // in the code under test, not with the row's place in this table.
    int Action;
    // One text per preset in the order 0 to 4; the main test reads it with at(preset), so a
    // shorter list would stop it.
    QStringList Texts;
};

const QString LeftDrag = QStringLiteral("Left Mouse Button + Drag");
const QString MiddleDrag = QStringLiteral("Middle Mouse Button + Drag");
const QString RightDrag = QStringLiteral("Right Mouse Button + Drag");

// For actions whose binding is the same in each of the five presets.
QStringList Five(const QString &text)
{
    return {text, text, text, text, text};
}

// Modifiers appear with a plus and a space after them, such as "Ctrl+ ", while other parts are
// joined by " + ". Row 1 shows how presets differ: presets 0 to 3 use the key "+", and preset 4,
// at index 5 * 1 + 4 = 9, drags up with the middle button.
const SActionTexts ExpectedTexts[] = {
    {0, Five("Space")},
    {1, {"+", "+", "+", "+", "Middle Mouse Button + Drag Up"}},
    {2, {"-", "-", "-", "-", "Middle Mouse Button + Drag Down"}},
    {3, {"Shift+ " + RightDrag, LeftDrag, LeftDrag, RightDrag, RightDrag}},
    {4, {"Ctrl+ " + RightDrag, MiddleDrag, "Ctrl+ " + LeftDrag, LeftDrag, LeftDrag}},
    {5, {"Ctrl+ Shift+ Right Mouse Button", "Ctrl+ Shift+ Right Mouse Button", "Ctrl+ Left Mouse Button",
         "Ctrl+ Left Mouse Button", "O"}},
    {6, {LeftDrag, "Alt+ " + LeftDrag, RightDrag, "Alt+ " + RightDrag, LeftDrag}},
    {7, {"Shift+ " + LeftDrag, "Alt+ Shift+ " + LeftDrag, "Shift+ " + RightDrag, "Alt+ Shift+ " + RightDrag,
         "Shift+ " + LeftDrag}},
    {8, {"Shift+ " + MiddleDrag, "Shift+ " + RightDrag, "Shift+ " + MiddleDrag, "Shift+ " + MiddleDrag,
         "Shift+ " + MiddleDrag}},
    {9, Five("Ctrl+ Alt+ " + LeftDrag)},
    {10, {"Left Mouse Button", "Left Mouse Button", "Right Mouse Button", "Left Mouse Button", "Left Mouse Button"}},
    {11, {"Right Mouse Button", "Right Mouse Button", "Alt+ Right Mouse Button", "Right Mouse Button",
          "Right Mouse Button"}},
    {12, {"Middle Mouse Button", "Middle Mouse Button", "Middle Mouse Button", "Middle Mouse Button", "Ctrl+ F"}},
    {13, Five("Shift+ F2")},
    {14, Five("%1 + R")},
    {15, Five("Alt")},
    {16, {"Ctrl+ " + MiddleDrag, "Ctrl+ " + MiddleDrag, "Ctrl+ " + MiddleDrag, "Ctrl+ Left Mouse Button",
          "Ctrl+ " + MiddleDrag}},
    {17, Five("7")},
    {18, Five("8")},
    {19, Five("9")},
    {20, Five("Ctrl+ Left")},
    {21, Five("Ctrl+ Right")},
    {22, Five("Ctrl+ Up")},
    {23, Five("Ctrl+ Down")},
    {24, Five("Ctrl+ Shift+ Left")},
    {25, Five("Ctrl+ Shift+ Right")},
    {26, Five("Ctrl+ Shift+ Up")},
    {27, Five("Ctrl+ Shift+ Down")},
    {28, Five("Alt+ Left Mouse Button")},
    {29, Five("F")},
};

TEST(InputBinding, EveryPresetBindingShowsItsDialogLine)
{
    const QVector<SInputBinding> bindings = DefaultInputBindings();
    ASSERT_EQ(bindings.size(), InputActionCount * InputPresetCount);
    // Together with the size check above, this makes a newly added action fail here until it gets
    // its own row.
    ASSERT_EQ(int(std::size(ExpectedTexts)), InputActionCount);
    // Asks Qt for the name of this key instead of fixing it in the table, so the test follows
    // whatever text the Qt in use gives.
    const QString optionKey = QKeySequence(0x010000E1).toString(QKeySequence::PortableText);
    for (const SActionTexts &row : ExpectedTexts) {
        for (int preset = 0; preset < InputPresetCount; ++preset) {
            SCOPED_TRACE(testing::Message() << "action " << row.Action << " preset " << preset);
            QString expected = row.Texts.at(preset);
            // QString::arg prints a warning when the text has no place marker, so it is called
            // only for rows that contain one.
            if (expected.contains(QLatin1String("%1")))
                expected = expected.arg(optionKey);
            EXPECT_EQ(FormatInputBinding(bindings[5 * row.Action + preset]), expected);
        }
    }
}

TEST(InputBinding, OptionalKeysAreTheSameInEveryPreset)
{
    const QVector<qint32> rotateScreen = {Qt::Key_PageUp, Qt::Key_Control, Qt::Key_PageDown};
    const QVector<qint32> select = {Qt::Key_Control};
    const QVector<SInputBinding> bindings = DefaultInputBindings();
    for (int action = 0; action < InputActionCount; ++action) {
        QVector<qint32> expected;
        // Three groups exist: actions 6, 7 and 10 accept Control as an optional key, actions 17 to
        // 19 accept the page keys and Control, and the rest have none.
        if (action == 6 || action == 7 || action == 10)
            expected = select;
        else if (action >= 17 && action <= 19)
            expected = rotateScreen;
        for (int preset = 0; preset < InputPresetCount; ++preset) {
            SCOPED_TRACE(testing::Message() << "action " << action << " preset " << preset);
            EXPECT_EQ(bindings[5 * action + preset].OptionalKeys, expected);
        }
    }
}

// Order matters because the formatter prints keys in list order. Entry 5 * 14 + 2 = 72 belongs to
// action 14, whose line is "%1 + R", so its special key must come before R, code 0x52.
TEST(InputBinding, KeysKeepTheirOrderAndCodes)
{
    const QVector<SInputBinding> bindings = DefaultInputBindings();
    const SInputBinding &resetView = bindings[5 * 14 + 2];
    EXPECT_EQ(resetView.Keys, (QVector<qint32>{0x010000E1, 0x52}));
    const SInputBinding &zoomBox = bindings[5 * 9 + 4];
    EXPECT_EQ(zoomBox.Keys, (QVector<qint32>{0x01000021, 0x01000023}));
    EXPECT_TRUE(zoomBox.Left);
    EXPECT_FALSE(zoomBox.Middle);
    EXPECT_FALSE(zoomBox.Right);
    EXPECT_EQ(zoomBox.Gesture, InputGestureDrag);
}

struct SFormatCase
{
    const char *Name;
    SInputBinding Binding;
    QString Expected;
};

// Leaves OptionalKeys at its default, since the formatting cases do not depend on it.
SInputBinding Make(bool left, bool middle, bool right, qint32 gesture, QVector<qint32> keys)
{
    SInputBinding binding;
    binding.Left = left;
    binding.Middle = middle;
    binding.Right = right;
    binding.Gesture = gesture;
    binding.Keys = keys;
    return binding;
}

TEST(InputBinding, FormatCoversGesturesModifiersAndButtons)
{
    // The direction of a drag is shown only next to a button: without one, drag up and drag down
    // both read "Drag". A modifier may come as a key code or as a modifier bit, and both print the
    // same. After a modifier several buttons are separated by a space, and without one by " + ".
    // An unknown gesture adds nothing.
    const SFormatCase cases[] = {
        {"empty binding", SInputBinding(), QString()},
        {"drag up alone", Make(false, false, false, InputGestureDragUp, {}), "Drag"},
        {"drag down alone", Make(false, false, false, InputGestureDragDown, {}), "Drag"},
        {"drag alone", Make(false, false, false, InputGestureDrag, {}), "Drag"},
        {"modifier given as modifier bit", Make(false, false, true, InputGestureNone, {int(Qt::CTRL)}),
         "Ctrl+ Right Mouse Button"},
        {"two plain keys", Make(false, false, false, InputGestureNone, {Qt::Key_F, Qt::Key_R}), "F + R"},
        {"modifier after a plain key", Make(false, false, false, InputGestureNone, {Qt::Key_F, Qt::Key_Shift}),
         "F Shift"},
        {"several buttons", Make(true, true, true, InputGestureDrag, {}),
         "Left Mouse Button + Middle Mouse Button + Right Mouse Button + Drag"},
        {"several buttons after a modifier", Make(true, false, true, InputGestureNone, {Qt::Key_Alt}),
         "Alt+ Left Mouse Button Right Mouse Button"},
        {"unknown gesture is ignored", Make(true, false, false, 7, {}), "Left Mouse Button"},
    };
    for (const SFormatCase &c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(FormatInputBinding(c.Binding), c.Expected);
    }
}

TEST(InputBinding, PresetOutsideTheRangeIsClamped)
{
    // Action 3 owns indices 15 to 19. Preset -1 is held at 15, and 5 and 1000 at 19; without the
    // clamp, preset 5 would give 20, which is the first preset of action 4.
    const struct
    {
        int Preset;
        int Index;
    } cases[] = {{-1, 5 * 3}, {0, 5 * 3}, {4, 5 * 3 + 4}, {5, 5 * 3 + 4}, {1000, 5 * 3 + 4}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Preset);
        EXPECT_EQ(InputBindingIndex(3, c.Preset), c.Index);
    }
}

} // namespace
