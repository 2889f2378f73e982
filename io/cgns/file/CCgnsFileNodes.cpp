// Node-level reading of CCgnsFile: positions, data arrays, units, families
// and boundary conditions.
#include "io/cgns/file/CCgnsFile.h"

#include "data/memory/CMemoryBudget.h"
#include "foundation/VisibleControls.h"

#include <cgns_io.h>
#include <cgnslib.h>

#include <cstring>
#include <limits>
#include <new>

// Codes leave this class as plain ints, and users of the header compare them with its own
// constants. A library that numbers its enums otherwise stops the build here instead of giving
// wrong units or types.
static_assert(CCgnsFile::kRealDouble == CGNS_ENUMV(RealDouble), "DataType_t code");
static_assert(CCgnsFile::kAngleRadian == CGNS_ENUMV(Radian), "AngleUnits_t code");
static_assert(CCgnsFile::kTemperatureCelsius == CGNS_ENUMV(Celsius), "TemperatureUnits_t code");
static_assert(CCgnsFile::kTemperatureRankine == CGNS_ENUMV(Rankine), "TemperatureUnits_t code");
static_assert(CCgnsFile::kTemperatureFahrenheit == CGNS_ENUMV(Fahrenheit), "TemperatureUnits_t code");

namespace {

// The DataType_t code of a node-level data type ("R8" and so on).
int DataTypeCode(const QByteArray &type)
{
    // A type outside these five gives DataTypeNull, which ReadArrayInto refuses, as it does
    // Character.
    if (type == "I4")
        return CGNS_ENUMV(Integer);
    if (type == "I8")
        return CGNS_ENUMV(LongInteger);
    if (type == "R4")
        return CGNS_ENUMV(RealSingle);
    if (type == "R8")
        return CGNS_ENUMV(RealDouble);
    if (type == "C1")
        return CGNS_ENUMV(Character);
    return CGNS_ENUMV(DataTypeNull);
}

// The code of the name in the library's table of names; `fallback` when
// the name is not there.
template <typename Name>
int CodeOf(const QByteArray &text, int count, Name name, int fallback)
{
    // The match is exact, case included, and the first one wins. Codes without a name are passed
    // over, as a null pointer cannot be compared.
    for (int code = 0; code < count; ++code) {
        const char *known = name(code);
        if (known != nullptr && text == known)
            return code;
    }
    return fallback;
}

int BCTypeCode(const QByteArray &text)
{
    // A text the library does not know becomes BCTypeNull; the callers do not treat that as a
    // failure.
    return CodeOf(
        text, NofValidBCTypes, [](int code) { return cg_BCTypeName(static_cast<CGNS_ENUMT(BCType_t)>(code)); },
        CGNS_ENUMV(BCTypeNull));
}

} // namespace

// Dimensions 3 and 4 give 12. The -1 stands for no dimensions, a dimension below 1, or a product
// beyond 64 bits, so that a caller needs only one test, count < 1.
qint64 CCgnsFile::SArrayInfo::Count() const
{
    if (dims.empty())
        return -1;
    qint64 count = 1;
    for (const qint64 n : dims) {
        // The division tells the overflow before the product is made: a count of 2^62 and a
        // dimension of 4 exceed the limit of 2^61 - 1. Testing n < 1 first keeps a 0 out of the
        // divisor.
        if (n < 1 || count > std::numeric_limits<qint64>::max() / n)
            return -1;
        count *= n;
    }
    return count;
}

