/*
 * Reads a FieldView restart, a set of sibling text files sharing one base name, and turns it into
 * display settings as JSON. Load fills the object's fields from whichever siblings exist, each
 * reader matching lines against a table of keywords and handlers. SetGridFile may then replace the
 * grid, and ResolveSeedPositions turns grid-index seeds into coordinates using the first grid
 * file. BuildDisplayJson comes last, because it leaves out seeds that still have no coordinates.
 * The readers append to the lists they fill, so loading twice into one object accumulates entries.
 */
#include "io/fieldview/CFieldViewRestart.h"

#include "core/display/DisplayOverrides.h"
#include "io/detection/CGridFileCaches.h"
#include "io/detection/GridFileDetection.h"
#include "io/detection/GridTypeCodes.h"
#include "io/plot3d/Plot3DBinary.h"
#include "io/plot3d/Plot3DLayout.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMatrix4x4>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

namespace
{

// Ends an object's keyword lines in the coordinate surface and rake files, and separates the
// surfaces in the computational surface file.
const QString kSurfaceEnd = QStringLiteral("colormap_atts_restart_version:");
constexpr double kPi = 3.141592653589793;

// The trimmed lines of the file; false when it does not open.
bool ReadLines(const QString &path, QStringList &lines)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    // Blank lines are kept as empty strings, so the readers have to tolerate them.
    while (!file.atEnd())
        lines.append(QString::fromLocal8Bit(file.readLine()).trimmed());
    return true;
}

// Takes the text after the last colon, or the whole line when it has none. That suits single
// numbers; text that may itself contain a colon goes through PathOf.
QString LastPart(const QString &line)
{
    return line.split(QLatin1Char(':')).last().trimmed();
}

// Text that is not a whole number gives 0, so a damaged value looks the same as a written 0.
qint32 IntOf(const QString &line)
{
    return LastPart(line).toInt(nullptr, 10);
}

// Gives 0 for text that is not a number; BuildDisplayJson relies on this when it treats a zoom or
// scale of 0 as 1.
double RealOf(const QString &line)
{
    return LastPart(line).toDouble();
}

bool FlagOf(const QString &line)
{
    return IntOf(line) != 0;
}

// Cuts at the first colon so that later ones survive: "filename: C:/a/wing.x" gives "C:/a/wing.x",
// where LastPart would give "/a/wing.x". A line without a colon gives an empty string.
QString PathOf(const QString &line)
{
    const int colon = line.indexOf(QLatin1Char(':'));
    return colon < 0 ? QString() : line.mid(colon + 1).trimmed();
}

// Removes every double quote, not just an enclosing pair.
QString NameOf(const QString &line)
{
    return PathOf(line).remove(QLatin1Char('"'));
}

// Runs of blanks count as one separator and empty items are dropped, so the callers' size checks
// count real values.
QStringList ListOf(const QString &line)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return PathOf(line).split(blanks, Qt::SkipEmptyParts);
}

// "*" for the whole range.
qint32 IndexOf(const QString &line)
{
    // -1 stands for the whole range and is turned into real index limits in BuildDisplayJson.
    return LastPart(line) == QLatin1String("*") ? -1 : IntOf(line);
}

using Action = std::function<void(const QString &line)>;
using KeywordTable = std::vector<std::pair<QString, Action>>;

// The first keyword the line starts with acts; false when none does.
bool Apply(const KeywordTable &table, const QString &line)
{
    // Order decides when one keyword is a prefix of another. Most keywords carry their colon, so
    // "color:" does not catch "color_map_type:"; an entry without one, such as "legend_", takes a
    // whole family of lines.
    for (const auto &entry : table) {
        if (line.startsWith(entry.first)) {
            // An empty action marks a keyword that is known but ignored. It must not be called, as
            // calling an empty std::function throws.
            if (entry.second)
                entry.second(line);
            return true;
        }
    }
    return false;
}

// With fewer than two values both limits keep what they had, so a damaged line never sets just one
// end of the range.
void ReadRange(const QString &line, double &minimum, double &maximum)
{
    const QStringList items = ListOf(line);
    if (items.size() < 2)
        return;
    minimum = items[0].toDouble();
    maximum = items[1].toDouble();
}

// The index of the first line starting with the keyword at or after from,
// or -1.
int FindLine(const QStringList &lines, const QString &keyword, int from)
{
    for (int n = from; n < lines.size(); ++n) {
        if (lines[n].startsWith(keyword))
            return n;
    }
    return -1;
}

// Reads count objects, each from the non-empty lines after the declaring
// line up to a closing line. A damaged count cannot exceed the lines the
// file has.
template <typename T>
QVector<T> ReadBlocks(const QStringList &lines, const QString &countKeyword, const T &fresh,
                      const std::function<KeywordTable(T &)> &tableOf)
{
    QVector<T> objects;
    const int declared = FindLine(lines, countKeyword, 0);
    if (declared < 0)
        return objects;
    const int count = qBound(0, IntOf(lines[declared]), int(lines.size()));
    int at = declared + 1;
    for (int n = 0; n < count; ++n) {
        // The handlers in the table hold references into this object, so both are created afresh
        // for each round and the table must not outlive it.
        T object = fresh;
        const KeywordTable table = tableOf(object);
        // The position carries over from one object to the next. If the lines run out early, the
        // remaining objects are appended with the values of fresh: a count of 3 with lines for one
        // object still returns three.
        for (; at < lines.size(); ++at) {
            const QString &line = lines[at];
            if (line.isEmpty())
                continue;
            if (line.startsWith(kSurfaceEnd)) {
                // The break skips the loop's own increment, so the closing line is stepped over
                // here; otherwise the next object would end on it at once.
                ++at;
                break;
            }
            Apply(table, line);
        }
        objects.append(object);
    }
    return objects;
}

