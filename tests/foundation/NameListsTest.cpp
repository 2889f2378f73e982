/*
 * Pins down lookups that turn stored numbers into names, view groups and icons, so that reordering
 * a list or renumbering a type shows up as a failure. Names are checked by list size and position.
 * Icons are checked by drawing them and comparing pixels with the embedded picture expected, which
 * proves something because a further test shows that those pictures differ from one another.
 */
#include "foundation/NameLists.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>

#include <functional>

namespace {

// One expected name at one position, together with the length of the whole list, so that an entry
// added or removed after that position is noticed too.
struct ListCase {
    const char *list;
    const QStringList &names;
    int size;
    int index;
    const char *name;
};

TEST(NameLists, StoredNumbersIndexFixedNames)
{
    // A name does not always lead back to one number: item types 3 and 5 share theirs. Empty names
    // are real entries that hold a position, such as the last of the three analysis views.
    const ListCase cases[] = {
        {"phantom shapes", PhantomShapeNames(), 5, 4, "Fan"},
        {"phantom shapes", PhantomShapeNames(), 5, 0, "Region"},
        {"structured faces", StructuredFaceNames(), 6, 3, "Jmax"},
        {"analysis views", AnalyzeViewNames(), 3, 2, ""},
        {"analysis item types", AnalyzeItemTypeNames(), 8, 3, "Force / Moment Distribution"},
        {"analysis item types", AnalyzeItemTypeNames(), 8, 5, "Force / Moment Distribution"},
        {"analysis item types", AnalyzeItemTypeNames(), 8, 7, "Work Table"},
        {"data filter types", DataFilterTypeNames(), 9, 7, ""},
        {"data filter types", DataFilterTypeNames(), 9, 8, "Time History"},
        {"colormaps", ColormapNames(), 18, 13, "Magma"},
        {"colormaps", ColormapNames(), 18, 17, "RGB LINEAR"},
        {"chart themes", ChartThemeNames(), 8, 7, "Qt"},
        {"style sheets", StyleSheetList(), 4, 0, ""},
        {"style sheets", StyleSheetList(), 4, 2, ":/qss/combinear.qss"},
        {"input actions", InputActionNames(), 30, 9, "Zoom Box (2)"},
        {"input actions", InputActionNames(), 30, 16, "Rotate Around Screen"},
        {"input actions", InputActionNames(), 30, 29, "Focus Rotation"},
    };
    for (const ListCase &c : cases) {
        // An assertion rather than an expectation, because at() below must not be reached with an
        // index outside a list that has become shorter.
        ASSERT_EQ(c.names.size(), c.size) << c.list;
        EXPECT_EQ(c.names.at(c.index), QString(c.name)) << c.list << " at " << c.index;
    }
    // Different positions may give the same theme number: 0 and 3 both give 0, 1 and 2 both give
    // 2.
    EXPECT_EQ(ChartThemeByIndex(), (QVector<int>{0, 2, 2, 0}));
}

TEST(NameLists, ItemTypesGroupIntoViewKinds)
{
    // The groups are not plain ranges: 0 to 3 and also 7 give group 0, 4 to 6 give group 1.
    // Numbers outside 0 to 7, negative ones included, fall into group 2.
    const struct {
        qint64 type;
        int group;
    } cases[] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 1}, {5, 1}, {6, 1}, {7, 0}, {8, 2}, {99, 2}, {-1, 2}};
    for (const auto &c : cases)
        EXPECT_EQ(AnalyzeItemTypeGroup(c.type), c.group) << "type " << c.type;
    // Type 99 gives group 2, which is still a valid index into the three view names and finds the
    // empty one there.
    EXPECT_EQ(AnalyzeViewNames().at(AnalyzeItemTypeGroup(99)), QString());
}

// Draws an icon at a fixed size and in one pixel format, so that two icons can be compared with
// ==, which for QImage compares the contents. QIcon itself has no such comparison.
QImage Picture(const QIcon &icon)
{
    return icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
}

struct IconCase {
    const char *lookup;
    // Holds the three lookup functions under one signature, so that a single table and loop can
    // cover them.
    std::function<QIcon(qint64)> icon;
    qint64 number;
    const char *path; // empty: no icon
};

TEST(NameLists, NumbersMapToEmbeddedIcons)
{
    const IconCase cases[] = {
        {"view kind", AnalyzeViewKindIcon, 0, ":/Icons/table.png"},
        {"view kind", AnalyzeViewKindIcon, 1, ":/Icons/scatter.png"},
        {"view kind", AnalyzeViewKindIcon, 2, ""},
        {"view kind", AnalyzeViewKindIcon, -1, ""},
        {"item type", AnalyzeItemTypeIcon, 0, ":/Icons/customtable.png"},
        {"item type", AnalyzeItemTypeIcon, 1, ":/Icons/flux.png"},
        {"item type", AnalyzeItemTypeIcon, 2, ":/Icons/integral.png"},
        {"item type", AnalyzeItemTypeIcon, 3, ":/Icons/integral.png"},
        {"item type", AnalyzeItemTypeIcon, 4, ":/Icons/scatter.png"},
        {"item type", AnalyzeItemTypeIcon, 5, ":/Icons/integral.png"},
        {"item type", AnalyzeItemTypeIcon, 6, ":/Icons/plotter.png"},
        {"item type", AnalyzeItemTypeIcon, 7, ":/Icons/worktable.png"},
        {"item type", AnalyzeItemTypeIcon, 8, ""},
        {"item type", AnalyzeItemTypeIcon, -1, ""},
        {"data location", DataLocationIcon, 0, ":/Icons/const.png"},
        {"data location", DataLocationIcon, 1, ":/Icons/nodes.png"},
        {"data location", DataLocationIcon, 2, ":/Icons/cellcenter.png"},
        {"data location", DataLocationIcon, 3, ""},
    };
    for (const IconCase &c : cases) {
        const QIcon icon = c.icon(c.number);
        const QString path = c.path;
        if (path.isEmpty()) {
            EXPECT_TRUE(icon.isNull()) << c.lookup << " " << c.number;
            continue;
        }
        // Without the file, both sides of the comparison below could be empty images and count as
        // equal.
        ASSERT_TRUE(QFile::exists(path)) << path.toStdString();
        ASSERT_FALSE(icon.isNull()) << c.lookup << " " << c.number;
        EXPECT_EQ(Picture(icon), Picture(QIcon(path))) << c.lookup << " " << c.number;
    }
}

// Compares each pair of the ten pictures once, 45 pairs in all. If two looked the same, the test
// above could not tell a wrong icon from the right one.
TEST(NameLists, EmbeddedIconsAreDistinct)
{
    const QStringList paths = {
        ":/Icons/table.png", ":/Icons/scatter.png", ":/Icons/customtable.png", ":/Icons/flux.png",
        ":/Icons/integral.png", ":/Icons/plotter.png", ":/Icons/worktable.png", ":/Icons/const.png",
        ":/Icons/nodes.png", ":/Icons/cellcenter.png",
    };
    for (int i = 0; i < paths.size(); ++i)
        for (int j = i + 1; j < paths.size(); ++j)
            EXPECT_NE(Picture(QIcon(paths[i])), Picture(QIcon(paths[j])))
                << paths[i].toStdString() << " " << paths[j].toStdString();
}

} // namespace
