// STAR-CD ASCII grids: the vertex file (the input's first part) and the
// boundary file beside it (the second part), through detection and the
// grid load.
#include "CFuzzInputDir.h"
#include "FuzzEnvironment.h"

#include "data/grid/CGridStarCDASCII.h"
#include "io/detection/GridFileDetection.h"
#include "io/starcd/CStarCdAsciiReader.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    InitializeFuzzEnvironment(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    CFuzzInputDir dir;
    const QByteArray input = FuzzBytes(data, size);
    const QString vertexPath = dir.Write(QStringLiteral("mesh.vrt"), FuzzInputPart(input, 0));
    dir.Write(QStringLiteral("mesh.bnd"), FuzzInputPart(input, 1));
    CStarCdAsciiReader::CountVertices(vertexPath);
    MatchesStarCdVertexFile(vertexPath);
    DetectGridFileType(vertexPath, true, true);
    CGridStarCDASCII grid;
    grid.Init(vertexPath, 0, IVector3D{1, 1, 1}, IVector3D{1, 1, 1}, false);
    LoadStarCdAsciiGrid(grid);
    return 0;
}
