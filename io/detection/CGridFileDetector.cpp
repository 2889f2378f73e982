#include "io/detection/CGridFileDetector.h"

#include "io/detection/GridFileDetection.h"
#include "io/detection/GridTypeCodes.h"

namespace {

[[maybe_unused]] const bool g_installed = [] {
    static CGridFileDetector detector;
    IGridFileDetector::Install(&detector);
    return true;
}();

} // namespace

SGridFileType CGridFileDetector::DetectGridFile(const QString &path, bool structured)
{
    const quint32 code = DetectGridFileType(path, structured, !structured);
    SGridFileType type;
    type.doublePrecision = IsDoublePrecisionFormat(code);
    if (IsStructuredGridCode(code))
        type.kind = SGridFileType::Structured;
    else if (code == GridCodeStarCdAscii)
        type.kind = SGridFileType::StarCdAscii;
    else if (code == GridCodeUnstructuredCgns)
        type.kind = SGridFileType::UnstructuredCgns;
    return type;
}
