/*
 * Parses the restart files from bytes into records and judges each as read, newer or damaged. The
 * version comes first and decides whether the rest is looked at; the fields follow in the order in
 * which CRestartFileWriter puts them. Each public method fills a local record and copies it to the
 * caller's only after the last check, so a refused file leaves the caller's record as it was. A
 * complete restart also has its layout tree compared with its lists of views, panes and item keys.
 */
#include "gui/mainwindow/CRestartFileReader.h"

#include "foundation/geometry/SViewCamera.h"
#include "foundation/pack/CByteArrayReadStream.h"
#include "foundation/pack/CCheckedStreamReader.h"
#include "gui/mainwindow/CPaneLayoutRecord.h"

#include <QDataStream>
#include <QSet>

#include <cmath>

namespace
{
// The length that the data stream puts before a byte array, hence the least an array takes, even
// when empty.
constexpr qint64 kByteArrayBytes = 4;
// The least size of one entry: 8 for the module type and two array lengths make 16 bytes, so a
// count of 3 needs at least 48 bytes after it.
constexpr qint64 kSimulationEntryBytes = 8 + 2 * kByteArrayBytes;

// Only the result of the parse matters; the camera and point it yields are dropped.
bool IsViewState(const QByteArray &state)
{
    SViewCamera camera;
    DVector3D rotationPoint;
    return SViewCamera::ReadCompleteViewState(state, camera, rotationPoint);
}

// The version at the start; Newer and Damaged end the read.
CRestartFileReader::Result_e ReadVersion(CCheckedStreamReader &reader, double &version)
{
    // NaN must be caught here, as it compares false with every version and would pass the test
    // below as readable.
    if (!reader.Read(version) || !std::isfinite(version))
        return CRestartFileReader::Result_e::Damaged;
    return version > kRestartFileVersion ? CRestartFileReader::Result_e::Newer : CRestartFileReader::Result_e::Read;
}

bool ReadByteArrays(CCheckedStreamReader &reader, qint64 count, QVector<QByteArray> &arrays)
{
    // The count may come straight from the file, so it is checked against the bytes left before
    // the loop grows the array.
    if (!reader.CheckCount(count, kByteArrayBytes))
        return false;
    for (qint64 n = 0; n < count; ++n) {
        QByteArray bytes;
        if (!reader.ReadByteArray(bytes))
            return false;
        arrays.append(bytes);
    }
    return true;
}
// Each view's simulation names, as many as its record has simulations.
bool ReadSimulationNames(CCheckedStreamReader &reader, SCompleteRestart &restart)
{
    for (const QVector<SViewSimulation> &simulations : restart.viewSimulations) {
        qint64 count = 0;
        QVector<QByteArray> names;
        // Needs viewSimulations to be filled already, as a count that differs from the view's
        // simulations is refused.
        if (!reader.ReadCount64(count, kByteArrayBytes) || count != simulations.size() ||
            !ReadByteArrays(reader, count, names))
            return false;
        QStringList read;
        for (const QByteArray &name : names)
            read.append(QString::fromUtf8(name));
        restart.viewSimulationNames.append(read);
    }
    return true;
}
} // namespace

bool CRestartFileReader::ReadViewSimulations(const QByteArray &record, QVector<SViewSimulation> &simulations)
{
    CByteArrayReadStream streamReader(record);
    QDataStream &stream = streamReader.Stream();
    CCheckedStreamReader reader(stream);
    qint64 count = 0;
    QVector<SViewSimulation> read;
    if (!reader.ReadCount64(count, kSimulationEntryBytes))
        return false;
    for (qint64 n = 0; n < count; ++n) {
        SViewSimulation simulation;
        if (!reader.Read(simulation.moduleType) || !reader.ReadByteArray(simulation.restartData) ||
            !reader.ReadByteArray(simulation.displayState))
            return false;
        read.append(simulation);
    }
    // A record with bytes left after its last entry is refused, even if every entry was read.
    if (!reader.IsOk() || reader.BytesLeft() != 0)
        return false;
    simulations = read;
    return true;
}

