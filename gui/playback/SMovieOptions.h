#pragma once

#include <QSize>
#include <QString>

// What the screenshot options give a capture or a recording.
struct SMovieOptions
{
    QString filePath;
    int formatIndex = 0;
    QSize imageSize;
    double playbackSpeed = 1.0;
    qint64 bitRate = 0; // bits per second
    int backgroundMode = 0;
    bool drawAxes = true;
    bool drawAnnotations = true;
    bool drawScaling = false;
    bool activeViewOnly = true;
};