QJsonArray Numbers(std::initializer_list<double> values)
{
    QJsonArray array;
    for (const double value : values)
        array.append(value);
    return array;
}

} // namespace

// Looks for both keywords, in either order, within the first 100 lines, so a large unrelated file
// is not read to its end.
bool IsFieldViewRestartFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    bool version = false;
    bool dataType = false;
    for (int n = 0; n < 100 && !file.atEnd(); ++n) {
        const QString line = QString::fromLocal8Bit(file.readLine()).trimmed();
        version = version || line.startsWith(QLatin1String("data_file_restart_version:"));
        dataType = dataType || line.startsWith(QLatin1String("data_type:"));
        if (version && dataType)
            return true;
    }
    return false;
}

QString FieldViewColormapName(qint32 code)
{
    static const QHash<qint32, QString> names{{1, "RGB LINEAR"}, {2, "GRAY"},    {6, "ZEBRA"},    {8, "NASA1"},
                                              {9, "NASA2"},      {35, "HOT"},    {51, "Inferno"}, {52, "Magma"},
                                              {53, "Plasma"},    {54, "Viridis"}};
    // A code without an entry falls back to the same map as code 1.
    return names.value(code, QStringLiteral("RGB LINEAR"));
}

QString FieldViewFunctionToVariable(const QString &name)
{
    // The keys must be lower case, because the name is lowered before the lookup. Spellings with
    // blanks and with hyphens are separate entries leading to the same variable.
    static const QHash<QString, QString> variables{
        {"density [plot3d]", "R"},
        {"x momentum [plot3d]", "RU"},
        {"x-momentum [plot3d]", "RU"},
        {"y momentum [plot3d]", "RV"},
        {"y-momentum [plot3d]", "RV"},
        {"z momentum [plot3d]", "RW"},
        {"z-momentum [plot3d]", "RW"},
        {"stagnation energy [plot3d]", "RE"},
        {"stagnation-energy [plot3d]", "RE"},
        {"u velocity [plot3d]", "U"},
        {"u-velocity [plot3d]", "U"},
        {"v velocity [plot3d]", "V"},
        {"v-velocity [plot3d]", "V"},
        {"w velocity [plot3d]", "W"},
        {"w-velocity [plot3d]", "W"},
        {"velocity magnitude [plot3d]", "Vmag[Q]"},
        {"velocity-magnitude [plot3d]", "Vmag[Q]"},
        {"pressure [plot3d]", "P[Q]"},
        {"temperature [plot3d]", "T[Q]"},
        {"mach number [plot3d]", "M[Q]"},
        {"mach-number [plot3d]", "M[Q]"},
        {"speed of sound [plot3d]", "C[Q]"},
        {"speed-of-sound [plot3d]", "C[Q]"},
        {"velocity [plot3d]", "Velocity"},
        {"momentum [plot3d]", "Momentum"},
        {"momentum vectors [plot3d]", "Momentum"},
        {"momentum-vectors [plot3d]", "Momentum"},
    };
    // A name without an entry is returned with its original case, and an empty name stays empty,
    // which means no function is set.
    return variables.value(name.toLower(), name);
}

// Any of the sibling files may be given, since just the directory and base name are used. Each
// sibling is optional and the readers' results are not passed on, so true does not mean that
// anything was read.
bool CFieldViewRestart::Load(const QString &path)
{
    const QFileInfo info(path);
    directory = info.absolutePath();
    // Only the last suffix is dropped: "run.01.dat" gives the base "run.01", and the siblings are
    // then "run.01.map", "run.01.crd" and so on.
    const QString base = directory + QLatin1Char('/') + info.completeBaseName();
    auto exists = [&base](const char *suffix) { return QFileInfo::exists(base + QLatin1String(suffix)); };
    if (exists(".dat"))
        ReadDataFile(base + ".dat");
    // Lets a restart that was moved together with its data still find it. A recorded path that
    // exists is kept; one that does not is replaced by a file of the same name in the restart's
    // directory, if there is one. This has to follow ReadDataFile, which fills both lists.
    for (QStringList *files : {&gridFiles, &solutionFiles}) {
        for (QString &file : *files) {
            const QString beside = directory + QLatin1Char('/') + QFileInfo(file).fileName();
            if (!QFileInfo::exists(file) && QFileInfo::exists(beside))
                file = beside;
        }
    }
    if (exists(".map"))
        ReadColorFile(base + ".map");
    // The two view files are alternatives read by the same code; with both present the .gvc file
    // wins and the .vct file is not opened.
    if (exists(".gvc"))
        ReadViewFile(base + ".gvc");
    else if (exists(".vct"))
        ReadViewFile(base + ".vct");
    if (exists(".crd"))
        ReadCoordinateSurfaces(base + ".crd");
    if (exists(".cmp"))
        ReadComputationalSurfaces(base + ".cmp");
    if (exists(".stl"))
        ReadRakes(base + ".stl");
    return true;
}

