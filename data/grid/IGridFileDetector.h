#pragma once

#include <QString>

// What a grid file holds, as far as the grid masks choose a storage by it.
struct SGridFileType
{
    enum Kind_e
    {
        Unknown,
        Structured,
        StarCdAscii,
        UnstructuredCgns,
    };

    Kind_e kind = Unknown;
    bool doublePrecision = false;
};

// Tells the type of a grid file from its contents. The detector in use is
// process-wide: the file detection installs itself; until then every file
// is of unknown type.
class IGridFileDetector
{
public:
    virtual ~IGridFileDetector() = default;

    // The type of the file among the structured formats, or among the
    // unstructured ones; Unknown for a file of neither.
    virtual SGridFileType DetectGridFile(const QString &path, bool structured) = 0;

    static IGridFileDetector &Instance();
    // Null goes back to the detector that knows no file. The caller keeps
    // ownership.
    static void Install(IGridFileDetector *detector);
};
