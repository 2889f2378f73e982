#pragma once

#include <QFile>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <vector>

class IGrid;

// What a STAR-CD boundary file (".bnd") gives for a vertex file.
struct SStarCdBoundaries
{
    // In order of first appearance.
    QStringList names;
    // Per name its faces, each three or four 0-based vertex indexes in file
    // order.
    std::vector<std::vector<std::vector<qint64>>> faces;
    // Every vertex a boundary line names that the vertex file holds, as
    // 0-based record indexes, ascending and distinct: the only records worth
    // reading.
    std::vector<qint64> vertices;
    // Faces that name a vertex number the vertex file does not hold, or one
    // that is no number of 64 bits (that vertex is left out of the face),
    // and the first of them: its line (from 1) and the number as written.
    qint64 facesWithMissingVertices = 0;
    qint64 firstMissingLine = 0;
    QString firstMissingVertex;
    // Faces kept, over all names.
    qint64 faceCount = 0;
};

// What an import needs to know of a vertex file before it makes a grid of it.
struct SStarCdInspection
{
    // Why the file cannot give a grid, or empty.
    QString refusal;
    // Why the grid it gives shows nothing or less than its boundary file
    // names, or empty.
    QString warning;
};

// Where the records of a vertex file lie and how long they are.
struct SStarCdRecordLayout
{
    // Bytes of the header before the first record (0 without one).
    qint64 offset = 0;
    // Characters of a record before its line end, and with it.
    qint64 characters = 63;
    qint64 length = 64;
    qint64 count = 0;
};

// Reads a STAR-CD ASCII vertex file: fixed-length records of 64 or 65 bytes
// (a line of 63 characters and LF or CR LF), each holding its vertex number
// in characters 1-15 and x, y and z in characters 16-31, 32-47 and 48-63.
// The newer form opens with a "PROSTAR_VERTEX" line and a version line; its
// records are lines of 76 characters whose fields (vertex number, x, y, z)
// stand apart by blanks. A coordinate is blank (0) or a finite decimal
// number, its exponent written with E or Fortran's D; a vertex number is
// blank (the fixed-column form only) or a whole number above 0. Record k
// is node k of the grid; the boundary file
// names vertices by the numbers the records carry, which may have gaps (a
// record without a number is taken as number k + 1; of two records with one
// number the first counts). Only the vertices that boundary faces use are
// read, each once, in ascending file order.
class CStarCdAsciiReader
{
public:
    // What the records' numbers are asked of the memory budget at, per
    // record, when they are not 1, 2, 3 ... in record order: the list they
    // are read into; when they are not ascending either, beside it the
    // list of their records and the sorted copy CheckRecords then makes.
    // Exactly what those lists take.
    static constexpr qint64 kBytesPerNumber = static_cast<qint64>(sizeof(qint64));
    static constexpr qint64 kBytesPerSortedNumber = 2 * static_cast<qint64>(sizeof(qint64));

    // The vertex file's absolute folder, "/", its name without the last
    // suffix, then ".bnd".
    static QString BoundaryFilePath(const QString &vertexPath);
    // The vertex count of the file, or -1 when it is no whole number of
    // records.
    static qint64 CountVertices(const QString &vertexPath);

    // Why the vertex file cannot give a grid (missing, unreadable, no whole
    // records, no vertex), or empty when it can.
    static QString DescribeUnreadable(const QString &vertexPath);
    // The refusal above, and else what the boundary file gives: missing, no
    // face, or faces that name vertices the vertex file does not hold.
    static SStarCdInspection Inspect(const QString &vertexPath);

    // Opens the vertex file and measures its records: the first record
    // line's length with its line end gives the record length (64 or 65;
    // 77 or 78 in the newer form), and the
    // file must hold whole records (the last one may lack its line end). False, with
    // "Failed to open grid file for reading" and the reason logged, when the
    // file does not open or its records are not whole.
    bool Open(const QString &vertexPath);
    qint64 VertexCount() const { return m_layout.count; }
    qint64 RecordLength() const { return m_layout.length; }
    // Reads the opened file through once: every record must be a line of 63
    // characters with the record's line end (the last may lack it), so that
    // a file of the right size that holds something else, such as zeros,
    // gives no vertices, and its fields must read. The records' vertex
    // numbers are noted. False, with "Failed to open grid file for reading"
    // and the first record that is not (by its line when a field does not
    // read) logged, when one is not.
    bool CheckRecords();
    // Whether the opened file's first record has the fields of its form: a
    // vertex number (a positive integer, or blank in the fixed-column form)
    // and x, y and z, each a number or blank, one of them at least a number.
    // The fixed-column form keeps them in their columns, the newer form apart
    // by blanks.
    bool FirstRecordHasFields();
    // Whether the file has the shape of a vertex file of either form: whole
    // records of its form's length, at least one, the first with its fields.
    static bool HasVertexFileShape(const QString &vertexPath);
    // The record (0-based) that holds the vertex number, or -1 when none
    // does. Before CheckRecords record k holds number k + 1.
    qint64 RecordOf(qint64 number) const;

    // Reads the boundary file beside the vertex file. False, with out left
    // alone, when it is missing or does not open; lines that cannot be used
    // are passed over.
    bool ReadBoundaries(SStarCdBoundaries &out) const;
    // Reads the listed vertices (ascending, each below VertexCount()) into
    // arrays of VertexCount() values; a blank field gives 0.
    void ReadVertices(const std::vector<qint64> &vertices, double *x, double *y, double *z);

private:
    // Keeps the records' numbers (record k's at k; empty when each holds
    // k + 1) for RecordOf.
    void NoteNumbers(std::vector<qint64> numbers);

    QFile m_file;
    SStarCdRecordLayout m_layout;
    // The records' vertex numbers ascending, empty when record k holds k + 1
    // throughout; beside them their records, empty when those ascend too.
    std::vector<qint64> m_numbers;
    std::vector<qint64> m_numberRecords;
    // Why the last Open or CheckRecords failed.
    QString m_refusal;
};

// Fills a STAR-CD grid storage from its vertex file and boundary file:
// node dims (V, 1, 1), the boundary names and faces (replaced only when the
// boundary file opens) and the coordinates of the boundary vertices. The
// coordinates are asked of the memory budget before the records are checked
// and allocated, so that a refused file leaves the storage as it was.
// Returns a load state: 0 loaded, 2 the budget or AllocateNodes refused, 3
// the vertex file does not open or holds no whole, well-formed records.
qint32 LoadStarCdAsciiGrid(IGrid &storage);