bool CFieldViewRestart::ReadDataFile(const QString &path)
{
    QStringList lines;
    if (!ReadLines(path, lines))
        return false;
    // Holds the latest data_type line, which decides where the following filename lines go: 1 to
    // the grids, 2 to the solutions. It is declared outside the table because it must last from
    // one line to the next. A filename seen before any data_type, or under another type, is
    // dropped.
    qint32 dataType = 0;
    const KeywordTable table{
        {"data_type:", [&](const QString &line) { dataType = IntOf(line); }},
        {"filename:",
         [&](const QString &line) {
             if (dataType == 1)
                 gridFiles.append(PathOf(line));
             else if (dataType == 2)
                 solutionFiles.append(PathOf(line));
         }},
        {"num_grids:", [&](const QString &line) { gridCount = IntOf(line); }},
        {"dataset_dup_mode:", [&](const QString &line) { duplicationMode = IntOf(line); }},
        {"dataset_dup_mirror_axis:", [&](const QString &line) { mirrorAxis = IntOf(line) - 1; }},
    };
    // Lines must be applied in file order, since a filename depends on the data_type before it.
    // The mirror axis is stored 0-based: 2 in the file becomes 1, which is y, and 0 becomes -1,
    // which mirrors nothing.
    for (const QString &line : lines)
        Apply(table, line);
    return true;
}

bool CFieldViewRestart::ReadColorFile(const QString &path)
{
    QStringList lines;
    if (!ReadLines(path, lines))
        return false;
    // Matches a palette entry such as "12: 255 128 0", stored as colour 12. Keyword lines begin
    // with a letter and so cannot match.
    static const QRegularExpression colorLine(QStringLiteral("^(\\d+):\\s+(\\d+)\\s+(\\d+)\\s+(\\d+)"));
    const KeywordTable table{
        {"geom_color:", [&](const QString &line) { geometryColorIndex = IntOf(line); }},
        {"back_color:", [&](const QString &line) { backgroundColorIndex = IntOf(line); }},
        {"color_map_type:", [&](const QString &line) { colorMapType = IntOf(line); }},
        {"number_of_contours:", [&](const QString &line) { contourCount = IntOf(line); }},
    };
    for (const QString &line : lines) {
        if (line.isEmpty())
            continue;
        // Palette lines have a number where the others have a keyword, so they are tried before
        // the table. Components are clamped to 255 because QColor accepts no more, and a later
        // line for the same index replaces the earlier one.
        const QRegularExpressionMatch match = colorLine.match(line);
        if (match.hasMatch())
            colors.insert(match.captured(1).toInt(),
                          QColor(qBound(0, match.captured(2).toInt(), 255), qBound(0, match.captured(3).toInt(), 255),
                                 qBound(0, match.captured(4).toInt(), 255), 255));
        else
            Apply(table, line);
    }
    return true;
}

bool CFieldViewRestart::ReadViewFile(const QString &path)
{
    QStringList lines;
    if (!ReadLines(path, lines))
        return false;
    const KeywordTable table{
        {"zoom:", [&](const QString &line) { zoom = RealOf(line); }},
        {"angle_axis:",
         [&](const QString &line) {
             // The angle comes first, in radians, followed by the x, y and z of the axis. A line
             // with fewer than four values changes neither, so an angle is not combined with part
             // of an axis.
             const QStringList items = ListOf(line);
             if (items.size() < 4)
                 return;
             rotationAngle = items[0].toDouble();
             for (int a = 0; a < 3; ++a)
                 rotationAxis[a] = items[a + 1].toDouble();
         }},
        {"translation:",
         [&](const QString &line) {
             // As with the axis, a short line leaves the whole translation as it was.
             const QStringList items = ListOf(line);
             if (items.size() < 3)
                 return;
             for (int a = 0; a < 3; ++a)
                 translation[a] = items[a].toDouble();
         }},
        {"scale:", [&](const QString &line) { scale = RealOf(line); }},
        {"perspective:", [&](const QString &line) { perspective = FlagOf(line); }},
        {"perspective_angle:", [&](const QString &line) { perspectiveAngle = RealOf(line); }},
    };
    for (const QString &line : lines)
        Apply(table, line);
    return true;
}

bool CFieldViewRestart::ReadCoordinateSurfaces(const QString &path)
{
    QStringList lines;
    if (!ReadLines(path, lines))
        return false;
    coordinateSurfaces += ReadBlocks<SFieldViewCoordinateSurface>(
        lines, QStringLiteral("number_of_surfaces:"), SFieldViewCoordinateSurface(),
        [](SFieldViewCoordinateSurface &s) {
            // The handlers refer to s and its display directly, so they are valid only as long as
            // the object ReadBlocks passed in.
            SFieldViewSurfaceDisplay &d = s.display;
            return KeywordTable{
                {"active_axis:", [&s](const QString &line) { s.activeAxis = IntOf(line); }},
                {"xcur:", [&s](const QString &line) { s.x = RealOf(line); }},
                {"ycur:", [&s](const QString &line) { s.y = RealOf(line); }},
                {"zcur:", [&s](const QString &line) { s.z = RealOf(line); }},
                {"scalar_fn:", [&d](const QString &line) { d.scalarFunction = NameOf(line); }},
                {"scalar_minmax:", [&d](const QString &line) { ReadRange(line, d.scalarMin, d.scalarMax); }},
                {"thresh_fn:", [&d](const QString &line) { d.thresholdFunction = NameOf(line); }},
                {"thresh_minmax:", [&d](const QString &line) { ReadRange(line, d.thresholdMin, d.thresholdMax); }},
                {"thresh_flag:", [&d](const QString &line) { d.thresholdEnabled = FlagOf(line); }},
                {"vector_fn:", [&d](const QString &line) { d.vectorFunction = NameOf(line); }},
                {"visible_flag:", [&d](const QString &line) { d.visible = FlagOf(line); }},
                {"display_type:", [&d](const QString &line) { d.displayType = IntOf(line); }},
                {"color:", [&d](const QString &line) { d.colorIndex = IntOf(line); }},
                {"transparency:", [&d](const QString &line) { d.transparency = RealOf(line); }},
                {"show_mesh_flag:", [&d](const QString &line) { d.showMesh = FlagOf(line); }},
                {"line_type:", [&d](const QString &line) { d.lineThickness = RealOf(line); }},
                {"vector_skip:", [&d](const QString &line) { d.vectorSkip = IntOf(line); }},
                {"vec_length_scale:", [&d](const QString &line) { d.vectorLengthScale = RealOf(line); }},
                {"vec_head_scale:", [&d](const QString &line) { d.vectorHeadScale = RealOf(line); }},
                {"number_of_contours:", [&d](const QString &line) { d.contourCount = IntOf(line); }},
            };
        });
    return true;
}

