#pragma once

// Mouse mode of a 3D view, set from outside through its viewer pane.
enum OglMouseMode_e
{
    OglMouseModeNone = 0,    // navigation, hovering and selection
    OglMouseModePickPoint = 1,
    OglMouseModeZoomBox = 4,
};
