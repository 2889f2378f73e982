/*
 * Streams nine fields through QDataStream, written and read in the same order, with no tag or
 * length beyond what each type streams itself. A change of order or type on one side must be made
 * on the other as well.
 */
#include "core/simulation/CSimulationFile.h"

#include "foundation/pack/CCheckedStreamReader.h"
#include "foundation/pack/RefuseOnBadAlloc.h"

#include <QDataStream>
#include <QFile>
#include <QSaveFile>

CSimulationFile::Status_e CSimulationFile::Write(const QString &path,
                                                 const SSimulationFileContents &contents,
                                                 QString *errorText)
{
    QSaveFile file(path);
    // Unbuffered, so that a short write shows in the stream's status at
    // once rather than in a flush whose failure the commit would miss.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        if (errorText)
            *errorText = file.errorString();
        return Status_e::OpenFailed;
    }
    QDataStream out(&file);
    out << contents.moduleName << contents.version << contents.subVersion
        << contents.simulationPack << contents.displayState << contents.camera
        << contents.rotationPoint.x << contents.rotationPoint.y << contents.rotationPoint.z;
    // The commit comes last and runs only when the stream and the file report no error, because it
    // is the step that replaces the old file.
    if (out.status() != QDataStream::Ok || file.error() != QFileDevice::NoError ||
        !file.commit()) {
        if (errorText)
            *errorText = file.errorString();
        file.cancelWriting();
        return Status_e::WriteFailed;
    }
    return Status_e::Ok;
}

CSimulationFile::Status_e CSimulationFile::Read(const QString &path,
                                                SSimulationFileContents &contents)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Status_e::OpenFailed;
    // Filled apart from the caller's contents and assigned only once complete, so a file cut off
    // in the camera, say, hands out no half-read fields.
    SSimulationFileContents read;
    // The chain stops at the first field that fails, and a false result is reported as Damaged.
    const bool complete = RefuseOnBadAlloc([&] {
        QDataStream in(&file);
        CCheckedStreamReader reader(in);
        return reader.Read(read.moduleName) && reader.Read(read.version) && reader.Read(read.subVersion) &&
               reader.ReadByteArray(read.simulationPack) && reader.ReadByteArray(read.displayState) &&
               reader.ReadByteArray(read.camera) && reader.Read(read.rotationPoint.x) &&
               reader.Read(read.rotationPoint.y) && reader.Read(read.rotationPoint.z);
    });
    if (!complete)
        return Status_e::Damaged;
    contents = read;
    return Status_e::Ok;
}
