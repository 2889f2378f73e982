#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <vector>

// Rewrites single nodes of a CGNS file through the library's node-level
// interface, below what the mid-level writer allows, to make damaged and
// hostile files for reader tests. Node paths are absolute, such as
// "/Base/Zone/Cells/ElementConnectivity".
class CCgnsNodeEditor
{
public:
    // Gives the node new dimensions and 32-bit integer data ("I4"), which
    // holds the product of the dimensions.
    static bool WriteIntegers(const QString &path, const QByteArray &node, const std::vector<qint64> &dims,
                              const std::vector<qint32> &values);
    // The same with 64-bit integers ("I8").
    static bool WriteLongs(const QString &path, const QByteArray &node, const std::vector<qint64> &dims,
                           const std::vector<qint64> &values);
    // Gives the node new dimensions of 64-bit reals ("R8") without writing
    // any data: the file declares the array but does not store it.
    static bool DeclareReals(const QString &path, const QByteArray &node, const std::vector<qint64> &dims);
    // The same with 64-bit integers ("I8").
    static bool DeclareLongs(const QString &path, const QByteArray &node, const std::vector<qint64> &dims);
    // How StoreCompressed stores the chunks.
    enum class EFilter
    {
        Deflate,
        // Bytes shuffled, then deflated, as h5repack and compressing
        // writers store them.
        ShuffleDeflate,
        // A filter this test registers for the write only, which HDF5 then
        // does not have.
        Unknown,
        // The same filter listed as optional: HDF5 applies it to every
        // chunk.
        OptionalUnknown,
        // A Fletcher-32 checksum of each chunk, nothing compressed.
        Checksum,
        // EFilter::Unknown under a name holding the control characters ESC
        // and BEL.
        ControlNamed,
    };
    // The number and name of EFilter::Unknown, and the name of
    // EFilter::ControlNamed.
    static constexpr int kUnknownFilter = 32111;
    static constexpr const char *kUnknownFilterName = "morva test squeeze";
    static constexpr const char *kControlNamedFilterName = "morva \x1b[31msqueeze\x07";
    // Stores the node's data again in compressed chunks, as the HDF5
    // library can store any array: of `chunk` values along each dimension
    // (HDF5's order, the slowest first), or of up to 2^16 when none are
    // given.
    static bool StoreCompressed(const QString &path, const QByteArray &node, EFilter filter = EFilter::Deflate,
                                const std::vector<qint64> &chunk = {});
    // Flips a byte of the first stored chunk of the node's data, as a disk
    // fault would (its checksum, if it has one, then fails).
    static bool DamageFirstChunk(const QString &path, const QByteArray &node);
    // Writes the file anew, each object copied as HDF5 stores it (as
    // h5repack does), so that the room of data stored again goes: a file
    // whose arrays are compressed is then smaller than the values it holds.
    static bool Repack(const QString &path);
    // Gives the node new dimensions and 32-bit real data ("R4"), as the
    // library version node holds its number.
    static bool WriteFloats(const QString &path, const QByteArray &node, const std::vector<qint64> &dims,
                            const std::vector<float> &values);
    // Writes `values` over the node's stored 64-bit reals in place, as
    // another HDF5 program changes a field (h5py's `data[...] = values`):
    // its dimensions, its type and the file's size stay; false unless it
    // stores as many values.
    static bool OverwriteReals(const QString &path, const QByteArray &node, const std::vector<double> &values);
    // Renames the node.
    static bool RenameNode(const QString &path, const QByteArray &node, const QByteArray &name);
    // Adds a child of the name and label, holding no data, below `parent`.
    static bool AddNode(const QString &path, const QByteArray &parent, const QByteArray &name,
                        const QByteArray &label);
    // Gives the node another label.
    static bool RelabelNode(const QString &path, const QByteArray &node, const QByteArray &label);
    // Takes the node's data away ("MT", no dimensions).
    static bool ClearData(const QString &path, const QByteArray &node);
    // Deletes the node and what lies below it.
    static bool RemoveNode(const QString &path, const QByteArray &node);
    // Rewrites a section's element data in the layout of 3.x files: without
    // its ElementStartOffset node, each NGON_n or NFACE_n element's count
    // put before its numbers (MIXED data keeps its type codes as it is).
    static bool WriteThreeXLayout(const QString &path, const QByteArray &section);
    // Gives the node character data ("C1").
    static bool WriteText(const QString &path, const QByteArray &node, const QByteArray &text);
    // Moves the HDF5 link of the group at `from` to `to`, leaving the name
    // the node holds as it was, so that the two disagree.
    static bool MoveLink(const QString &path, const QByteArray &from, const QByteArray &to);
    // Writes the name the node holds (its HDF5 "name" attribute), leaving
    // its link as it is; two siblings may then hold one name.
    static bool WriteNodeName(const QString &path, const QByteArray &node, const QByteArray &name);
    // Adds an HDF5 hard link at `link` to the group at `node`: the file
    // then holds the one node under two names.
    static bool HardLink(const QString &path, const QByteArray &node, const QByteArray &link);
    // Writes the node's HDF5 group anew without the creation order of its
    // links, as other HDF5 writers make it (its attributes copied, its links
    // moved over): the library lists its children by name.
    static bool DropCreationOrder(const QString &path, const QByteArray &node);
    // Replaces the node by a link of the same name to node `target` of the
    // file at `targetPath`.
    static bool LinkToFile(const QString &path, const QByteArray &node, const QString &targetPath,
                           const QByteArray &target);
};
