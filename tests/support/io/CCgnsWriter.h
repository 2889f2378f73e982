#pragma once

#include "foundation/geometry/DVector3D.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <vector>

// Writes CGNS files through the CGNS library for reader tests: bases of
// structured and unstructured zones with their coordinates, element
// sections, boundary conditions and flow solutions, rind planes included.
class CCgnsWriter
{
public:
    struct SSection
    {
        QByteArray name;
        // CGNS ElementType_t code; 20 (MIXED) data holds each element's
        // type code before its nodes, 22 (NGON_n) and 23 (NFACE_n) data
        // each element's count before its numbers (written with offsets
        // instead, as 4.x files keep them).
        int elementType = 0;
        qint64 elementCount = 0;
        // 1-based node numbers.
        std::vector<qint64> connectivity;
    };

    struct SBoundaryCondition
    {
        QByteArray name;
        // PointSetType_t code: 4 PointRange, 2 PointList.
        int pointSetType = 4;
        // GridLocation_t code: 4 FaceCenter, 2 Vertex.
        int location = 4;
        // For a PointRange the first and last element number.
        std::vector<qint64> points;
        // BCType_t code (20 BCWall).
        int type = 20;
        // Written as the condition's FamilyName when not empty.
        QByteArray familyName = QByteArray();
        // Inward normals (physical dimension values per point of the
        // patch) along index direction 1, written when not empty.
        std::vector<double> normals = std::vector<double>();
    };

    // A DataArray_t of reals: 1-D of its values, or of the dims given.
    struct SArray
    {
        QByteArray name;
        std::vector<double> values;
        std::vector<qint64> dims;
        // AngleUnits_t and TemperatureUnits_t of a DimensionalUnits node
        // written at the array; none when both are 0.
        int angleUnit = 0;
        int temperatureUnit = 0;
    };

    // The ReferenceState_t, gas model (FlowEquationSet_t/GasModel_t) and
    // ConvergenceHistory_t of a base or zone; each written when it has
    // arrays (a history also when `history` is set).
    struct SFlowData
    {
        std::vector<SArray> referenceState;
        std::vector<SArray> gasModel;
        std::vector<SArray> historyArrays;
        bool history = false;
    };

    // A family with a family boundary condition of the BCType_t code, or
    // none for -1.
    struct SFamily
    {
        QByteArray name;
        int conditionType = -1;
    };

    struct SField
    {
        QByteArray name;
        // One value per stored entry (rinds included), i fastest.
        std::vector<double> values;
    };

    struct SSolution
    {
        QByteArray name = "FlowSolution";
        // GridLocation_t code: 2 Vertex, 3 CellCenter.
        int location = 2;
        // Low and high rind planes per index direction; none when all 0.
        std::array<int, 6> rind{};
        std::vector<SField> fields;
    };

    struct SZone
    {
        QByteArray name = "Zone";
        bool structured = false;
        // Structured zones: node counts per index direction (2 or 3).
        std::vector<qint64> nodeDims;
        // Unstructured zones: the cell count written as the zone's second
        // size; -1 writes the element count of all sections.
        qint64 cellCount = -1;
        // Node coordinates, i fastest for structured zones, rinds included
        // (an unstructured zone's low rind values first, its high ones
        // last, none of them counted as its vertices).
        std::vector<DVector3D> nodes;
        std::array<int, 6> coordinateRind{};
        // Store the coordinates as 32-bit reals.
        bool singlePrecision = false;
        // Write only CoordinateX and CoordinateY.
        bool twoCoordinates = false;
        // Write no coordinate arrays at all; the zone declares its nodes
        // all the same.
        bool noCoordinates = false;
        std::vector<SSection> sections;
        std::vector<SBoundaryCondition> boundaryConditions;
        std::vector<SSolution> solutions;
        SFlowData flow;
    };

    struct SBase
    {
        QByteArray name = "Base";
        int cellDimension = 3;
        int physicalDimension = 3;
        std::vector<SZone> zones;
        SFlowData flow;
        std::vector<SFamily> families;
    };

    // The library's two file formats.
    enum class EFormat
    {
        Hdf5,
        Adf,
    };

    // A base or zone whose name an earlier sibling has gets its 1-based
    // position appended.
    static bool Write(const QString &path, const std::vector<SBase> &bases, EFormat format = EFormat::Hdf5);

    static SBase MakeBase(std::vector<SZone> zones, int cellDimension = 3, int physicalDimension = 3);
    static SZone Named(SZone zone, const QByteArray &name);
    static SSolution MakeSolution(const QByteArray &name, int location, std::vector<SField> fields);
    static SArray Array(const QByteArray &name, std::vector<double> values);

    // A structured zone of the node counts whose node (i, j, k) lies at
    // (i, j, k) + offset, without rind.
    static SZone Lattice(const std::vector<qint64> &nodeDims, const DVector3D &offset = DVector3D());
};
