#include "support/io/CCgnsNodeEditor.h"

#include "io/gridio/CGridIO.h"

#include <QMutexLocker>

#include <cgns_io.h>
#include <cgnslib.h>

namespace {

bool Rewrite(const QString &path, const QByteArray &node, const char *type, const std::vector<qint64> &dims,
             const void *data)
{
    QMutexLocker lock(&CGNSAccessMutex());
    int file = -1;
    if (cgio_open_file(path.toUtf8().constData(), CGIO_MODE_MODIFY, CGIO_FILE_NONE, &file) != CG_OK)
        return false;
    const std::vector<cgsize_t> sizes(dims.begin(), dims.end());
    double root = 0;
    double id = 0;
    const bool ok = cgio_get_root_id(file, &root) == CG_OK &&
                    cgio_get_node_id(file, root, node.constData(), &id) == CG_OK &&
                    cgio_set_dimensions(file, id, type, static_cast<int>(sizes.size()), sizes.data()) == CG_OK &&
                    (data == nullptr || cgio_write_all_data(file, id, data) == CG_OK);
    return cgio_close_file(file) == CG_OK && ok;
}

} // namespace

bool CCgnsNodeEditor::WriteIntegers(const QString &path, const QByteArray &node, const std::vector<qint64> &dims,
                                    const std::vector<qint32> &values)
{
    return Rewrite(path, node, "I4", dims, values.data());
}

bool CCgnsNodeEditor::WriteLongs(const QString &path, const QByteArray &node, const std::vector<qint64> &dims,
                                 const std::vector<qint64> &values)
{
    return Rewrite(path, node, "I8", dims, values.data());
}

bool CCgnsNodeEditor::DeclareReals(const QString &path, const QByteArray &node, const std::vector<qint64> &dims)
{
    return Rewrite(path, node, "R8", dims, nullptr);
}

bool CCgnsNodeEditor::LinkToFile(const QString &path, const QByteArray &node, const QString &targetPath,
                                 const QByteArray &target)
{
    const int slash = node.lastIndexOf('/');
    if (slash <= 0)
        return false;
    QMutexLocker lock(&CGNSAccessMutex());
    int file = -1;
    if (cgio_open_file(path.toUtf8().constData(), CGIO_MODE_MODIFY, CGIO_FILE_NONE, &file) != CG_OK)
        return false;
    double root = 0;
    double parent = 0;
    double id = 0;
    double link = 0;
    const bool ok = cgio_get_root_id(file, &root) == CG_OK &&
                    cgio_get_node_id(file, root, node.left(slash).constData(), &parent) == CG_OK &&
                    cgio_get_node_id(file, parent, node.mid(slash + 1).constData(), &id) == CG_OK &&
                    cgio_delete_node(file, parent, id) == CG_OK &&
                    cgio_create_link(file, parent, node.mid(slash + 1).constData(), targetPath.toUtf8().constData(),
                                     target.constData(), &link) == CG_OK;
    return cgio_close_file(file) == CG_OK && ok;
}
