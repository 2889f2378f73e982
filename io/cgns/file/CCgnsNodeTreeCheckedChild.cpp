#include "io/cgns/file/CCgnsNodeTree.h"

#include <cgns_io.h>
#include <cgnslib.h>

// The node tree's look-up of one child by name, without listing the
// others, for a parent a whole listing of the unchanged file found sound.

bool CCgnsNodeTree::CheckedChild(double parent, const char *name, const char *label, SNode &node) const
{
    if (!IsOpen())
        return false;
    if (m_children.count(parent) != 0)
        return Child(parent, name, node) && node.label == label;
    // The library takes a name with a slash for a path, and keeps its own
    // data under names that start with a blank. A parent reached through a
    // link, or an HDF5 link node, is listed as Children lists it.
    const QByteArray wanted(name);
    const auto shape = m_shapes.find(parent);
    const bool checkedGroup = parent == m_dRoot || (shape != m_shapes.end() && shape->second.checked);
    if (wanted.isEmpty() || wanted.size() > CGIO_MAX_NAME_LENGTH || wanted.contains('/') || wanted.startsWith(' ') ||
        m_fileOf.count(parent) != 0 || (m_bHdf5 && !checkedGroup))
        return false;
    std::vector<SNode> &opened = m_opened[parent];
    for (const SNode &child : opened) {
        if (child.name == wanted) {
            node = child;
            return child.label == label;
        }
    }
    double id = 0;
    if (cgio_get_node_id(m_nHandle, parent, name, &id) != CG_OK)
        return false;
    // An ADF id is the node's disk address: a node known already, which
    // another name in the table reaches, is left to the listing.
    if (!m_bHdf5 && m_names.count(id) != 0)
        return false;
    // The node is checked as Children checks a child that is no link
    // (ChildRefusal); a link is left to the listing, which follows its
    // chain first.
    CHdf5NodeCheck::SNodeText text;
    int length = 0;
    const bool sound = m_bHdf5 ? CHdf5NodeCheck::NodeRefusal(id, &text).isEmpty() && text.read && text.type != "LK"
                               : cgio_is_link(m_nHandle, id, &length) == CG_OK && length == 0;
    SNode found;
    if (!sound || !Name(parent, id, text, found) || found.name != wanted || found.label != label) {
        ReleaseNode(id);
        return false;
    }
    opened.push_back(found);
    node = found;
    return true;
}
