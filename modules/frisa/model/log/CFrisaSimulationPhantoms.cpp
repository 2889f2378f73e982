// The phantoms of the global log's chimera section: a header, the zones cut,
// a shape line and its parameter lines per phantom, and the initial
// disturbances of a "shape:" phantom.
#include "modules/frisa/model/simulation/CFrisaSimulation.h"

#include "modules/frisa/model/log/CLogItemNames.h"
#include "modules/frisa/model/log/GlobalLogFields.h"
#include "modules/frisa/model/phantoms/CCylinderPhantom.h"
#include "modules/frisa/model/phantoms/CEllipsePhantom.h"
#include "modules/frisa/model/phantoms/CEllipsoidPhantom.h"
#include "modules/frisa/model/phantoms/CFanPhantom.h"
#include "modules/frisa/model/phantoms/CRegionPhantom.h"
#include "modules/frisa/model/phantoms/CVertex.h"
#include "modules/frisa/model/vocabulary/FrisaBCVocabulary.h"

#include <functional>

namespace
{
// Marks a value that was not read; it is also the default coordinate of a phantom block's corners.
constexpr double kUnset = 999999.0;
const DVector3D kUnsetPoint{kUnset, kUnset, kUnset};
const QString kEndMarker = QStringLiteral("#############");

// Testing x alone is enough for ReadShapeValue results: its failures fill all three coordinates
// with the marker, and a scalar travels in x.
bool IsSet(const DVector3D &value)
{
    return value.x != kUnset;
}

QString FirstToken(const QString &line)
{
    return line.split(QLatin1Char(' '), Qt::SkipEmptyParts).value(0);
}

// The first ":" piece without blanks.
QString LineLabel(const QString &line)
{
    return RemoveBlanks(line.split(QLatin1Char(':'), Qt::SkipEmptyParts).value(0));
}

// The block of one phantom as read from the lines after its header.
struct SPhantomBlock {
    // Index into the shape list of ReadPhantoms; -1 while no known shape word was found.
    int shape = -1;
    bool kill = false;
    bool inside = false;
    // Parameters in the order of the fixed table, scalars in x. A fan stores only its span here
    // and its corners in points.
    QVector<DVector3D> values;
    QVector<DVector3D> points;
    // Lower bounds of a region; an axis without a ">" line keeps the unset marker.
    DVector3D start = kUnsetPoint;
    DVector3D end = kUnsetPoint;
    bool complete = false;
    // The outer loop of ReadPhantoms advances by this count, so it must cover exactly the lines
    // that need no second look as a possible header.
    int used = 0; // lines after the header
};
} // namespace

// Reads one "key=value" line. With point false, "b=0.5" gives {0.5, 0, 0}; with point true,
// "a1=1,2,3" gives that point and "a1=name" the coordinates of the vertex of that name. A wrong
// key or unreadable value gives kUnsetPoint, which callers test with IsSet.
DVector3D CFrisaSimulation::ReadShapeValue(const QString &key, const QString &line, bool point,
                                           const QStringList &names, const QVector<qint64> &itemIds) const
{
    const QStringList pieces = line.split(QLatin1Char('='), Qt::SkipEmptyParts);
    if (pieces.size() != 2 || RemoveBlanks(pieces[0]) != key)
        return kUnsetPoint;
    if (!point) {
        double value = 0.0;
        return ReadLogDouble(pieces[1], value) ? DVector3D{value, 0.0, 0.0} : kUnsetPoint;
    }
    // Names are tried before numbers. A name that belongs to something other than a vertex fails
    // here and is not parsed as coordinates.
    const int named = names.indexOf(pieces[1]);
    if (named >= 0) {
        const CItem *item = FindItem(itemIds.value(named, -1), -1);
        if (!item || item->GetItemType() != CVertex::kItemType)
            return kUnsetPoint;
        return item->GetDVector3D(QStringLiteral("1D.XYZ"), DVector3D{});
    }
    QVector<double> numbers;
    const QStringList coordinates = pieces[1].split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (coordinates.size() != 3 || !ReadLogNumbers(coordinates, 3, numbers))
        return kUnsetPoint;
    return DVector3D{numbers[0], numbers[1], numbers[2]};
}

// Finds its section by the phantom's analyze name, so that name must be set before the call. The
// first line with text decides: unless its label is "init", nothing is read.
void CFrisaSimulation::ReadDisturbances(qint64 phantomId)
{
    auto *phantom = dynamic_cast<CPhantom *>(FindItem(phantomId, -1));
    if (!phantom)
        return;
    const QString header = QStringLiteral("## Disturbances %1 ##").arg(phantom->GetAnalyzeName());
    for (QString line : GetGlobalLogSection(header, kEndMarker, QString())) {
        // Without its hashes a purely decorative line becomes empty and is passed over by the test
        // below.
        line.remove(QLatin1Char('#'));
        const QStringList pieces = line.split(QLatin1Char(':'), Qt::SkipEmptyParts);
        if (pieces.isEmpty() || pieces[0].isEmpty())
            continue;
        if (RemoveBlanks(pieces[0]) != QLatin1String("init"))
            return;
        // Entries stand alone: an unknown keyword or unreadable number drops that entry, and the
        // others are still stored.
        for (const QString &entry : pieces.value(1).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const QStringList parts = entry.split(QLatin1Char('='));
            if (parts.size() != 2)
                continue;
            const QString name = FrisaBCVariableNameFromKeyword(RemoveBlanks(parts[0]));
            const QString text = RemoveBlanks(parts[1]);
            double value = 0.0;
            if (!name.isEmpty() && !text.isEmpty() && ReadLogDouble(text, value))
                phantom->SetDouble(QStringLiteral("Parameter.%1").arg(name), value, CPhantom::kUnsetParameter);
        }
        return;
    }
}

