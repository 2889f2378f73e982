#pragma once

#include <QString>

// The tests' stand-in HDF5 plugin (tests/plugins/MarkerPlugin.cpp), which
// writes a marker file when a process loads it. HDF5 reads its plugin
// folders (HDF5_PLUGIN_PATH) when it starts, before a test runs: a test
// that shows that no file makes the program load a library runs again in a
// process of its own, started with the stand-in's folder as the one HDF5
// searches, and makes its gestures there.
//
//     if (!CStandInHdf5Plugin::InRun()) {
//         const QString failure = CStandInHdf5Plugin::RunThisTest();
//         EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
//         return;
//     }
//     ... the gestures, then ExpectNoneLoaded() ...
class CStandInHdf5Plugin
{
public:
    // Whether this process is the run the test started.
    static bool InRun();
    // Runs the current test again in the run, its failures there told;
    // empty when it passed.
    static QString RunThisTest();
    // In the run: expects that no library of the folder was loaded, then
    // that one is once HDF5 may load plugins and looks for a filter it
    // does not have (the folder is the one HDF5 searches); loading is then
    // off again.
    static void ExpectNoneLoaded();
};
