/*
 * Checks packs by walking their trees depth first, one walk comparing two packs and the other
 * following parent pointers. Both walks return an empty string on success or a text about the
 * first problem met, which ends the walk. ResultOf turns that string into a GoogleTest result.
 * Paths start empty at the root and gain "/" and a name per level.
 */
#include "support/PackAssertions.h"

namespace {

// Order counts: the same entries stored in another order make the tables differ.
template <typename T>
bool SameTable(const QStringList &expectedNames, const QVector<T> &expectedValues,
               const QStringList &actualNames, const QVector<T> &actualValues)
{
    return expectedNames == actualNames && expectedValues == actualValues;
}

QString FirstDifference(const CDataPack &e, const CDataPack &a, const QString &where)
{
    struct Check {
        const char *table;
        bool same;
    };
    // Every table of this level is compared up front; the first unequal one in this order is the
    // one reported.
    const Check checks[] = {
        {"String", e.StringNames == a.StringNames && e.StringValues == a.StringValues},
        {"Double", SameTable(e.DoubleNames, e.DoubleValues, a.DoubleNames, a.DoubleValues)},
        {"Int", SameTable(e.IntNames, e.IntValues, a.IntNames, a.IntValues)},
        {"Bool", SameTable(e.BoolNames, e.BoolValues, a.BoolNames, a.BoolValues)},
        {"Point", SameTable(e.PointNames, e.PointValues, a.PointNames, a.PointValues)},
        {"PointF", SameTable(e.PointFNames, e.PointFValues, a.PointFNames, a.PointFValues)},
        {"Color", SameTable(e.ColorNames, e.ColorValues, a.ColorNames, a.ColorValues)},
        {"Font", SameTable(e.FontNames, e.FontValues, a.FontNames, a.FontValues)},
        {"IntList", SameTable(e.IntListNames, e.IntListValues, a.IntListNames, a.IntListValues)},
        {"IVector3D",
         SameTable(e.IVector3DNames, e.IVector3DValues, a.IVector3DNames, a.IVector3DValues)},
        {"DVector3D",
         SameTable(e.DVector3DNames, e.DVector3DValues, a.DVector3DNames, a.DVector3DValues)},
        {"StringList", SameTable(e.StringListNames, e.StringListValues, a.StringListNames,
                                 a.StringListValues)},
        {"Matrix", SameTable(e.MatrixNames, e.MatrixValues, a.MatrixNames, a.MatrixValues)},
        {"Transform",
         SameTable(e.TransformNames, e.TransformValues, a.TransformNames, a.TransformValues)},
        {"Child names", e.ChildNames == a.ChildNames && e.Children.size() == a.Children.size()},
    };
    // A pack's own tables come before its children, so a difference near the root is reported
    // rather than one further down the same branch.
    for (const Check &check : checks)
        if (!check.same)
            return QStringLiteral("%1 table differs at '%2'").arg(check.table, where);
    // The "Child names" check has already established equal child counts, so indexing a.Children
    // by e's size stays in range.
    for (int i = 0; i < e.Children.size(); ++i) {
        // An Int table that differs in child "b" of child "a" gives "Int table differs at '/a/b'".
        const QString difference =
            FirstDifference(e.Children.at(i), a.Children.at(i), where + "/" + e.ChildNames.at(i));
        if (!difference.isEmpty())
            return difference;
    }
    return QString();
}

QString FirstStrayParent(const CDataPack &pack, const QString &where)
{
    for (int i = 0; i < pack.Children.size(); ++i) {
        const CDataPack &child = pack.Children.at(i);
        // value() yields an empty name where names are fewer than children, so the path can still
        // be built.
        const QString path = where + "/" + pack.ChildNames.value(i);
        // Compares addresses, not contents: a child pointing at an equal copy of its container
        // still fails.
        if (child.GetParent() != &pack)
            return QStringLiteral("child '%1' names another parent").arg(path);
        const QString deeper = FirstStrayParent(child, path);
        if (!deeper.isEmpty())
            return deeper;
    }
    return QString();
}

::testing::AssertionResult ResultOf(const QString &failure)
{
    // An empty string is the only sign of success, so a failure text must never be empty.
    if (failure.isEmpty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << failure.toStdString();
}

} // namespace

::testing::AssertionResult SamePackContents(const CDataPack &expected, const CDataPack &actual)
{
    return ResultOf(FirstDifference(expected, actual, QString()));
}

::testing::AssertionResult ParentsConsistent(const CDataPack &pack)
{
    return ResultOf(FirstStrayParent(pack, QString()));
}