// Parses each block completely before creating an item, so a malformed phantom leaves no
// half-filled object behind. It is skipped and reading goes on; the result is true in either case.
bool CFrisaSimulation::ReadPhantoms()
{
    // The position in this list is also the sub type given to CreateItem and the row of
    // fixedParameters, so the two tables must keep the same order. Region (0) and fan (4) have
    // empty rows because their line count varies.
    static const QStringList shapes{"region", "ellipse", "ellipsoid", "cylinder", "fan.cylinder"};
    // The fixed parameter lines of the ellipse, ellipsoid and cylinder, and
    // whether each is a point.
    static const QVector<QPair<QString, bool>> fixedParameters[] = {
        {},
        {{"a1", true}, {"a2", true}, {"b", false}, {"span", false}},
        {{"a1", true}, {"a2", true}, {"b", false}},
        {{"c1", true}, {"c2", true}, {"rmax1", false}, {"rmax2", false}, {"rmin1", false}, {"rmin2", false}},
        {},
    };
    QStringList lines = GetGlobalLogSection(QStringLiteral("## Chimera"), kEndMarker, QString());
    for (QString &line : lines)
        line.remove(QLatin1Char('#'));
    const CLogItemNames parents(*this, -1, CLogItemNames::Kind::SolverName);
    // Parallel lists, filled before the loop: an index found in names is used on itemIds. Phantoms
    // created below are therefore not found as vertices or subjects.
    QStringList names;
    QVector<qint64> itemIds;
    for (const CItem *item : GetItemList(-1)) {
        const auto *frisa = dynamic_cast<const CFrisaItem *>(item);
        if (frisa && item->GetId() > GetIdOffset()) {
            names.append(frisa->GetAnalyzeName());
            itemIds.append(item->GetId());
        }
    }
    // Past the end it yields an empty line, which ReadShapeValue rejects, so a block cut off by
    // the end of the section comes out incomplete instead of indexing out of range.
    const auto lineAt = [&lines](int n) { return n < lines.size() ? lines[n] : QString(); };

    for (int n = 0; n < lines.size(); ++n) {
        const QString token = RemoveBlanks(FirstToken(lines[n]));
        const bool isShape = token == QLatin1String("shape:");
        if (!isShape && token != QLatin1String("phantom:"))
            continue;
        // From "phantom: P1; parent: Z1" the second ":" piece is " P1; parent", and the part
        // before ";" leaves "P1". The parent is the last blank-separated word, "Z1".
        const QString name = RemoveBlanks(
            lines[n].split(QLatin1Char(':'), Qt::SkipEmptyParts).value(1).split(QLatin1Char(';')).value(0));
        const QStringList headerTokens = lines[n].split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const QString parentName = headerTokens.isEmpty() ? QString() : headerTokens.last();

        SPhantomBlock block;
        QStringList subjects;
        int next = n + 1;
        // One line may list several zones separated by ";". These names are kept until the phantom
        // exists, while the "do.not" lines that may follow are only counted.
        while (next < lines.size() && LineLabel(lines[next]) == QLatin1String("cut.holes.in")) {
            subjects << lines[next].split(QLatin1Char(':'), Qt::SkipEmptyParts).value(1).split(QLatin1Char(';'));
            ++next;
        }
        while (next < lines.size() && LineLabel(lines[next]) == QLatin1String("do.not.cut.holes.in"))
            ++next;
        // With the header at index 10 and two zone lines, next is 13 and used is 2.
        block.used = next - n - 1;
        const QStringList shapeTokens = lineAt(next).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        block.shape = shapes.indexOf(shapeTokens.value(0));
        // Only the zone lines are skipped here. The loop's own increment then lands on the line
        // that held no shape, so it is still examined as a possible new header.
        if (block.shape < 0) {
            n += block.used;
            continue;
        }
        block.kill = shapeTokens.value(1) == QLatin1String("kill");
        block.inside = shapeTokens.value(2) == QLatin1String("inside");
        int param = next + 1;
        // A region takes any number of bound lines, even none, and ends at the first line without
        // "<" or ">".
        if (block.shape == 0) {
            ++block.used;
            block.complete = true;
            for (; param < lines.size(); ++param) {
                const QString &bound = lines[param];
                const bool upper = bound.contains(QLatin1Char('<'));
                if (!upper && !bound.contains(QLatin1Char('>')))
                    break;
                ++block.used;
                // "x<2.5" sets end.x and "x>1" sets start.x. A second sign of the same kind gives
                // three pieces and voids the region.
                const QStringList pieces = bound.split(QLatin1Char(upper ? '<' : '>'));
                const int axis = QStringList{"x", "y", "z"}.indexOf(RemoveBlanks(pieces.value(0)));
                double value = 0.0;
                if (pieces.size() != 2 || axis < 0 || !ReadLogDouble(RemoveBlanks(pieces[1]), value)) {
                    block.complete = false;
                    break;
                }
                DVector3D &corner = upper ? block.end : block.start;
                (axis == 0 ? corner.x : axis == 1 ? corner.y : corner.z) = value;
            }
        } else if (block.shape == 4) {
            ++block.used;
            DVector3D last{};
            // The zero start value lets the first round run. An unreadable point is appended too,
            // but ends the loop and stays in last for the completeness test.
            while (lineAt(param).contains(QLatin1String("np=")) && IsSet(last)) {
                last = ReadShapeValue(QStringLiteral("np"), lineAt(param), true, names, itemIds);
                block.points.append(last);
                ++param;
                ++block.used;
            }
            const DVector3D span = ReadShapeValue(QStringLiteral("span"), lineAt(param), false, names, itemIds);
            // A list that ends in an unreadable point makes no fan.
            block.complete = IsSet(span) && block.points.size() >= 3 && IsSet(last);
            // The span line is counted only when the fan is usable; otherwise the outer loop looks
            // at it again.
            if (block.complete) {
                block.values.append(span);
                ++block.used;
            }
        } else {
            block.complete = true;
            for (const auto &parameter : fixedParameters[block.shape]) {
                // The line index advances even after a failure, so every parameter is tested
                // against its own line and values gets one entry per table row.
                const DVector3D value =
                    ReadShapeValue(parameter.first, lineAt(param++), parameter.second, names, itemIds);
                block.complete = block.complete && IsSet(value);
                block.values.append(value);
            }
            // A complete cylinder adds 7 lines, its shape line and six parameters. An incomplete
            // block adds none, so a header that follows too early is still found by the outer
            // loop.
            if (block.complete)
                block.used += 1 + block.values.size();
        }
        n += block.used;
        if (!block.complete)
            continue;

        auto *phantom =
            dynamic_cast<CPhantom *>(FindItem(CreateItem(CPhantom::kItemType, block.shape, false, -1, -1, 0), -1));
        if (!phantom)
            continue;
        const QVector<DVector3D> &v = block.values;
        // The indices into v follow the rows of fixedParameters; changing a row means changing the
        // matching branch here.
        if (auto *region = dynamic_cast<CRegionPhantom *>(phantom)) {
            region->SetStart(block.start);
            region->SetEnd(block.end);
        } else if (auto *ellipse = dynamic_cast<CEllipsePhantom *>(phantom)) {
            ellipse->SetA1(v[0]);
            ellipse->SetA2(v[1]);
            ellipse->SetB(v[2].x);
            ellipse->SetSpan(v[3].x);
        } else if (auto *ellipsoid = dynamic_cast<CEllipsoidPhantom *>(phantom)) {
            ellipsoid->SetA1IfChanged(v[0]);
            ellipsoid->SetA2IfChanged(v[1]);
            ellipsoid->SetB(v[2].x);
        } else if (auto *cylinder = dynamic_cast<CCylinderPhantom *>(phantom)) {
            cylinder->SetP0(v[0]);
            cylinder->SetP1(v[1]);
            // The radii are paired as (rmin, rmax), although the log lists both rmax lines first:
            // v[4] goes with v[2], v[5] with v[3].
            cylinder->SetR0(QPointF(v[4].x, v[2].x), true);
            cylinder->SetR1(QPointF(v[5].x, v[3].x), true);
        } else if (auto *fan = dynamic_cast<CFanPhantom *>(phantom)) {
            fan->SetPoints(block.points);
            fan->SetSpan(v[0].x);
        }
        phantom->SetName(name, 0);
        // Has to precede ReadDisturbances, which builds its section header from this name.
        phantom->SetAnalyzeName(name);
        phantom->SetBool(QStringLiteral("External"), !block.inside, false);
        phantom->SetBool(QStringLiteral("IsShape"), isShape, false);
        if (phantom->GetBool(QStringLiteral("IsShape"), false))
            ReadDisturbances(phantom->GetId());
        if (CItem *parent = parents.Find(parentName))
            parent->AddChild(phantom->GetId(), false);
        // Subjects of a "kill" shape go into group 0, others into group 1. Names that match no
        // collected item are dropped, and of equal names the first item is taken.
        for (const QString &subject : subjects) {
            const int found = names.indexOf(subject.trimmed());
            if (!subject.trimmed().isEmpty() && found >= 0)
                phantom->AddSubject(block.kill ? 0 : 1, itemIds[found]);
        }
    }
    return true;
}
