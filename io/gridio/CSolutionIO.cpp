/*
 * Loads one variable of a solution into a storage, from CGNS files or from one block of a PLOT3D
 * file. CGNS fields are read into a vector of doubles and then handed over, with the reader's
 * reason kept on the storage when they fail. PLOT3D loads work through IPlot3DSolutionTarget: the
 * file is detected again and compared with what the target expects, then the values are read
 * straight into the target's array. Grid files can serve as solutions too, with coordinates and
 * iblank as their variables. After a failed read the target is unloaded.
 */
#include "io/gridio/CSolutionIO.h"

#include "data/memory/CMemoryBudget.h"
#include "data/solution/CSolution.h"
#include "data/solution/CSolutionCGNS.h"
#include "data/solution/CSolutionDoublePrecision.h"
#include "data/solution/CSolutionSinglePrecision.h"
#include "foundation/CDebugLog.h"
#include "foundation/VisibleControls.h"
#include "io/cgns/file/CCgnsFile.h"
#include "io/cgns/file/CgnsFileSignature.h"
#include "io/cgns/zones/CCgnsReadRefusal.h"
#include "io/cgns/zones/CgnsZoneNumbers.h"
#include "io/cgns/unstructured/CgnsFieldQueries.h"
#include "io/cgns/structured/CgnsSolutionFields.h"
#include "io/detection/CGridFileCaches.h"
#include "io/detection/Plot3DRefusal.h"
#include "io/detection/SolutionFileDetection.h"
#include "io/detection/SolutionTypeCodes.h"
#include "io/plot3d/IPlot3DSolutionTarget.h"
#include "io/plot3d/Plot3DBinary.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <vector>

namespace {

constexpr qint32 kLoaded = 0;
constexpr qint32 kOutOfMemory = 2;
constexpr qint32 kFailed = 3;
constexpr qint32 kUnsupported = 5;
// Counted from 0 after x, y and z. It holds for 2-D files as well, as z keeps its number there.
constexpr qint64 kGridIblankVariable = 3;

qint32 Fail(const QString &message)
{
    DebugLog(message, 0, false, false);
    return kFailed;
}

// A read of a block the file no longer holds as it did when it was read:
// logged, and told to the target as the user reads it, naming the file
// and the block.
qint32 Refuse(IPlot3DSolutionTarget &target, const QString &path, qint64 block, const QString &what,
              const QString &message)
{
    // Blocks count from 0 in the code and from 1 in the text, so index 4 is reported as block 5.
    target.Refuse(QString(),
                  QStringLiteral("block %1 of '%2' does not read, as the file has changed since it was read: %3")
                      .arg(block + 1)
                      .arg(VisibleControls(QFileInfo(path).fileName()), what));
    return Fail(message);
}

// Why a file read as a solution no longer reads as one: a CGNS file that
// no longer opens is said to be so, any other file is described as PLOT3D.
QString UnreadableSolutionReason(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened at all skips the signature check and gets the PLOT3D
    // description.
    if (file.open(QIODevice::ReadOnly) &&
        CheckCgnsFileBytes(file.handle(), file.size()).kind != ECgnsFileKind::None)
        return QStringLiteral("it no longer opens as a CGNS file");
    return DescribeRefusedPlot3DSolution(path);
}

QString PrecisionName(bool doublePrecision)
{
    return doublePrecision ? QStringLiteral("double") : QStringLiteral("single");
}

QString DimsText(const IVector3D &dims)
{
    return QStringLiteral("%1 x %2 x %3").arg(dims.i).arg(dims.j).arg(dims.k);
}

// The caller must choose Real by the target's precision, as the untyped pointer carries no element
// size; a wrong choice would write past the array or fill only part of it.
template <typename Real>
void Fill(void *values, qint64 count, Real value)
{
    std::fill_n(static_cast<Real *>(values), count, value);
}

// Reads the iblank integers and hands them to the target as 0 or 1.
qint32 ReadIblank(QFile &file, qint64 offset, qint64 count, const SPlot3DFormat &format,
                  IPlot3DSolutionTarget &target)
{
    std::vector<char> words;
    std::vector<qint32> flags;
    // These buffers come on top of the target's value array: 1000 nodes with 8-byte integers need
    // 8000 bytes for the words and 4000 for the flags. Running out of memory is turned into a load
    // state, and the target's values are given up.
    try {
        words.resize(static_cast<size_t>(count * format.intSize));
        flags.resize(static_cast<size_t>(count));
    } catch (const std::bad_alloc &) {
        target.Unload();
        return kOutOfMemory;
    }
    if (ReadPlot3DValues(file, offset, count, format.intSize, format.swapBytes, words.data()) != Plot3DReadOk) {
        target.Unload();
        return kFailed;
    }
    for (qint64 n = 0; n < count; ++n) {
        qint64 word = 0;
        // The words are kept as raw bytes of the file's integer width, so they are copied out
        // rather than read through a cast pointer.
        if (format.intSize == 8) {
            qint64 wide;
            std::memcpy(&wide, words.data() + n * 8, 8);
            word = wide;
        } else {
            qint32 narrow;
            std::memcpy(&narrow, words.data() + n * 4, 4);
            word = narrow;
        }
        // Any nonzero word becomes 1, negative ones included: -2 gives 1, and only 0 gives 0.
        flags[static_cast<size_t>(n)] = word != 0 ? 1 : 0;
    }
    target.SetValues(flags.data(), count);
    return kLoaded;
}

// A structured solution storage seen as the reader's target.
class CStorageTarget : public IPlot3DSolutionTarget
{
public:
    // Keeps a reference only, so the storage must outlive the target.
    explicit CStorageTarget(CSolution &storage) : m_storage(storage) {}

