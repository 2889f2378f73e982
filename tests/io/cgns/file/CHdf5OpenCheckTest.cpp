// Refused files leave HDF5 nothing open: no identifier of any type, and
// nothing its library cannot close when the process ends (a root group
// whose header fails its checksum, read by HDF5, leaves a piece of it).
#include "io/cgns/file/CgnsFileProbe.h"
#include "io/gridio/CGridIO.h"
#include "support/io/CForeignCgnsFiles.h"
#include "support/io/CHostileCgnsFiles.h"

#include <QMutexLocker>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <hdf5.h>

#include <functional>
#include <map>

namespace {

// HDF5 numbers each type's identifiers in turn; it counts open ones only
// of objects in files.
constexpr hid_t kSerials = (hid_t(1) << 56) - 1;

struct SProbe
{
    H5I_type_t type;
    std::function<hid_t()> open;
    std::function<herr_t(hid_t)> close;
};

const std::vector<SProbe> &Probes()
{
    static const std::vector<SProbe> probes = {
        {H5I_GENPROP_LST, [] { return H5Pcreate(H5P_FILE_ACCESS); }, H5Pclose},
        {H5I_DATASPACE, [] { return H5Screate(H5S_SCALAR); }, H5Sclose},
        {H5I_DATATYPE, [] { return H5Tcopy(H5T_NATIVE_INT); }, H5Tclose},
        {H5I_ERROR_STACK, [] { return H5Ecreate_stack(); }, H5Eclose_stack},
        {H5I_ERROR_CLASS, [] { return H5Eregister_class("probe", "probe", "1"); }, H5Eunregister_class},
        {H5I_ERROR_MSG, [] { return H5Ecreate_msg(H5E_ERR_CLS, H5E_MINOR, "probe"); }, H5Eclose_msg},
    };
    return probes;
}

// The number of each type's next identifier; all identifiers, for objects
// in files.
std::map<int, qint64> Numbers()
{
    std::map<int, qint64> numbers;
    for (const SProbe &probe : Probes()) {
        const hid_t id = probe.open();
        numbers[probe.type] = id & kSerials;
        probe.close(id);
    }
    for (const unsigned kind : {H5F_OBJ_FILE, H5F_OBJ_GROUP, H5F_OBJ_DATASET, H5F_OBJ_DATATYPE, H5F_OBJ_ATTR})
        numbers[-int(kind)] = H5Fget_obj_count(H5F_OBJ_ALL, kind);
    return numbers;
}

// Of each type, the identifiers numbered from `before` to `after` still
// open; each count of objects in files, against before.
std::map<int, qint64> Left(const std::map<int, qint64> &before, const std::map<int, qint64> &after)
{
    std::map<int, qint64> left;
    for (const auto &[type, number] : after) {
        if (type < 0) {
            left[type] = number - before.at(type);
            continue;
        }
        qint64 open = 0;
        for (qint64 n = before.at(type) + 1; n < number; ++n)
            open += H5Iis_valid((hid_t(type) << 56) | hid_t(n)) > 0;
        left[type] = open;
    }
    return left;
}

} // namespace

TEST(CHdf5OpenCheckTest, RefusedFilesLeaveHdf5NothingOpen)
{
    // What HDF5 cannot close it says when the process ends.
    if (CHostileCgnsFiles::RanAloneLeavingHdf5Closed())
        return;
    const std::vector<CHostileCgnsFiles::SCase> cases = CHostileCgnsFiles::AllRefused();
    const QTemporaryDir files;
    int n = 0;
    for (const CForeignCgnsFiles::SRefused &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = files.filePath(QStringLiteral("refused%1.cgns").arg(++n));
        ASSERT_TRUE(c.write(path));
        QMutexLocker lock(&CGNSAccessMutex());
        const std::map<int, qint64> before = Numbers();
        lock.unlock();
        const SCgnsFileProbe probe = ProbeCgnsFile(path);
        EXPECT_FALSE(probe.readable);
        EXPECT_TRUE(probe.refusal.contains(c.reason)) << probe.refusal.toStdString();
        lock.relock();
        const std::map<int, qint64> left = Left(before, Numbers());
        for (const auto &[type, open] : left)
            EXPECT_EQ(open, 0) << "identifiers of HDF5 type " << type << " (files' objects: negative) left open";
    }
}
