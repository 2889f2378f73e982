/*
 * Walks the node tree with an explicit stack instead of recursion, so the depth of a file does not
 * use up the call stack. `path` holds the nodes being worked on, `onPath` their ids and `walked`
 * every id entered so far. Damage is recorded by the tree and looked at before each step, which
 * ends the loop.
 */
#include "io/cgns/file/CgnsNodeWalk.h"

#include "io/cgns/file/CCgnsNodeTree.h"

#include <unordered_set>
#include <vector>

namespace {

SCgnsWalkResult Refused(const QString &reason)
{
    return {ECgnsWalkVerdict::Refused, reason};
}

// A node on the walk's path and how far its children were taken.
struct SStep
{
    double id = 0;
    QByteArray name;
    // Points into the tree's own list, so the node may be forgotten only once its step is
    // finished.
    const std::vector<CCgnsNodeTree::SNode> *children = nullptr;
    size_t next = 0;
};

} // namespace

SCgnsWalkResult WalkCgnsFileNodes(const QByteArray &name, qint64 size, qint64 maxNodes)
{
    CCgnsNodeTree tree;
    tree.SetFileSize(size);
    if (!tree.Open(name))
        return {ECgnsWalkVerdict::Unopened, QString()};
    std::unordered_set<double> walked;
    std::unordered_set<double> onPath;
    std::vector<SStep> path;
    // Enters a node: reads its type and dimensions and lists its children.
    auto enter = [&](double id, const QByteArray &nodeName) {
        walked.insert(id);
        onPath.insert(id);
        std::vector<qint64> dims;
        tree.DataType(id);
        tree.Dimensions(id, dims);
        path.push_back({id, nodeName, &tree.Children(id), 0});
    };
    enter(tree.Root(), QByteArrayLiteral("/"));
    while (!path.empty() && tree.Damage().isEmpty()) {
        // Entering a child can move the vector's elements, so this reference is not used after
        // `enter`.
        SStep &step = path.back();
        if (step.next == step.children->size()) {
            // Only the ids walked stay: the walk needs no more of the nodes.
            onPath.erase(step.id);
            tree.Forget(step.id);
            path.pop_back();
            continue;
        }
        const CCgnsNodeTree::SNode &child = (*step.children)[step.next++];
        // Tested before `walked`, which holds the ancestors too and would skip a cycle silently.
        // With / > A > B, B listing A is refused, while / listing B again later is just skipped.
        if (onPath.count(child.id) != 0)
            return Refused(QStringLiteral("node '%1' is damaged: its nodes form a cycle (its child '%2' is the "
                                          "node itself or one above it)")
                               .arg(QString::fromLatin1(step.name), QString::fromLatin1(child.name)));
        if (walked.count(child.id) != 0)
            continue;
        // The root counts: with a limit of 3, the third distinct node below it is refused.
        if (qint64(walked.size()) >= maxNodes)
            return Refused(QStringLiteral("the file has more than %1 nodes").arg(maxNodes));
        enter(child.id, child.name);
    }
    if (!tree.Damage().isEmpty())
        return Refused(tree.Damage());
    return {};
}
