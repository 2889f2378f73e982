/*
 * Names the input actions with fixed numbers, so that code can refer to a preset entry without a
 * bare index.
 */
#pragma once

namespace ViewInput
{
// Input actions by their index in the key presets.
enum EAction
{
    // The values are written out because 14, 18 and 19 are not assigned; renumbering would pair
    // actions with other preset entries.
    ToggleHover = 0,
    ZoomIn = 1,
    ZoomOut = 2,
    Panning = 3,
    Rotate = 4,
    ChangeAxis = 5,
    SelectOnBoxAction = 6,
    SelectInBoxAction = 7,
    ZoomBox1 = 8,
    ZoomBox2 = 9,
    Select = 10,
    PopupMenu = 11,
    ZoomToFitAction = 12,
    ZoomToSelectionAction = 13,
    PointInformation = 15,
    RotateAroundScreen = 16,
    RotateScreenX = 17,
    PanningLeft = 20,
    PanningRight = 21,
    PanningUp = 22,
    PanningDown = 23,
    RotateLeft = 24,
    RotateRight = 25,
    RotateUp = 26,
    RotateDown = 27,
    MeasureDistance = 28,
    FocusRotation = 29,
};
} // namespace ViewInput