// Sets the node that ArrayCount, ArrayInfo, ReadArray, Units and FamilyName read below. An empty
// path stops at the base itself.
bool CCgnsFile::GoTo(int base, const std::vector<SNodeStep> &path) const
{
    // Cleared first, so that after a failed move those methods fail instead of reading at the
    // former node.
    m_bHere = false;
    SNode node;
    if (!BaseNode(base, node) || path.size() > CG_MAX_GOTO_DEPTH)
        return false;
    for (size_t n = 0; n < path.size(); ++n) {
        const SNodeStep &step = path[n];
        // Zones are numbered as ZoneNode numbers them.
        const bool zone = n == 0 && step.label != nullptr && std::strcmp(step.label, "Zone_t") == 0;
        // Each step replaces `node` with the child it finds, and the next step searches below that
        // one. Only the first step can be a zone, since zones lie directly under the base.
        if (step.label == nullptr || (zone ? !ZoneNode(base, step.index, node)
                                           : !m_tree->ChildOfLabel(node.id, step.label, step.index, node)))
            return false;
    }
    m_dHere = node.id;
    m_bHere = true;
    return true;
}

// Needs a successful GoTo before it, as the count is that of the current node's arrays.
bool CCgnsFile::ArrayCount(int &count) const
{
    if (!IsOpen() || !m_bHere)
        return false;
    count = static_cast<int>(m_tree->Children(m_dHere, "DataArray_t").size());
    return true;
}

// `info` is written only once the node and its dimensions are read, so a failure leaves it as it
// was.
bool CCgnsFile::ArrayInfo(int array, SArrayInfo &info) const
{
    SNode node;
    std::vector<qint64> dims;
    if (!IsOpen() || !m_bHere || !m_tree->ChildOfLabel(m_dHere, "DataArray_t", array, node) ||
        !m_tree->Dimensions(node.id, dims))
        return false;
    info.name = QString::fromUtf8(node.name);
    info.dataType = DataTypeCode(m_tree->DataType(node.id));
    info.dims = dims;
    return true;
}

// Serves both ReadArray overloads, for std::vector and QVector. `values` is emptied at the start
// and filled only by a complete read, so a failure never leaves old or partial numbers in it.
template <typename TValues>
bool CCgnsFile::ReadArrayInto(int array, TValues &values, qint64 most) const
{
    values.clear();
    SArrayInfo info;
    SNode node;
    if (!ArrayInfo(array, info) || !m_tree->ChildOfLabel(m_dHere, "DataArray_t", array, node))
        return false;
    const qint64 count = info.Count();
    // Types that are neither real nor integer also get 4 here, but the condition below turns them
    // away before the width is used.
    const qint64 bytes = info.dataType == CGNS_ENUMV(RealDouble) || info.dataType == CGNS_ENUMV(LongInteger) ? 8 : 4;
    const bool real = info.dataType == CGNS_ENUMV(RealDouble) || info.dataType == CGNS_ENUMV(RealSingle);
    const bool integer = info.dataType == CGNS_ENUMV(Integer) || info.dataType == CGNS_ENUMV(LongInteger);
    // All of this runs before anything is allocated, so a damaged node that declares a huge array
    // is refused by its count or by what the file may hold.
    if (count < 1 || count > most || (!real && !integer) ||
        !m_tree->MayHold(node.id, count, bytes))
        return false;
    try {
        // Sized exactly: a QVector grows beyond what it is resized to.
        values.reserve(static_cast<typename TValues::size_type>(count));
        values.resize(static_cast<typename TValues::size_type>(count));
        // Reals are read straight into the result. Integers pass through a second buffer of 64-bit
        // numbers, so 1000 of them take 8000 bytes twice for a moment; beyond 2^53 the conversion
        // to double may round.
        if (real) {
            if (!m_tree->ReadReals(node.id, 1, count, values.data()))
                values.clear();
        } else {
            std::vector<qint64> numbers(static_cast<size_t>(count));
            if (m_tree->ReadIntegers(node.id, 1, count, numbers.data()))
                std::copy(numbers.begin(), numbers.end(), values.begin());
            else
                values.clear();
        }
    } catch (const std::bad_alloc &) {
        // Covers both the result and the integer buffer: running out of memory ends as a failed
        // read, not as an exception to the caller.
        values.clear();
    }
    // The count is at least 1 here, so an empty result can only come from one of the failures
    // above.
    return !values.empty();
}

bool CCgnsFile::ReadArray(int array, std::vector<double> &values) const
{
    return ReadArrayInto(array, values, std::numeric_limits<qint64>::max());
}

