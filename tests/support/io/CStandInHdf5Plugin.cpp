/*
 * Runs the current test again in a process whose environment names the plugin folder and a marker
 * path, and counts plugin loads as the lines of that marker file. The marker variable also tells
 * the two processes apart: InRun is true where it is set.
 */
#include "support/io/CStandInHdf5Plugin.h"

#include "io/gridio/CGridIO.h"
#include "support/RunThisTestAgain.h"
#include "support/io/CCgnsNodeEditor.h"

#include <QFile>
#include <QMutexLocker>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <hdf5.h>

namespace {

const char *const kMarker = "MORVA_TEST_PLUGIN_MARKER";

// Times the stand-in was loaded in the run.
int Loads()
{
    QFile marker(qEnvironmentVariable(kMarker));
    // No marker file means that nothing was loaded.
    if (!marker.open(QIODevice::ReadOnly))
        return 0;
    return marker.readAll().count('\n');
}

} // namespace

bool CStandInHdf5Plugin::InRun()
{
    return !qEnvironmentVariableIsEmpty(kMarker);
}

QString CStandInHdf5Plugin::RunThisTest()
{
    // Holds the marker and is deleted on return, so it has to live through the rerun.
    const QTemporaryDir folder;
    if (!folder.isValid())
        return QStringLiteral("no folder for the marker");
    QProcessEnvironment added;
    added.insert(QStringLiteral("HDF5_PLUGIN_PATH"), QStringLiteral(MORVA_TEST_HDF5_PLUGIN_DIR));
    added.insert(QString::fromLatin1(kMarker), folder.filePath(QStringLiteral("loaded")));
    return RunThisTestAgain(added);
}

void CStandInHdf5Plugin::ExpectNoneLoaded()
{
    ASSERT_TRUE(InRun());
    EXPECT_EQ(Loads(), 0) << "a library of the plugin folder was loaded";
    QMutexLocker lock(&CGNSAccessMutex());
    unsigned state = 0;
    ASSERT_GE(H5PLget_loading_state(&state), 0);
    EXPECT_EQ(state, 0u) << "HDF5 may load plugins";
    // Shows that the zero above means something: with loading allowed, asking for an unknown
    // filter makes HDF5 search the folder.
    H5PLset_loading_state(H5PL_FILTER_PLUGIN);
    H5E_BEGIN_TRY
    {
        H5Zfilter_avail(H5Z_filter_t(CCgnsNodeEditor::kUnknownFilter));
    }
    H5E_END_TRY;
    H5PLset_loading_state(state);
    EXPECT_GT(Loads(), 0) << "HDF5 does not search the stand-in's folder";
}
