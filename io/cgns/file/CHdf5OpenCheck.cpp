/*
 * Opens an HDF5 file and its root group ahead of the CGNS library and cleans up after a library
 * open that gave no root. The checking constructor sets the verdict and keeps the file open, then
 * lists the open files; Release drops the held file. RootOpened is asked after the library's open
 * and compares against that list.
 */
#include "io/cgns/file/CHdf5OpenCheck.h"

#include "io/cgns/file/CHdf5StorageCheck.h"
#include "io/cgns/file/Hdf5RootHeader.h"
#include "io/cgns/file/SHdf5Owned.h"

#include <algorithm>
#include <cstring>

namespace {

// The ids of the HDF5 files open, in order.
std::vector<hid_t> OpenFiles()
{
    // A failed count is negative and becomes an empty list. The ids are sorted because RootOpened
    // searches them by bisection.
    const ssize_t count = H5Fget_obj_count(H5F_OBJ_ALL, H5F_OBJ_FILE);
    std::vector<hid_t> files(size_t(std::max<ssize_t>(count, 0)));
    const ssize_t listed = files.empty() ? 0 : H5Fget_obj_ids(H5F_OBJ_ALL, H5F_OBJ_FILE, files.size(), files.data());
    files.resize(size_t(std::max<ssize_t>(listed, 0)));
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

CHdf5OpenCheck::CHdf5OpenCheck() : m_filesBefore(OpenFiles()) {}

CHdf5OpenCheck::CHdf5OpenCheck(const QByteArray &name, bool hdf5)
{
    if (hdf5) {
        H5E_BEGIN_TRY
        {
            m_file = H5Fopen(name.constData(), H5F_ACC_RDONLY, H5P_DEFAULT);
            const SHdf5Owned root{m_file >= 0 && Hdf5RootHeaderLoads(m_file) ? H5Gopen2(m_file, "/", H5P_DEFAULT) : -1,
                                  H5Gclose};
            m_verdict = m_file < 0 ? EVerdict::FileUnopened : root.id < 0 ? EVerdict::RootUnopened : EVerdict::Opens;
        }
        H5E_END_TRY;
    }
    // Listed after the open above, so the held file counts as open before and RootOpened leaves it
    // alone.
    m_filesBefore = OpenFiles();
}

CHdf5OpenCheck::~CHdf5OpenCheck()
{
    Release();
}

void CHdf5OpenCheck::Release()
{
    if (m_file >= 0)
        H5Fclose(m_file);
    // Makes a second call, such as the destructor's after an explicit Release, do nothing.
    m_file = -1;
}

QString CHdf5OpenCheck::RootRefusal(const QString &file)
{
    const QString node =
        file.isEmpty() ? QStringLiteral("the root node") : QStringLiteral("the root node of '%1'").arg(file);
    return CHdf5StorageCheck::Said(node, QStringLiteral("its HDF5 group cannot be opened"));
}

bool CHdf5OpenCheck::RootOpened(double root) const
{
    // The id is the double's bit pattern, so it is copied bytewise; a numeric conversion would
    // give another id.
    hid_t group = -1;
    static_assert(sizeof(group) == sizeof(root), "the library keeps HDF5 ids in doubles");
    std::memcpy(&group, &root, sizeof(group));
    bool opened = false;
    H5E_BEGIN_TRY
    {
        opened = H5Iis_valid(group) > 0;
    }
    H5E_END_TRY;
    if (opened)
        return true;
    H5E_BEGIN_TRY
    {
        for (const hid_t file : OpenFiles()) {
            if (!std::binary_search(m_filesBefore.begin(), m_filesBefore.end(), file))
                H5Fclose(file);
        }
    }
    H5E_END_TRY;
    return false;
}