    qint32 GetPrecision() const override { return m_storage.GetPrecision(); }
    IVector3D GetNodeDims() const override { return m_storage.GetNodeDims(); }
    bool AllocateValues(qint64 count) override { return m_storage.AllocateValues(count); }
    // The array's element type follows GetPrecision(): double for 1, float otherwise. Callers must
    // compare precisions before they write through the pointer.
    void *GetValues() override
    {
        if (m_storage.GetPrecision() == 1)
            return m_storage.GetValueArray();
        return m_storage.GetFloatValues();
    }
    void SetValues(const qint32 *values, qint64 count) override { m_storage.SetValues(values, count); }
    void Unload() override { m_storage.Unload(); }
    void Refuse(const QString &field, const QString &reason) override { m_storage.SetLoadRefusal(field, reason); }

private:
    CSolution &m_storage;
};

// Hands the values read for a CGNS field to its storage.
qint32 StoreCgnsValues(CSolutionCGNS &solution, const std::vector<double> &values)
{
    // The node count is taken from the values actually read, so the count, the allocation and the
    // copy agree.
    const qint64 count = static_cast<qint64>(values.size());
    solution.SetNodeCount(count);
    if (!solution.AllocateValues(count))
        return kOutOfMemory;
    solution.SetDoubleValues(values.data(), count);
    return kLoaded;
}

// The failed load's state, the reader's reason for it kept with the field:
// the file's, else the one the field readers noted in the scope.
qint32 Refused(CSolutionCGNS &solution, qint32 state, const CCgnsReadRefusal &noted)
{
    // The file's reason is taken even when the noted one ends up being used. It has priority
    // because it is tested first.
    const QString reason = CCgnsFile::TakeReadRefusal();
    solution.SetLoadRefusal(reason.isEmpty() ? noted.Reason() : reason);
    return state;
}

int ZoneNumber(const CSolutionCGNS &solution)
{
    return CgnsBlockZoneNumber(solution.GetBlockIndex());
}

} // namespace

qint32 CSolutionIO::LoadCgnsField(CSolutionCGNS &solution)
{
    const QStringList files = solution.GetFileList();
    if (files.isEmpty())
        return kUnsupported;
    std::vector<double> values;
    // Called for its effect alone: a reason left by an earlier read is dropped, so Refused()
    // cannot report it for this field.
    CCgnsFile::TakeReadRefusal();
    const CCgnsReadRefusal noted;
    // A storage with a zone name is read by that name, one without it by the zone number derived
    // from its block index. The failure states differ as well: 5 for a named zone, 3 for a
    // numbered one.
    if (!solution.GetZoneName().isEmpty()) {
        if (!ReadCgnsField(files, solution.GetZoneName(), solution.GetFieldName(), solution.GetDataLocation(),
                           values))
            return Refused(solution, kUnsupported, noted);
        return StoreCgnsValues(solution, values);
    }
    // A read that succeeds but yields no values is still a failure, so an empty field is never
    // stored as loaded.
    qint64 count = 0;
    if (!ReadZoneScalar(files, solution.GetFieldName(), solution.GetDataLocation(), values, count,
                        ZoneNumber(solution)) ||
        count <= 0)
        return Refused(solution, kFailed, noted);
    return StoreCgnsValues(solution, values);
}

