#pragma once

#include "foundation/geometry/DVector3D.h"

#include <QByteArray>
#include <QString>

// The simulation file (".morva") of every module: one data stream of the
// default settings (big-endian, doubles in double precision) holding, in
// this order and nothing else, the module name, the pack version, a second
// number, the simulation pack, the display state, the camera record and the
// rotation point. The module name is the only identification; there is no
// magic number or checksum.
struct SSimulationFileContents
{
    QString moduleName;
    double version = 1.0;
    double subVersion = 1.0;
    QByteArray simulationPack;
    QByteArray displayState;
    QByteArray camera; // the camera record's stream form
    DVector3D rotationPoint;
};

class CSimulationFile
{
public:
    enum class Status_e
    {
        Ok,
        // The file could not be opened.
        OpenFailed,
        // Writing: a write, or replacing the file, failed; the file on disk
        // is as it was.
        WriteFailed,
        // Reading: the bytes are not a complete simulation file.
        Damaged,
    };

    // Writes to a temporary file beside the path and replaces the file
    // only when every field was written; the error text on failure.
    static Status_e Write(const QString &path, const SSimulationFileContents &contents,
                          QString *errorText = nullptr);
    // Reads the whole file; on failure the contents are left as they were.
    // Bytes after the last field are ignored.
    static Status_e Read(const QString &path, SSimulationFileContents &contents);
};