bool CCgnsFile::ReadArray(int array, QVector<double> &values) const
{
    // Keeps the count within an int, so that the cast to the QVector's size type loses nothing:
    // 3000000000 values are refused.
    return ReadArrayInto(array, values, std::numeric_limits<int>::max());
}

// Reads the first DimensionalUnits_t below the node GoTo set. A name the library does not know
// gives the null unit and still returns true; false means that the units are missing or not of the
// expected length.
bool CCgnsFile::Units(int &angle, int &temperature) const
{
    SNode node;
    if (!IsOpen() || !m_bHere || !m_tree->ChildOfLabel(m_dHere, "DimensionalUnits_t", 1, node))
        return false;
    // Five names of 32 characters: mass, length, time, temperature, angle.
    const QByteArray text = m_tree->Characters(node.id);
    // The names have no separators and are found by position alone, so any length other than 160
    // would make the cuts below meaningless.
    if (text.size() != 5 * 32)
        return false;
    // unit(3) takes characters 96 to 127 and unit(4) those from 128 to 159. Trimming drops the
    // blanks that pad a name such as Radian to 32 characters, without which no name would match.
    const auto unit = [&](int n) { return text.mid(32 * n, 32).trimmed(); };
    temperature = CodeOf(
        unit(3), NofValidTemperatureUnits,
        [](int code) { return cg_TemperatureUnitsName(static_cast<CGNS_ENUMT(TemperatureUnits_t)>(code)); },
        CGNS_ENUMV(TemperatureUnitsNull));
    angle = CodeOf(
        unit(4), NofValidAngleUnits,
        [](int code) { return cg_AngleUnitsName(static_cast<CGNS_ENUMT(AngleUnits_t)>(code)); },
        CGNS_ENUMV(AngleUnitsNull));
    return true;
}

// Takes the name from the node's text, not from the node's own name, and only from the first
// FamilyName_t.
bool CCgnsFile::FamilyName(QString &name) const
{
    SNode node;
    if (!IsOpen() || !m_bHere || !m_tree->ChildOfLabel(m_dHere, "FamilyName_t", 1, node))
        return false;
    name = QString::fromUtf8(m_tree->Text(node.id));
    return true;
}

// Starts from the base, as do Family and FamilyConditionType, so none of them needs or moves the
// position GoTo set.
bool CCgnsFile::FamilyCount(int base, int &count) const
{
    SNode node;
    if (!BaseNode(base, node))
        return false;
    count = static_cast<int>(m_tree->Children(node.id, "Family_t").size());
    return true;
}

// `conditions` counts the same FamilyBC_t children that FamilyConditionType then picks from by
// number.
bool CCgnsFile::Family(int base, int family, QString &name, int &conditions) const
{
    SNode baseNode;
    SNode node;
    if (!BaseNode(base, baseNode) || !m_tree->ChildOfLabel(baseNode.id, "Family_t", family, node))
        return false;
    name = QString::fromUtf8(node.name);
    conditions = static_cast<int>(m_tree->Children(node.id, "FamilyBC_t").size());
    return true;
}

bool CCgnsFile::FamilyConditionType(int base, int family, int condition, int &type) const
{
    SNode baseNode;
    SNode node;
    SNode bc;
    if (!BaseNode(base, baseNode) || !m_tree->ChildOfLabel(baseNode.id, "Family_t", family, node) ||
        !m_tree->ChildOfLabel(node.id, "FamilyBC_t", condition, bc))
        return false;
    // An unknown type name gives BCTypeNull with a true result; false means that the family or its
    // condition was not found.
    type = BCTypeCode(m_tree->Text(bc.id));
    return true;
}

QString CCgnsFile::BCTypeName(int type)
{
    // The range is checked before the cast, as the code may be a number read from a file and not a
    // value of the enum.
    if (type < 0 || type >= NofValidBCTypes)
        return QString();
    const char *name = cg_BCTypeName(static_cast<CGNS_ENUMT(BCType_t)>(type));
    return QString::fromUtf8(name != nullptr ? name : "");
}

