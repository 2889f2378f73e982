/*
 * Turns stored numbers into labels, icons and groups by indexing fixed tables. Each list is a
 * function-local static, built on the first call and returned by reference, so callers share one
 * copy that lasts until the program's static objects are destroyed. The list functions leave
 * bounds checks to the caller, while the icon and group lookups take any number and have a
 * fallback. Tables indexed by the same number must keep the same order and length.
 */
#include "foundation/NameLists.h"

namespace {

QIcon IconAt(const QStringList &paths, qint64 index)
{
    // Checked as 64-bit before the narrowing to int; 4294967296 would otherwise turn into 0 and
    // pick the first icon.
    if (index < 0 || index >= paths.size())
        return QIcon();
    return QIcon(paths.at(int(index)));
}

} // namespace

const QStringList &PhantomShapeNames()
{
    static const QStringList names = {"Region", "Ellipse", "Ellipsoid", "Cylinder", "Fan"};
    return names;
}

const QStringList &StructuredFaceNames()
{
    static const QStringList names = {"Imin", "Imax", "Jmin", "Jmax", "Kmin", "Kmax"};
    return names;
}

const QStringList &AnalyzeViewNames()
{
    static const QStringList names = {"Table", "Plot", ""};
    return names;
}

const QStringList &AnalyzeItemTypeNames()
{
    // Positions 3 and 5 carry the same label but differ in AnalyzeItemTypeGroup (0 and 1), so a
    // type can't be recovered from its label: indexOf gives 3 for both.
    static const QStringList names = {
        "Custom Table",
        "Flux Integration",
        "Force / Moment Integration",
        "Force / Moment Distribution",
        "Custom 2D",
        "Force / Moment Distribution",
        "Time History",
        "Work Table",
    };
    return names;
}

const QStringList &DataFilterTypeNames()
{
    // Positions matter even where a label says little: without the entry at 7, "Time History"
    // would slide from 8 to 7.
    static const QStringList names = {
        "Computational Line",
        "Intersecting Plane",
        "Intersecting Line",
        "Flux Calculator",
        "Force / Moment Distribution",
        "Force / Moment Integration",
        "Tabular Data",
        "",
        "Time History",
    };
    return names;
}

const QStringList &ColormapNames()
{
    static const QStringList names = {
        "NASA1", "NASA2", "HSV",   "JET",   "HOT",    "RAINBOW", "BTY",     "BTC",    "ZEBRA",
        "RED",   "GREEN", "BLUE",  "GRAY",  "Magma",  "Inferno", "Plasma",  "Viridis", "RGB LINEAR",
    };
    return names;
}

const QStringList &ChartThemeNames()
{
    static const QStringList names = {
        "Light", "Cerulean blue", "Dark", "Sand brown", "Natural color", "High contrast", "Icy blue", "Qt",
    };
    return names;
}

const QStringList &StyleSheetList()
{
    static const QStringList paths = {"", ":/qss/dark.qss", ":/qss/combinear.qss", ":/qss/medize.qss"};
    return paths;
}

const QStringList &InputActionNames()
{
    static const QStringList names = {
        "Toggle Hover",      "Zoom In",           "Zoom Out",
        "Panning",           "Rotate",            "Change Axis",
        "Select On Box",     "Select In Box",     "Zoom Box (1)",
        "Zoom Box (2)",      "Select",            "Popup Menu",
        "Zoom To Fit",       "Zoom To Selection", "Reset View",
        "Point Information", "Rotate Around Screen", "Rotate Screen X",
        "Rotate Screen Y",   "Rotate Screen Z",   "Panning Left",
        "Panning Right",     "Panning Up",        "Panning Down",
        "Rotate Left",       "Rotate Right",      "Rotate Up",
        "Rotate Down",       "Measure Distance",  "Focus Rotation",
    };
    return names;
}

const QVector<int> &ChartThemeByIndex()
{
    // Positions 1 and 2 both give theme 2, so a theme number does not lead back to a single
    // position.
    static const QVector<int> themes = {0, 2, 2, 0};
    return themes;
}

QIcon AnalyzeViewKindIcon(qint64 kind)
{
    static const QStringList paths = {":/Icons/table.png", ":/Icons/scatter.png"};
    return IconAt(paths, kind);
}

int AnalyzeItemTypeGroup(qint64 type)
{
    // Parallel to AnalyzeItemTypeNames: type 4, "Custom 2D", gives 1, and type 7, "Work Table",
    // gives 0. A new type needs an entry here, in the names and in the icons.
    static const int groups[] = {0, 0, 0, 0, 1, 1, 1, 0};
    // A negative type wraps to a huge unsigned number, so the one comparison below rejects both
    // ends of the range.
    const quint64 index = quint64(type);
    if (index >= sizeof(groups) / sizeof(groups[0]))
        return 2;
    return groups[index];
}

QIcon AnalyzeItemTypeIcon(qint64 type)
{
    // In the order of AnalyzeItemTypeNames; types 2, 3 and 5 share one icon.
    static const QStringList paths = {
        ":/Icons/customtable.png", ":/Icons/flux.png",    ":/Icons/integral.png", ":/Icons/integral.png",
        ":/Icons/scatter.png",     ":/Icons/integral.png", ":/Icons/plotter.png", ":/Icons/worktable.png",
    };
    return IconAt(paths, type);
}

QIcon DataLocationIcon(qint64 location)
{
    static const QStringList paths = {":/Icons/const.png", ":/Icons/nodes.png", ":/Icons/cellcenter.png"};
    return IconAt(paths, location);
}
