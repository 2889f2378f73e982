/*
 * Writes CGNS files whose solution or zone is a link, in the same file or to another. The pattern
 * is to write the real data first, write an ordinary node where the link belongs, then turn that
 * node into the link. The steps are chained with &&, so the first failure ends the work and
 * returns false, leaving the files made so far on disk.
 */
#include "support/io/LinkedFieldCgnsFiles.h"

#include "support/io/CCgnsNodeEditor.h"
#include "support/io/ManyFieldCgnsFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

bool WriteLinkedFields(const QString &path, qint64 count, const QString &target, bool ordered)
{
    constexpr const char *kSolution = "/Base/Zone/FlowSolution";
    if (target.isEmpty()) {
        constexpr const char *kStored = "/Base/Zone/StoredSolution";
        // The fields are written under FlowSolution, then moved aside. The move changes only the
        // HDF5 link, so the "name" attribute is rewritten to match. That frees the name
        // FlowSolution for a new node, which becomes the link.
        return WriteManyFields(path, false, count) && CCgnsNodeEditor::MoveLink(path, kSolution, kStored) &&
               CCgnsNodeEditor::WriteNodeName(path, kStored, "StoredSolution") &&
               (ordered || CCgnsNodeEditor::DropCreationOrder(path, kStored)) &&
               CCgnsNodeEditor::AddNode(path, "/Base/Zone", "FlowSolution", "FlowSolution_t") &&
               CCgnsNodeEditor::LinkToFile(path, kSolution, QString(), kStored);
    }
    const QString named = QFileInfo(path).absoluteDir().relativeFilePath(target);
    // Making "." in the target's folder creates that folder itself. The linking file gets a
    // solution of one field, just to have a node there to replace.
    return QFileInfo(target).absoluteDir().mkpath(QStringLiteral(".")) && WriteManyFields(target, false, count) &&
           (ordered || CCgnsNodeEditor::DropCreationOrder(target, kSolution)) && WriteManyFields(path, false, 1) &&
           CCgnsNodeEditor::LinkToFile(path, kSolution, named, kSolution);
}

bool WriteLinkedZone(const QString &path, const QString &target, qint64 fields, CCgnsWriter::EFormat format)
{
    using Writer = CCgnsWriter;
    Writer::SZone zone = Writer::Lattice({kLinkedZoneSide, kLinkedZoneSide, kLinkedZoneSide});
    std::vector<Writer::SField> values;
    // Field f is constant over the nodes, at 1 + f: the fourth field, f = 3, holds 4.0 everywhere,
    // so a value tells which field was read.
    for (qint64 f = 0; f < fields; ++f)
        values.push_back({ManyFieldName(f), std::vector<double>(zone.nodes.size(), 1.0 + double(f))});
    zone.solutions = {Writer::MakeSolution("FlowSolution", 2, values)};
    const QString named = QFileInfo(path).absoluteDir().relativeFilePath(target);
    // The linking file's own 2 x 2 x 2 lattice only provides the node "/Base/Zone" that the link
    // replaces; the 20 x 20 x 20 nodes are in the target.
    return QFileInfo(target).absoluteDir().mkpath(QStringLiteral(".")) &&
           Writer::Write(target, {Writer::MakeBase({zone})}, format) &&
           Writer::Write(path, {Writer::MakeBase({Writer::Lattice({2, 2, 2})})}, format) &&
           CCgnsNodeEditor::LinkToFile(path, "/Base/Zone", named, "/Base/Zone");
}

bool WriteHardLinkedChain(const QString &path, const char *gridZone)
{
    using Writer = CCgnsWriter;
    constexpr auto kAdf = Writer::EFormat::Adf;
    const auto box = [](const char *name, double offset) {
        Writer::SZone zone = Writer::Lattice({2, 2, 2}, DVector3D{offset, 0.0, 0.0});
        zone.name = name;
        return zone;
    };
    const auto write = [&](const QString &file, const std::vector<Writer::SZone> &zones) {
        return Writer::Write(file, {Writer::MakeBase(zones)}, kAdf);
    };
    const QDir folder = QFileInfo(path).absoluteDir();
    const QString run = folder.filePath("p/run.cgns");
    const QString linked = folder.filePath("q/run.cgns");
    // Both run.cgns names are one file, so its link text "grid.cgns" is the same under either, and
    // only the folder it is resolved from tells the two grids apart. The link() call fails when
    // q/run.cgns already exists, so the folder must be fresh. With a null gridZone the q/ grid is
    // skipped and that chain ends at a file that is not there.
    return folder.mkpath("p") && folder.mkpath("q") && write(folder.filePath("p/grid.cgns"), {box("Zone", 0.0)}) &&
           (!gridZone || write(folder.filePath("q/grid.cgns"), {box(gridZone, 10.0)})) &&
           write(run, {box("Zone", 0.0)}) &&
           CCgnsNodeEditor::LinkToFile(run, "/Base/Zone", "grid.cgns", "/Base/Zone") &&
           ::link(QFile::encodeName(run).constData(), QFile::encodeName(linked).constData()) == 0 &&
           write(path, {box("One", 0.0), box("Two", 0.0)}) &&
           CCgnsNodeEditor::LinkToFile(path, "/Base/One", "p/run.cgns", "/Base/Zone") &&
           CCgnsNodeEditor::LinkToFile(path, "/Base/Two", "q/run.cgns", "/Base/Zone");
}