QString CCgnsFile::PointSetTypeName(int type)
{
    if (type < 0 || type >= NofValidPointSetTypes)
        return QString();
    const char *name = cg_PointSetTypeName(static_cast<CGNS_ENUMT(PointSetType_t)>(type));
    return QString::fromUtf8(name != nullptr ? name : "");
}

// Unlike BCTypeName, a code without a name is shown as its number, so -1 gives "-1" and a message
// still has something to print.
QString CCgnsFile::ElementTypeName(int type)
{
    const char *name = type >= 0 && type < NofValidElementTypes
                           ? cg_ElementTypeName(static_cast<CGNS_ENUMT(ElementType_t)>(type))
                           : nullptr;
    return name != nullptr ? QString::fromUtf8(name) : QStringLiteral("%1").arg(type);
}

QString CCgnsFile::GridLocationName(int code)
{
    const char *name = code >= 0 && code < NofValidGridLocation
                           ? cg_GridLocationName(static_cast<CGNS_ENUMT(GridLocation_t)>(code))
                           : nullptr;
    return name != nullptr ? QString::fromUtf8(name) : QString::number(code);
}

QString CCgnsFile::HeldKind(const QByteArray &type)
{
    // The type comes from the file and may be damaged, so it is cut to a bounded length and its
    // control characters are made visible before it enters a message.
    const QString named = VisibleControls(QString::fromLatin1(type.left(CGIO_MAX_NAME_LENGTH)));
    if (type == "MT" || type.isEmpty())
        return QStringLiteral("no data");
    if (type == "C1")
        return QStringLiteral("text (C1)");
    if (type == "R4" || type == "R8")
        return QStringLiteral("reals (%1)").arg(named);
    if (type == "I4" || type == "I8")
        return QStringLiteral("integers (%1)").arg(named);
    return QStringLiteral("values of type %1").arg(named);
}

namespace {

// Why the condition's children define its points or its location twice,
// which the library refuses: two point sets (PointRange and PointList,
// say), or two GridLocation nodes, each named; empty when they do not.
QString TwiceDefined(const CCgnsNodeTree &tree, double condition)
{
    // These point into the list the loop walks, so they are good only inside it; the messages copy
    // the names out before returning.
    const CCgnsNodeTree::SNode *points = nullptr;
    const CCgnsNodeTree::SNode *location = nullptr;
    const auto twice = [&](const CCgnsNodeTree::SNode &first, const CCgnsNodeTree::SNode &second, const char *what) {
        return QStringLiteral("%1 defines its %2 twice, by its nodes '%3' and '%4'")
            .arg(tree.Describe(condition), QLatin1String(what),
                 VisibleControls(QString::fromUtf8(first.name)), VisibleControls(QString::fromUtf8(second.name)));
    };
    for (const CCgnsNodeTree::SNode &child : tree.Children(condition)) {
        const bool pointSet = (child.label == "IndexRange_t" && (child.name == "PointRange" ||
                                                                 child.name == "ElementRange")) ||
                              (child.label == "IndexArray_t" && (child.name == "PointList" ||
                                                                 child.name == "ElementList"));
        // All four point set names count as one kind: a PointRange followed by an ElementList
        // defines the points twice, just as two PointLists would.
        if (pointSet && points)
            return twice(*points, child, "points");
        if (pointSet)
            points = &child;
        if (child.label == "GridLocation_t" && location)
            return twice(*location, child, "grid location");
        if (child.label == "GridLocation_t")
            location = &child;
    }
    return QString();
}

} // namespace

// Conditions are looked up in the zone's first ZoneBC_t only, the one BoundaryConditionCount
// counts, so that numbers and nodes agree.
bool CCgnsFile::ConditionNode(int base, int zone, int condition, SNode &node) const
{
    SNode zoneNode;
    SNode conditions;
    return ZoneNode(base, zone, zoneNode) && m_tree->ChildOfLabel(zoneNode.id, "ZoneBC_t", 1, conditions) &&
           m_tree->ChildOfLabel(conditions.id, "BC_t", condition, node);
}