bool CFieldViewRestart::ReadComputationalSurfaces(const QString &path)
{
    QStringList lines;
    if (!ReadLines(path, lines))
        return false;
    // The number of surfaces belonging to each grid, in grid order; the surfaces do not name their
    // grid themselves.
    QVector<qint32> walls;
    int start = -1;
    // One pass collects the wall counts and finds where the first surface begins. The scan goes on
    // after the start is found, so counts written further down are included too.
    for (int n = 0; n < lines.size(); ++n) {
        const QString &line = lines[n];
        if (line.startsWith(QLatin1String("num_of_walls_per_grid:")))
            walls.append(IntOf(line));
        if (start < 0 && (line.startsWith(kSurfaceEnd) || line.startsWith(QLatin1String("dataset:")) ||
                          line.startsWith(QLatin1String("min:"))))
            start = n;
    }
    // A file without surfaces is valid and adds nothing.
    if (start < 0)
        return true;
    // Expands the counts to one 0-based grid index per surface: counts 2, 0, 1 give 0, 0, 2, so
    // the third surface belongs to the third grid. Zero or negative counts add no entry.
    QVector<qint32> grids;
    for (int g = 0; g < walls.size(); ++g) {
        for (qint32 w = 0; w < walls[g]; ++w)
            grids.append(g);
    }

    SFieldViewComputationalSurface surface;
    // The index direction that the next min, max and curr lines belong to; the file repeats the
    // same keywords for i, j and k in turn.
    int axis = 0;
    // Counts the closed surfaces and so picks the entry in grids.
    int k = 0;
    // Stores the surface, with grid 0 if there are more surfaces than the wall counts announce,
    // and resets the state. Without the reset of axis the next surface's ranges would be ignored.
    auto close = [&] {
        surface.grid = grids.value(k++, 0);
        computationalSurfaces.append(surface);
        surface = SFieldViewComputationalSurface();
        axis = 0;
    };
    // The table refers to this one surface throughout. It works for all surfaces because close
    // assigns new values to the same variable instead of creating another.
    SFieldViewSurfaceDisplay &d = surface.display;
    // Left empty on purpose of the table: Apply counts such a line as handled and does nothing
    // with it.
    const Action skip;
    const KeywordTable table{
        {kSurfaceEnd, skip},
        {"dataset:", skip},
        {"start_grid:", skip},
        {"end_grid:", skip},
        {"color_map_type:", skip},
        {"color_invert:", skip},
        {"contour_filled:", skip},
        {"color_log_scale:", skip},
        {"number_of_contours:", [&d](const QString &line) { d.contourCount = IntOf(line); }},
        {"legend_", skip},
        {"contour_", skip},
        {"spectrum_", skip},
        {"contours:", skip},
        {"use_local_scalar_minmax:", [&d](const QString &line) { d.useLocalScalarRange = FlagOf(line); }},
        {"vector_display_type:", [&d](const QString &line) { d.vectorDisplayType = IntOf(line); }},
        {"surface_type:", skip},
        {"vector_type:", skip},
        {"vector_head_type:", skip},
        {"vector_head_scaling:", skip},
        {"vector_skip_value:", skip},
        {"local_scalar_min_max:", skip},
        {"vector_u_min_max:", skip},
        {"vector_v_min_max:", skip},
        {"vector_w_min_max:", skip},
        {"min:",
         [&](const QString &line) {
             // Further min, max and curr lines after the third direction are ignored, which keeps
             // the index inside the three-element arrays.
             if (axis < 3)
                 surface.minimum[axis] = IndexOf(line);
         }},
        {"max:",
         [&](const QString &line) {
             if (axis < 3)
                 surface.maximum[axis] = IndexOf(line);
         }},
        {"inc:", skip},
        {"curr:",
         [&](const QString &line) {
             // The curr line ends a direction, so min and max must come before it. After i's curr
             // line, axis is 1 and the next min line is taken for j.
             if (axis < 3)
                 surface.current[axis] = IntOf(line);
             ++axis;
         }},
        {"direction_plane:", [&](const QString &line) { surface.directionPlane = IntOf(line); }},
        {"display_type:", [&d](const QString &line) { d.displayType = IntOf(line); }},
        {"color:", [&d](const QString &line) { d.colorIndex = IntOf(line); }},
        {"visibility:", [&d](const QString &line) { d.visible = FlagOf(line); }},
        {"line_thickness:", [&d](const QString &line) { d.lineThickness = RealOf(line); }},
        {"transparency:", [&d](const QString &line) { d.transparency = RealOf(line); }},
        {"thresh_switch:", [&d](const QString &line) { d.thresholdEnabled = FlagOf(line); }},
        {"scalar_funct:", [&d](const QString &line) { d.scalarFunction = NameOf(line); }},
        {"vector_funct:", [&d](const QString &line) { d.vectorFunction = NameOf(line); }},
        {"thresh_funct:", [&d](const QString &line) { d.thresholdFunction = NameOf(line); }},
        {"scalar_min_max:", [&d](const QString &line) { ReadRange(line, d.scalarMin, d.scalarMax); }},
        {"thresh_min_max:", [&d](const QString &line) { ReadRange(line, d.thresholdMin, d.thresholdMax); }},
        {"show_mesh:", [&d](const QString &line) { d.showMesh = FlagOf(line); }},
        {"vector_skip:", [&d](const QString &line) { d.vectorSkip = IntOf(line); }},
        {"vector_len_scale:", [&d](const QString &line) { d.vectorLengthScale = RealOf(line); }},
        {"vector_head_scale:", [&d](const QString &line) { d.vectorHeadScale = RealOf(line); }},
    };
    // Starts at the first surface line, so the header with the wall counts does not reach the
    // table.
    for (int n = start; n < lines.size(); ++n) {
        const QString &line = lines[n];
        if (line.isEmpty())
            continue;
        // The marker separates surfaces here, so it closes the one before it and opens the next.
        if (line.startsWith(kSurfaceEnd)) {
            close();
            continue;
        }
        Apply(table, line);
    }
    // The last surface has no separator after it and is closed here, so two markers from the start
    // line on give three surfaces.
    close();
    return true;
}

