#pragma once

#include <QByteArray>

#include <cstddef>
#include <cstdint>

// What every fuzz target sets up once: an application object on the
// offscreen platform, toolkit messages silenced (the readers log every
// refused input) and a prompt service that cancels every prompt. The
// targets that check HDF5's open objects note their baseline after it
// (CFuzzHdf5Objects).
void InitializeFuzzEnvironment(int *argc, char ***argv);

// A deep copy of the input, so that the sanitizers see reads past its end.
QByteArray FuzzBytes(const uint8_t *data, size_t size);

// Targets that read several files take them from one input, each after the
// marker line; the parts past the input's last marker are empty.
constexpr char kFuzzFileMarker[] = "\n--next file--\n";
QByteArray FuzzInputPart(const QByteArray &input, int part);

// Stops the run with the message when an invariant of the reader fails
// (libFuzzer then saves the input).
void FuzzCheck(bool condition, const char *message);

// Forgets what the detection and reader caches hold of the inputs' files.
void ForgetCachedFiles();