bool CCgnsFile::BoundaryConditionCount(int base, int zone, int &count) const
{
    SNode zoneNode;
    SNode conditions;
    if (!ZoneNode(base, zone, zoneNode))
        return false;
    // A zone without a ZoneBC_t is no failure: it has 0 conditions.
    count = 0;
    if (!m_tree->ChildOfLabel(zoneNode.id, "ZoneBC_t", 1, conditions))
        return true;
    // A condition whose ADF header does not read, or that the node check
    // refuses, would be left out and its faces given to another.
    if (const QString damage = m_tree->HeaderDamage(conditions.id); !damage.isEmpty())
        return Fail(damage);
    // The mark has to be taken before the listing, so that Damage tells what this listing met and
    // not something noted earlier.
    const quint64 listed = Mark();
    count = static_cast<int>(m_tree->Children(conditions.id, "BC_t").size());
    if (const QString damage = Damage(listed); !damage.isEmpty())
        return Fail(damage);
    return true;
}

// Takes the first child whose label and name both fit; a PointList labelled IndexRange_t is passed
// over. `type` tells the stored form, so ElementRange and ElementList stay apart from the point
// forms here.
bool CCgnsFile::PointSet(double condition, SNode &node, int &type) const
{
    for (const SNode &child : m_tree->Children(condition)) {
        const bool range = child.label == "IndexRange_t";
        const bool list = child.label == "IndexArray_t";
        if (range && (child.name == "PointRange" || child.name == "ElementRange"))
            type = child.name == "PointRange" ? CGNS_ENUMV(PointRange) : CGNS_ENUMV(ElementRange);
        else if (list && (child.name == "PointList" || child.name == "ElementList"))
            type = child.name == "PointList" ? CGNS_ENUMV(PointList) : CGNS_ENUMV(ElementList);
        else
            continue;
        node = child;
        return true;
    }
    return false;
}

// Gives the condition's name, type, location and number of points without reading the points. The
// checks run from the node's children to its values, and Fail keeps the reason for the first one
// that refuses.
bool CCgnsFile::BoundaryCondition(int base, int zone, int condition, SBoundaryCondition &info) const
{
    SNode node;
    SNode points;
    int stored = 0;
    std::vector<qint64> dims;
    if (!ConditionNode(base, zone, condition, node))
        return false;
    info.name = QString::fromUtf8(node.name);
    const QString shown = VisibleControls(info.name);
    // A child whose header does not read, or that the node check refuses,
    // may be its point set or its location: the condition is refused, as
    // the library refuses it.
    if (const QString damage = m_tree->HeaderDamage(node.id); !damage.isEmpty())
        return Fail(damage);
    const quint64 listed = Mark();
    // The list itself is not used; asking for it brings out any damage among the children, which
    // the next line picks up.
    m_tree->Children(node.id);
    if (const QString damage = Damage(listed); !damage.isEmpty())
        return Fail(damage);
    // Has to come before PointSet, which would take the first of two point sets without a word.
    if (const QString twice = TwiceDefined(*m_tree, node.id); !twice.isEmpty())
        return Fail(twice);
    if (!PointSet(node.id, points, stored))
        return Fail(QStringLiteral("boundary condition '%1' has no PointRange, PointList, ElementRange or "
                                   "ElementList")
                        .arg(shown));
    if (!m_tree->Dimensions(points.id, dims))
        return Fail(m_tree->DimensionsFault(points.id));
    if (dims.empty())
        return Fail(QStringLiteral("the %1 of boundary condition '%2' has no readable size")
                        .arg(QString::fromUtf8(points.name), shown));
    // Element ranges and lists are face ranges and lists of the zone.
    const bool elements = stored == CGNS_ENUMV(ElementRange) || stored == CGNS_ENUMV(ElementList);
    const bool range = stored == CGNS_ENUMV(PointRange) || stored == CGNS_ENUMV(ElementRange);
    // A type or location that cannot be read refuses the condition, which
    // no other may take the faces of.
    QByteArray type;
    const quint64 mark = Mark();
    // Only a failed read refuses the condition. A type that reads but is unknown to the library
    // goes on as BCTypeNull.
    if (!m_tree->ReadText(node.id, type))
        return Fail(ReadFailure(mark));
    info.type = BCTypeCode(type);
    // The element forms are folded into the point forms here; what sets them apart afterwards is
    // the FaceCenter passed to Location below in place of Vertex.
    info.pointSetType = range ? CGNS_ENUMV(PointRange) : CGNS_ENUMV(PointList);
    // The points are counted by the second dimension, the first being the index dimension: 1 x 500
    // gives 500 points and 3 x 2 the two corners of a range. A single dimension of 500 is taken as
    // 500 points.
    info.pointCount = dims.size() >= 2 ? dims[1] : dims[0];
    return Location(node.id, elements ? CGNS_ENUMV(FaceCenter) : CGNS_ENUMV(Vertex), info.location, true) &&
           info.pointCount >= 0;
}