bool CFieldViewRestart::ReadRakes(const QString &path)
{
    QStringList lines;
    if (!ReadLines(path, lines))
        return false;
    rakes += ReadBlocks<SFieldViewRake>(lines, QStringLiteral("num_rakes:"), SFieldViewRake(), [](SFieldViewRake &r) {
        SFieldViewSurfaceDisplay &d = r.display;
        // Callers must have checked for four items: the grid number, 1-based, and three values.
        // These are grid indices or coordinates depending on xyz, and are kept as real numbers
        // because an index may lie between two nodes.
        auto seedOf = [](const QStringList &items, SFieldViewSeed &seed, bool xyz) {
            seed.grid = items[0].toInt(nullptr, 10);
            for (int a = 0; a < 3; ++a)
                seed.position[a] = items[a + 1].toDouble();
            seed.xyz = xyz;
        };
        return KeywordTable{
            {"num_seeds:", Action()},
            {"seed_ijk:",
             [&r, seedOf](const QString &line) {
                 // This line creates the seed. A "*" in place of the grid number, or a short line,
                 // adds none.
                 const QStringList items = ListOf(line);
                 if (items.size() < 4 || items[0] == QLatin1String("*"))
                     return;
                 SFieldViewSeed seed;
                 seedOf(items, seed, false);
                 r.seeds.append(seed);
             }},
            {"seed_xyz:",
             [&r, seedOf](const QString &line) {
                 // Overwrites the latest seed instead of adding one, so a point given both ways is
                 // stored once. "seed_ijk: 1 5 3 2" followed by "seed_xyz: 1 0.5 0.1 2.0" leaves
                 // one seed in grid 1 at (0.5, 0.1, 2.0), which ResolveSeedPositions then skips.
                 const QStringList items = ListOf(line);
                 if (items.size() < 4 || items[0] == QLatin1String("*") || r.seeds.isEmpty())
                     return;
                 seedOf(items, r.seeds.last(), true);
             }},
            {"integration_direction:", [&r](const QString &line) { r.integrationDirection = IntOf(line); }},
            {"color:", [&d](const QString &line) { d.colorIndex = IntOf(line); }},
            {"visibility:", [&d](const QString &line) { d.visible = FlagOf(line); }},
            {"line_thickness:", [&d](const QString &line) { d.lineThickness = RealOf(line); }},
            {"transparency:", [&d](const QString &line) { d.transparency = RealOf(line); }},
            {"scalar_fn:", [&d](const QString &line) { d.scalarFunction = NameOf(line); }},
            {"scalar_min_max:", [&d](const QString &line) { ReadRange(line, d.scalarMin, d.scalarMax); }},
            {"vector_fn:", [&d](const QString &line) { d.vectorFunction = NameOf(line); }},
            {"number_of_contours:", [&d](const QString &line) { d.contourCount = IntOf(line); }},
        };
    });
    return true;
}

// Replaces the first grid file only and keeps any others. ResolveSeedPositions reads that first
// entry, so a new path has to be set before it runs.
void CFieldViewRestart::SetGridFile(const QString &path)
{
    if (gridFiles.isEmpty())
        gridFiles.append(path);
    else
        gridFiles[0] = path;
}

