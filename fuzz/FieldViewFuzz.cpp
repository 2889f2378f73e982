// FieldView files: the boundary file (".fvbnd", placed on blocks of a few
// sizes) and the layout file's detection.
#include "CFuzzInputDir.h"
#include "FuzzEnvironment.h"

#include "io/fieldview/FvbndFile.h"
#include "io/fieldview/FvlayoutDetection.h"

#include <QMap>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    InitializeFuzzEnvironment(argc, argv);
    return 0;
}

// Both readers get the same bytes, so each input is tried as a boundary file and as a layout file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    CFuzzInputDir dir;
    const QByteArray input = FuzzBytes(data, size);
    const QString boundaryPath = dir.Write(QStringLiteral("grid.fvbnd"), input);
    FvbndFile file;
    if (ReadFvbnd(file, boundaryPath)) {
        // Block 0 has three full directions, block 1 is flat in its third and block 2 has extent 1
        // in each; a face that names block 3 finds no entry here.
        const QMap<qint64, IVector3D> dims{{0, IVector3D{3, 4, 5}}, {1, IVector3D{2, 2, 1}}, {2, IVector3D{1, 1, 1}}};
        ResolveFvbndFaces(file, dims);
    } else {
        FuzzCheck(!file.error.isEmpty(), "a refused boundary file has a message");
    }
    const QString layoutPath = dir.Write(QStringLiteral("flow.fvlayout"), input);
    HasFvlayoutHeader(layoutPath);
    DetectFvlayoutGridCode(layoutPath);
    return 0;
}