// Runs BoundaryCondition first, so that a condition refused there is refused here too. The nodes
// are then looked up again, as `info` carries no node of the tree.
bool CCgnsFile::ReadBoundaryConditionPoints(int base, int zone, int condition, std::vector<qint64> &points) const
{
    SBoundaryCondition info;
    SNode node;
    SNode pointSet;
    int stored = 0;
    int indexDimension = 0;
    if (!BoundaryCondition(base, zone, condition, info) || !IndexDimension(base, zone, indexDimension) ||
        !ConditionNode(base, zone, condition, node) || !PointSet(node.id, pointSet, stored))
        return false;
    // Divides so that the product below cannot overflow; 500 points of index dimension 3 take 1500
    // values.
    if (info.pointCount > std::numeric_limits<qint64>::max() / indexDimension)
        return Fail(QStringLiteral("they take more values than 64 bits count"));
    const qint64 count = info.pointCount * indexDimension;
    const qint64 entries = m_tree->Entries(pointSet.id);
    // Compares with the product of all dimensions, which also catches a further one: 1 x 500 x 2
    // declares 500 points but holds 1000 values.
    if (entries != count)
        return Fail(QStringLiteral("its data holds %1 values, not the %2 of %3 points of index dimension %4")
                        .arg(entries)
                        .arg(count)
                        .arg(info.pointCount)
                        .arg(indexDimension));
    const QByteArray type = m_tree->DataType(pointSet.id);
    // Must come before the width is chosen below, which takes anything but I8 as 4 bytes.
    if (type != "I4" && type != "I8")
        return Fail(QStringLiteral("its data holds %1, not integers (I4 or I8)").arg(HeldKind(type)));
    // The file holds what it declares, and the points, read as 64-bit
    // integers, fit before they are allocated.
    if (const QString refusal = m_tree->HoldRefusal(pointSet.id, count, type == "I8" ? 8 : 4, true);
        !refusal.isEmpty())
        return Fail(QStringLiteral("its data declares %1 values%2").arg(count).arg(refusal));
    // The file is weighed by the stored width, the memory by 64 bits: 1000 values of I4 take 4000
    // bytes in the file but 8000 once read.
    if (const CMemoryBudget budget; !budget.Fits(count, sizeof(qint64)))
        return Fail(budget.Refusal(count, sizeof(qint64)));
    const quint64 mark = Mark();
    if (!m_tree->Integers(pointSet.id, points, count)) {
        // The mark was taken just before the read, so the text tells why this read failed; if
        // nothing was noted, a general message stands in, so that the failure is never without a
        // reason.
        const QString failure = ReadFailure(mark);
        return Fail(failure.isEmpty() ? QStringLiteral("the CGNS library fails to read them") : failure);
    }
    return true;
}