namespace
{

// The node coordinates of one block, z = 0 for a two-dimensional file.
struct SBlockNodes {
    // Node counts along i, j and k. Each array in xyz holds their product, with i running fastest,
    // then j, then k.
    IVector3D dims{0, 0, 0};
    std::vector<double> xyz[3];
};

// Reads the block from a binary PLOT3D grid in the file's byte order;
// false when the file is not one or does not hold the block.
bool ReadBlockNodes(const QString &path, const std::vector<IVector3D> &dims, size_t block, SBlockNodes &nodes)
{
    const quint32 code = DetectGridFileType(path, true, true);
    if (!IsBinaryPlot3DFormat(code))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The format found for this particular file, byte order included, is preferred; the default
    // for the code is used when the cache has none.
    const SPlot3DFormat format = CGridFileCaches::Instance().Formats().Find(path).value_or(MakeDefaultGridFormat(code));
    const SPlot3DLayout layout = GridCodeLayout(code);
    // A block's position depends on the sizes of the blocks before it, so headers are built for
    // all of them. Grid files have no variable count, hence the 0.
    std::vector<SPlot3DBlockHeader> headers;
    for (const IVector3D &d : dims)
        headers.push_back(SPlot3DBlockHeader{d, 0});
    const SPlot3DBlockPosition position = LocatePlot3DBlock(format, layout, headers, block);
    // The check below needs the point count before any read: 1000 points of a 3-D double file take
    // 3 * 1000 * 8 = 24000 bytes from the data offset.
    const qint64 count = position.points;
    const int size = layout.RealSize();
    // The block must lie in the file before anything is allocated for it.
    if (count <= 0 || position.dataOffset + layout.Dimensions() * count * qint64(size) > file.size())
        return false;
    nodes.dims = dims[block];
    for (int axis = 0; axis < 3; ++axis) {
        // Filled with zeros first, so the z array of a 2-D file is complete although nothing is
        // read into it.
        nodes.xyz[axis].assign(size_t(count), 0.0);
        if (axis >= layout.Dimensions())
            continue;
        // The coordinates are stored as whole arrays, one after the other: with 1000 points of 4
        // bytes, y starts 4000 and z 8000 bytes after x.
        const qint64 offset = position.dataOffset + axis * count * size;
        bool read = false;
        if (size == 8) {
            read = ReadPlot3DValues(file, offset, count, 8, format.swapBytes, nodes.xyz[axis].data()) == Plot3DReadOk;
        } else {
            // Single-precision values are read into a buffer of their own type and then widened,
            // so the interpolation deals with doubles alone.
            std::vector<float> values(static_cast<size_t>(count));
            read = ReadPlot3DValues(file, offset, count, 4, format.swapBytes, values.data()) == Plot3DReadOk;
            std::copy(values.begin(), values.end(), nodes.xyz[axis].begin());
        }
        if (!read)
            return false;
    }
    return true;
}

// The lower node (0-based), the weight toward the next one.
void CellOf(double u, qint64 n, qint64 &lower, double &weight)
{
    // Index u is 1-based and is clamped to the block; NaN counts as the first node. With n = 5, u
    // = 2.25 gives q = 1.25, so lower 1 and weight 0.25.
    double q = std::isnan(u) ? 0.0 : qBound(0.0, u - 1.0, double(n - 1));
    // The lower node stops at n - 2 so that a next one exists: with n = 5, u = 5 gives lower 3 and
    // weight 1, not lower 4. A direction with a single node gives lower 0 and weight 0.
    lower = qMin(qint64(q), qMax<qint64>(n - 2, 0));
    weight = n > 1 ? q - double(lower) : 0.0;
}

} // namespace

// Replaces the grid indices of the seeds by coordinates, interpolated in the cell around them.
// Seeds whose grid is missing, out of range or unreadable keep their indices and their xyz flag
// stays false, so BuildDisplayJson leaves them out.
void CFieldViewRestart::ResolveSeedPositions()
{
    const QString path = gridFiles.value(0);
    if (path.isEmpty() || !QFileInfo::exists(path))
        return;
    const std::vector<IVector3D> dims = ReadGridDimensions(path);
    if (dims.empty())
        return;
    // Keeps each block read, as many seeds usually share one; unreadable remembers the failures so
    // that a bad block is not tried again for every seed.
    QMap<qint32, SBlockNodes> blocks;
    QSet<qint32> unreadable;
    for (SFieldViewRake &rake : rakes) {
        for (SFieldViewSeed &seed : rake.seeds) {
            // Seeds number the grids from 1, dims from 0.
            const qint32 b = seed.grid - 1;
            if (seed.xyz || b < 0 || b >= qint32(dims.size()) || unreadable.contains(b))
                continue;
            if (!blocks.contains(b)) {
                SBlockNodes nodes;
                if (!ReadBlockNodes(path, dims, size_t(b), nodes)) {
                    unreadable.insert(b);
                    continue;
                }
                blocks.insert(b, nodes);
            }
            const SBlockNodes &nodes = blocks[b];
            // The sizes are at least 1 here, because ReadBlockNodes rejects a block without
            // points.
            const qint64 n[3] = {nodes.dims.i, nodes.dims.j, nodes.dims.k};
            qint64 lower[3];
            double w[3];
            // Cells and weights for all three directions must be worked out before the loop below,
            // which overwrites seed.position one axis at a time.
            for (int a = 0; a < 3; ++a)
                CellOf(seed.position[a], n[a], lower[a], w[a]);
            auto at = [&](int axis, qint64 i, qint64 j, qint64 k) {
                // With 4 x 3 x 2 nodes, node (1, 2, 1) is at 1 + 4 * (2 + 3 * 1) = 21.
                return nodes.xyz[axis][size_t(i + n[0] * (j + n[1] * k))];
            };
            // Trilinear interpolation: the eight corner values are blended along i into rows, the
            // rows along j into layers, and the layers along k into the result.
            for (int axis = 0; axis < 3; ++axis) {
                double layer[2];
                for (int dk = 0; dk < 2; ++dk) {
                    // In a direction with one node the upper neighbour would lie outside the
                    // block, so it is clamped to the same node; its weight is 0 anyway.
                    const qint64 k = qMin(lower[2] + dk, n[2] - 1);
                    double row[2];
                    for (int dj = 0; dj < 2; ++dj) {
                        const qint64 j = qMin(lower[1] + dj, n[1] - 1);
                        const qint64 i1 = qMin(lower[0] + 1, n[0] - 1);
                        row[dj] = (1.0 - w[0]) * at(axis, lower[0], j, k) + w[0] * at(axis, i1, j, k);
                    }
                    layer[dk] = (1.0 - w[1]) * row[0] + w[1] * row[1];
                }
                seed.position[axis] = (1.0 - w[2]) * layer[0] + w[2] * layer[1];
            }
            // Marks the position as coordinates, so a second call does not take it for indices
            // again.
            seed.xyz = true;
        }
    }
}

