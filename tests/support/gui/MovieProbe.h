#pragma once

#include <QString>

// What a movie file holds, read back with the same FFmpeg libraries that
// wrote it: the first video stream's codec, size and frame rate, and the
// number of frames its packets decode to.
struct SMovieProbe
{
    bool opened = false;
    int codecId = 0;
    int width = 0;
    int height = 0;
    int framesPerSecond = 0; // the stream's average frame rate, rounded
    int decodedFrames = 0;
    int decodeErrors = 0;
    // The first decoded frame's top left pixel as RGB.
    int firstPixel[3] = {-1, -1, -1};
};

SMovieProbe ProbeMovie(const QString &path);
