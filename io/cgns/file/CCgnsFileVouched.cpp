// The field reads of CCgnsFile for a flow solution that a kept listing
// vouches for: the one child asked for is opened by name.
#include "io/cgns/file/CCgnsFile.h"

void CCgnsFile::ListedSolutionNodes(int base, int zone, int solution, SSolutionNodes &nodes) const
{
    nodes = SSolutionNodes();
    SNode node;
    SNode rindNode;
    if (!SolutionNode(base, zone, solution, node))
        return;
    nodes.listed = true;
    nodes.rind = m_tree->ChildOfLabel(node.id, "Rind_t", 1, rindNode);
    nodes.rindName = rindNode.name;
}

void CCgnsFile::VouchSolution(int base, int zone, int solution, const SSolutionNodes &nodes) const
{
    if (IsOpen() && nodes.listed)
        m_vouched[{base, zone, solution}] = nodes;
}

const CCgnsFile::SSolutionNodes *CCgnsFile::Vouched(int base, int zone, int solution) const
{
    const auto found = m_vouched.find({base, zone, solution});
    return found == m_vouched.end() ? nullptr : &found->second;
}

bool CCgnsFile::FieldNode(int base, int zone, int solution, const char *name, SNode &array) const
{
    SNode node;
    if (!SolutionNode(base, zone, solution, node))
        return false;
    if (Vouched(base, zone, solution) != nullptr && m_tree->CheckedChild(node.id, name, "DataArray_t", array))
        return true;
    return m_tree->Child(node.id, name, array) && array.label == "DataArray_t";
}