// An index without a palette entry gives light grey.
QColor CFieldViewRestart::GetColor(qint32 index) const
{
    return colors.value(index, QColor(204, 204, 204, 255));
}

// Scales the components to 0..1, so 204 becomes 0.8. The fourth value is fixed at 1 because
// transparency travels separately as alphaValue.
QJsonArray CFieldViewRestart::ColorToJson(const QColor &color)
{
    return Numbers({color.red() / 255.0, color.green() / 255.0, color.blue() / 255.0, 1.0});
}

// Codes 4, 5 and 6 are x, y and z. Any other code shares the y normal with 5, and BuildDisplayJson
// gives it the value 0, which makes it the plane y = 0.
QJsonArray CFieldViewRestart::PlaneNormalForAxis(qint32 activeAxis)
{
    switch (activeAxis) {
    case 4:
        return Numbers({1, 0, 0});
    case 6:
        return Numbers({0, 0, 1});
    default:
        return Numbers({0, 1, 0});
    }
}

QJsonObject CFieldViewRestart::BuildDrawableJson(const SFieldViewSurfaceDisplay &display) const
{
    // These defaults describe a shaded surface and hold for every display type without a case
    // below.
    int type = 2;
    bool shaded = true;
    bool contours = false;
    bool nodes = false;
    // The mesh flag adds the wireframe to whatever the type draws; type 4 turns it on regardless.
    bool wireframe = display.showMesh;
    switch (display.displayType) {
    case 4:
        type = 1, shaded = false, wireframe = true;
        break;
    case 5:
        type = 4, shaded = false, contours = true;
        break;
    case 6:
        type = 0, shaded = false;
        break;
    case 7:
        type = 5, shaded = false, nodes = true;
        break;
    case 8:
        // Unlike type 7, this keeps the shading and draws the nodes on top of it.
        nodes = true;
        break;
    default:
        break;
    }
    // The surface's own count comes first, then the one from the colour file, then 16. A count of
    // 0 or less is taken as not set.
    const int contourLevels = display.contourCount >= 1 ? display.contourCount : contourCount >= 1 ? contourCount : 16;
    const QJsonArray color = ColorToJson(GetColor(display.colorIndex));
    // An empty scalar function means the surface is drawn in its plain colour. Transparency is
    // turned into opacity, so 0.3 becomes 0.7, and the colour map name is shared by all surfaces
    // because it comes from the colour file.
    return QJsonObject{
        {"visible", display.visible},
        {"forceInvisible", false},
        {"nodeVisible", false},
        {"displayOnNodes", true},
        {"drawWireframe", wireframe},
        {"displayType", type},
        {"drawShaded", shaded},
        {"drawContours", contours},
        {"drawNodes", nodes},
        {"drawOutlines", false},
        {"showHoles", false},
        {"contourCount", contourLevels},
        {"geometricColor", display.scalarFunction.isEmpty()},
        {"thresholdEnable", display.thresholdEnabled},
        {"thresholdRange", Numbers({display.thresholdMin, display.thresholdMax})},
        {"shadeColor", color},
        {"lineThickness", display.lineThickness},
        {"wireframeColor", color},
        {"alphaValue", 1.0 - display.transparency},
        {"vectorPlane", display.vectorDisplayType},
        {"vectorSkip", display.vectorSkip},
        {"vectorHeadScale", display.vectorHeadScale},
        {"vectorBodyScale", display.vectorLengthScale},
        {"colormapName", FieldViewColormapName(colorMapType)},
        {"colormapRange", Numbers({display.scalarMin, display.scalarMax})},
        {"colormapBindToLocal", display.useLocalScalarRange},
        {"scalarVariable", FieldViewFunctionToVariable(display.scalarFunction)},
        {"vectorVariable", FieldViewFunctionToVariable(display.vectorFunction)},
        {"thresholdVariable", FieldViewFunctionToVariable(display.thresholdFunction)},
        {"timeCode", -1.0},
    };
}

