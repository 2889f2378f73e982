#pragma once

#include <QtGlobal>

class QTimer;
class QWidget;

// What a dock hands to the section-sweep recorder.
struct SSweepRecordContext
{
    QWidget *parent = nullptr;          // of the progress dialog and every box
    QTimer *animationTimer = nullptr;   // stopped during the recording
    bool *recording = nullptr;          // true while recording
    QWidget *recordButton = nullptr;    // disabled while recording
    qint64 viewId = -1;                 // the view refreshed and captured
    qint64 ticksPerFrame = 1;           // below 1 counts as 1 for the frame count
    qint64 fixedFrameCount = 200;       // without the seamless loop
    bool seamlessLoop = false;
    bool allSurfaces = false;           // read by the docks' target providers
    int animationInterval = 33;         // ms of the timer when it runs again
    const char *progressLabel = "Recording section animation frames";
};