CRestartFileReader::Result_e CRestartFileReader::ReadSimulationRestart(const QByteArray &bytes,
                                                                       SSimulationRestart &restart)
{
    CByteArrayReadStream streamReader(bytes);
    QDataStream &stream = streamReader.Stream();
    CCheckedStreamReader reader(stream);
    SSimulationRestart read;
    const Result_e version = ReadVersion(reader, read.version);
    // A newer file is reported before its other fields are touched, so Newer does not tell whether
    // the rest is sound.
    if (version != Result_e::Read)
        return version;
    // The reads run from left to right and stop at the first failure; their order is the file's
    // format and must match WriteSimulationRestart.
    if (!reader.Read(read.moduleType) || !reader.ReadByteArray(read.restartData) ||
        !reader.ReadByteArray(read.displayState) || !reader.ReadByteArray(read.viewState) ||
        reader.BytesLeft() != 0 || !IsViewState(read.viewState))
        return Result_e::Damaged;
    restart = read;
    return Result_e::Read;
}

CRestartFileReader::Result_e CRestartFileReader::ReadCompleteRestart(const QByteArray &bytes,
                                                                     SCompleteRestart &restart)
{
    CByteArrayReadStream streamReader(bytes);
    QDataStream &stream = streamReader.Stream();
    CCheckedStreamReader reader(stream);
    SCompleteRestart read;
    const Result_e version = ReadVersion(reader, read.version);
    if (version != Result_e::Read)
        return version;
    QByteArray layout;
    // The view ids carry a 32-bit count, unlike the 64-bit counts of the lists further on.
    if (!reader.ReadByteArray(read.filterState) || !reader.ReadByteArray(read.itemState) ||
        !reader.Read(read.nextPaneId) || !reader.ReadByteArray(layout) ||
        !CPaneLayoutRecord::Read(layout, read.layout) || !reader.ReadVector(read.viewIds, 8))
        return Result_e::Damaged;
    QVector<QByteArray> viewRecords;
    // No count is stored for these records: there is one for each view id just read.
    if (!ReadByteArrays(reader, read.viewIds.size(), viewRecords))
        return Result_e::Damaged;
    for (const QByteArray &record : viewRecords) {
        QVector<SViewSimulation> simulations;
        if (!ReadViewSimulations(record, simulations))
            return Result_e::Damaged;
        read.viewSimulations.append(simulations);
    }
    qint64 paneCount = 0;
    qint64 analysisCount = 0;
    // Files from before kNamedSimulationsVersion end after the item keys, so names are asked for
    // by version; IsConsistent comes last, when every list is filled.
    if (!reader.ReadCount64(paneCount, kByteArrayBytes) || !ReadByteArrays(reader, paneCount, read.paneStates) ||
        !reader.ReadCount64(analysisCount, kByteArrayBytes) ||
        !ReadByteArrays(reader, analysisCount, read.analysisItemKeys) ||
        (read.version >= kNamedSimulationsVersion && !ReadSimulationNames(reader, read)) ||
        reader.BytesLeft() != 0 || !IsConsistent(read))
        return Result_e::Damaged;
    restart = read;
    return Result_e::Read;
}

bool CRestartFileReader::IsConsistent(const SCompleteRestart &restart)
{
    QSet<qint64> paneIds;
    QVector<qint64> viewIds;
    qint64 viewPanes = 0;
    qint64 analysisPanes = 0;
    for (const SPaneEntry &pane : CPaneLayoutRecord::Leaves(restart.layout)) {
        // With a next pane id of 4, the ids 1 to 3 are allowed, each once; an id of 4 could clash
        // with the next pane made.
        if (pane.paneId < 1 || pane.paneId >= restart.nextPaneId || paneIds.contains(pane.paneId))
            return false;
        paneIds.insert(pane.paneId);
        if (pane.kind == SPaneEntry::kAnalysisPane) {
            // Analysis panes are only counted; their view id is not checked.
            ++analysisPanes;
            continue;
        }
        if (pane.viewId < 1)
            return false;
        ++viewPanes;
        // Keeps the order of first appearance: panes of views 7, 3 and 7 give the list 7, 3.
        if (!viewIds.contains(pane.viewId))
            viewIds.append(pane.viewId);
    }
    // The vectors are compared in order, so for that example a file listing 3, 7 is refused.
    if (viewPanes == 0 || viewIds != restart.viewIds || restart.paneStates.size() != viewPanes ||
        restart.analysisItemKeys.size() != analysisPanes)
        return false;
    for (const QByteArray &state : restart.paneStates) {
        if (!IsViewState(state))
            return false;
    }
    return true;
}