QJsonObject CFieldViewRestart::BuildDisplayJson(double version, const QStringList &blockNames) const
{
    // Mirroring needs both mode 2 and an axis from 0 to 2; otherwise the three flags stay false.
    // The result is not part of the display object but is handed to the user settings at the end.
    const bool mirrored = duplicationMode == 2;
    const QJsonObject mirror{{"mirrorX", mirrored && mirrorAxis == 0},
                             {"mirrorY", mirrored && mirrorAxis == 1},
                             {"mirrorZ", mirrored && mirrorAxis == 2},
                             {"offsetX", 0.0},
                             {"offsetY", 0.0},
                             {"offsetZ", 0.0}};

    QJsonArray planes;
    for (const SFieldViewCoordinateSurface &surface : coordinateSurfaces) {
        // The surface stores a position for x, y and z; the active axis selects the one that
        // counts.
        const double value = surface.activeAxis == 4   ? surface.x
                             : surface.activeAxis == 5 ? surface.y
                             : surface.activeAxis == 6 ? surface.z
                                                       : 0.0;
        planes.append(
            QJsonObject{{"selectable", QJsonObject{{"planeNormal", PlaneNormalForAxis(surface.activeAxis)},
                                                   {"planeValue", value},
                                                   {"drawables", QJsonArray{BuildDrawableJson(surface.display)}},
                                                   {"subjects", QJsonArray()}}}});
    }

    // Collects the surfaces by 0-based grid, since the output lists them under their block. The
    // map is sorted by key, so the blocks come out in grid order.
    QMap<qint32, QJsonArray> faces;
    for (const SFieldViewComputationalSurface &surface : computationalSurfaces) {
        // Without a direction from 1 to 3 there is no constant index to draw, so the surface is
        // left out.
        if (surface.directionPlane < 1 || surface.directionPlane > 3)
            continue;
        QJsonArray minimum;
        QJsonArray maximum;
        QJsonArray current;
        for (int a = 0; a < 3; ++a) {
            // The whole range, stored as -1, becomes 1 to 9999 because the block's size is not
            // known here. A range of "*" to 20 is written as 1 to 20.
            minimum.append(surface.minimum[a] == -1 ? 1 : surface.minimum[a]);
            maximum.append(surface.maximum[a] == -1 ? 9999 : surface.maximum[a]);
            current.append(surface.current[a]);
        }
        // The direction is written 0-based, whereas the index values keep the numbering of the
        // file.
        faces[qMax(0, surface.grid)].append(QJsonObject{{"constantDirection", surface.directionPlane - 1},
                                                        {"constantValue", current},
                                                        {"ijkMin", minimum},
                                                        {"ijkMax", maximum},
                                                        {"drawables", QJsonArray{BuildDrawableJson(surface.display)}}});
    }
    QJsonArray blocks;
    // Grids without surfaces get no entry. If the caller gave too few names, a 1-based one is made
    // up, so key 2 becomes "Grid3".
    for (auto at = faces.constBegin(); at != faces.constEnd(); ++at) {
        const QString name =
            at.key() < blockNames.size() ? blockNames[at.key()] : QStringLiteral("Grid%1").arg(at.key() + 1);
        blocks.append(QJsonObject{{"blockName", name}, {"disp", QJsonObject{{"surfaces", at.value()}}}});
    }

    QJsonArray streamlines;
    for (const SFieldViewRake &rake : rakes) {
        QJsonArray points;
        for (const SFieldViewSeed &seed : rake.seeds) {
            // Positions that are still grid indices must not be written as coordinates, so
            // unresolved seeds are passed over.
            if (seed.xyz)
                points.append(Numbers({seed.position[0], seed.position[1], seed.position[2]}));
        }
        // A rake left without points has nothing to start a streamline from.
        if (points.isEmpty())
            continue;
        QJsonObject line = BuildDrawableJson(rake.display);
        // insert replaces the values set by BuildDrawableJson: streamlines are drawn as lines
        // whatever the rake's display type.
        line.insert("drawWireframe", true);
        line.insert("drawShaded", false);
        // Copied after the changes above, so the seeds share the line's settings and differ only
        // in what follows.
        QJsonObject seeds = line;
        seeds.insert("drawNodes", true);
        seeds.insert("nodeVisible", true);
        seeds.insert("geometricColor", true);
        seeds.insert("xyzList", points);
        streamlines.append(QJsonObject{{"streamlineDrawable", line}, {"seedDrawable", seeds}, {"showSeeds", false}});
    }

    const QJsonObject display{{"coordinateSurfaces", planes},
                              {"meshBlocks", blocks},
                              {"streamlines", streamlines},
                              {"isoSurfaces", QJsonArray()},
                              {"extremePoints", QJsonArray()}};

    // An unreadable zoom or scale (0) counts as 1; a zero axis does not turn.
    const double viewZoom = zoom == 0.0 ? 1.0 : zoom;
    const double viewScale = scale == 0.0 ? 1.0 : scale;
    // Stays the identity when no rotation is given.
    QMatrix4x4 matrix;
    const bool axisGiven = rotationAxis[0] != 0.0 || rotationAxis[1] != 0.0 || rotationAxis[2] != 0.0;
    // The stored angle is in radians while QMatrix4x4::rotate expects degrees: 1.5708 becomes
    // about 90.
    if (rotationAngle != 0.0 && axisGiven)
        matrix.rotate(float(rotationAngle * 180.0 / kPi), float(rotationAxis[0]), float(rotationAxis[1]),
                      float(rotationAxis[2]));
    QJsonArray elements;
    // Written row by row; the matrix's own memory runs column by column, so copying its data
    // directly would transpose it.
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            elements.append(double(matrix(row, column)));
    // The visible height grows with the scale and shrinks with the zoom: scale 3 and zoom 2 give 2
    // * 3 / 2 = 3, and a width of 4.8. The centre uses the same scale but not the zoom, and takes
    // only the x and y of the translation.
    const double height = 2.0 * viewScale / viewZoom;
    const QJsonObject camera{{"viewMatrix", elements},
                             {"viewSize", Numbers({height * 1.6, height})},
                             {"viewCenter", Numbers({viewScale * translation[0], viewScale * translation[1]})}};

    // The user settings are built from the finished display object, so the sections above have to
    // be complete by now.
    return QJsonObject{
        {"version", version},
        {"viewer", QJsonObject{{"camera", camera}, {"rotationPoint", Numbers({0.0, 0.0, 0.0})}}},
        {"viewportDisp", display},
        {"userCustomSettings", BuildDisplayUserCustomSettings(display, mirror, QJsonObject())},
        {"userCustomSettings_comment",
         "Edit userCustomSettings above to customize display. Do not modify data below manually."},
    };
}