// Differs from LoadCgnsField() only for storages without a zone name, where the grid is passed on
// to the reader. With a zone name the grid is not used.
qint32 CSolutionIO::LoadCgnsFieldWithGrid(CSolutionCGNS &solution, IGrid &grid)
{
    if (!solution.GetZoneName().isEmpty())
        return LoadCgnsField(solution);
    const QStringList files = solution.GetFileList();
    if (files.isEmpty())
        return kUnsupported;
    std::vector<double> values;
    qint64 count = 0;
    CCgnsFile::TakeReadRefusal();
    const CCgnsReadRefusal noted;
    if (!ReadVertexScalarWithGrid(files, solution.GetFieldName(), values, count, grid, ZoneNumber(solution),
                                  solution.GetDataLocation()) ||
        count <= 0)
        return Refused(solution, kFailed, noted);
    return StoreCgnsValues(solution, values);
}

// The target lives only for this call; the values and any refusal end up in the storage itself.
qint32 CSolutionIO::ReadStructuredSolution(CSolution &storage)
{
    CStorageTarget target(storage);
    return LoadPlot3DSolution(storage.GetFileName(), storage.GetBlockIndex(), storage.GetSolutionIndex(), target);
}

// Checks run from the file as a whole down to the single variable, and each relies on the one
// before: the block index must be valid before its header is read, and the header must match
// before offsets are computed from it. Nothing is allocated for PLOT3D values until all of them
// have passed.
qint32 CSolutionIO::LoadPlot3DSolution(const QString &path, qint64 block, qint64 variable,
                                       IPlot3DSolutionTarget &target)
{
    const SFileStamp stamp = SFileStamp::Of(path);
    const quint32 code = DetectSolutionFileType(path);
    if (code == SolutionCodeNone) {
        const QString why = UnreadableSolutionReason(path);
        return Refuse(target, path, block, why, why);
    }
    const bool doublePrecision = IsDoublePrecisionSolutionCode(code);
    // There are just two precisions, so the one the target held is named as the opposite of the
    // file's.
    if ((target.GetPrecision() == 1) != doublePrecision)
        return Refuse(target, path, block,
                      QStringLiteral("it now holds %1-precision values, where it held %2-precision ones")
                          .arg(PrecisionName(doublePrecision), PrecisionName(!doublePrecision)),
                      QStringLiteral("Invalid solution precision"));
    const std::shared_ptr<const SPlot3DBlockTable> table = ReadSolutionBlockTable(path);
    // Static, so the reference below stays valid when there is no table. The block list is then
    // empty and the range check refuses every index, which keeps the later use of the table from
    // meeting a null pointer.
    static const std::vector<SPlot3DBlockHeader> none;
    const std::vector<SPlot3DBlockHeader> &blocks = table ? table->blocks : none;
    const qint64 blockCount = static_cast<qint64>(blocks.size());
    if (block < 0 || block >= blockCount)
        return Refuse(target, path, block,
                      blockCount == 1 ? QStringLiteral("its header now gives 1 block")
                                      : QStringLiteral("its header now gives %1 blocks").arg(blockCount),
                      QStringLiteral("Invalid File Index: %1 of %2").arg(block + 1).arg(blockCount));
    const SPlot3DBlockHeader &header = blocks[static_cast<size_t>(block)];
    if (header.dims != target.GetNodeDims())
        return Refuse(target, path, block,
                      QStringLiteral("its header now gives the block %1 nodes, where it gave %2")
                          .arg(DimsText(header.dims), DimsText(target.GetNodeDims())),
                      QStringLiteral("Warning: Solution Dimensions dont match"));
    // CGNS files share the checks above but not the rest, which computes byte offsets in a PLOT3D
    // file.
    if (code == SolutionCodeStructuredCgns)
        return ReadCgnsStructuredField(target, path, block, variable, header.dims, target.GetPrecision() == 1);

    const SSolutionCodeTraits traits = SolutionCodeTraits(code);
    const qint64 variables = SolutionVariableCount(code, header);
    const qint64 dimensions = traits.threeD ? 3 : 2;
    // Grid files answer in the numbering of a 3-D grid, x, y, z and iblank:
    // the z of a 2-D file is 0 everywhere, and a file without iblank answers
    // the iblank variable with ones.
    const bool gridFile = traits.kind == SolutionKindGrid || traits.kind == SolutionKindIblankGrid;
    const bool iblankVariable = gridFile && variable == kGridIblankVariable;
    // In a 2-D grid file variables 0 and 1 are read, 2 is filled with zeros, and 3 is filled with
    // ones or, if the file has iblank, read as integers.
    const bool zeros = gridFile && !traits.threeD && variable == 2;
    const bool ones = traits.kind == SolutionKindGrid && iblankVariable;
    // The special grid variables are exempt because their numbers need not fit the file's own
    // count: a 2-D file with only x and y has no variable 2 or 3, yet both are answered.
    if (!ones && !zeros && !iblankVariable && (variable < 0 || variable >= variables))
        return Refuse(target, path, block,
                      QStringLiteral("it now holds %1 a node, and variable %2 is not among them")
                          .arg(variables == 1 ? QStringLiteral("1 variable")
                                              : QStringLiteral("%1 variables").arg(variables))
                          .arg(variable + 1),
                      QStringLiteral("Invalid Solution Index: %1 of %2").arg(variable + 1).arg(variables));

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Refuse(target, path, block, QStringLiteral("it cannot be opened"),
                      QStringLiteral("Unable to open file"));
    const qint64 count = header.dims.i * header.dims.j * header.dims.k;
    // Exactly the value array the storage allocates.
    const qint64 valueBytes =
        doublePrecision ? CSolutionDoublePrecision::kBytesPerValue : CSolutionSinglePrecision::kBytesPerValue;
    // Asked before the target allocates, so a block beyond the budget is turned down without
    // trying.
    if (const CMemoryBudget budget; !budget.Fits(count, valueBytes)) {
        DebugLog(QStringLiteral("failed to assign the %1 values of %2: %3")
                     .arg(count)
                     .arg(path, budget.Refusal(count, valueBytes)),
                 2, false, false);
        return kOutOfMemory;
    }
    if (!target.AllocateValues(count))
        return kOutOfMemory;
    void *values = target.GetValues();
    if (values == nullptr) {
        target.Unload();
        return kOutOfMemory;
    }
    // Constant answers need the array but no bytes of the file, so they finish before the format
    // and position are looked up.
    if (ones || zeros) {
        if (doublePrecision)
            Fill<double>(values, count, ones ? 1.0 : 0.0);
        else
            Fill<float>(values, count, ones ? 1.0f : 0.0f);
        return kLoaded;
    }

    const SPlot3DFormat format =
        CGridFileCaches::Instance().Formats().Find(path, stamp).value_or(MakeDefaultSolutionFormat(code));
    const SPlot3DLayout layout = SolutionLayout(code);
    const SPlot3DBlockPosition position = table->Position(static_cast<size_t>(block));
    const qint64 realSize = layout.RealSize();
    const QString ended = QStringLiteral("it ends before the values of the block");
    // The iblank integers follow the coordinate arrays: in a 2-D single-precision block of 1000
    // nodes they start 2 * 1000 * 4 = 8000 bytes after dataOffset.
    if (traits.kind == SolutionKindIblankGrid && iblankVariable) {
        const qint32 state =
            ReadIblank(file, position.dataOffset + dimensions * count * realSize, count, format, target);
        // ReadIblank() has already unloaded the target on failure. Only a failed read gets a
        // reason for the user; running out of memory is passed on as it is.
        return state == kFailed ? Refuse(target, path, block, ended, QStringLiteral("Failed to read from file"))
                                : state;
    }

    // Variables are stored one whole array after another: variable 2 of a double-precision block
    // of 1000 nodes starts 2 * 1000 * 8 = 16000 bytes after dataOffset.
    switch (ReadPlot3DValues(file, position.dataOffset + variable * count * realSize, count,
                             static_cast<int>(realSize), format.swapBytes, values)) {
    case Plot3DReadOk:
        return kLoaded;
    case Plot3DReadSeekFailed:
        target.Unload();
        return Refuse(target, path, block, ended, QStringLiteral("failed to seek file"));
    case Plot3DReadShort:
        break;
    }
    // A short read may have filled part of the array, so the values are dropped before the failure
    // is reported.
    target.Unload();
    return Refuse(target, path, block, ended, QStringLiteral("Failed to read from file"));
}
