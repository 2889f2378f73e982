#pragma once

#include <QProcessEnvironment>
#include <QString>

// Runs the current test again, alone, in a new process of this test
// program whose environment has the entries added (one of them telling the
// run that it is the one started), from a temporary working folder; empty
// when it passed there, else what it printed. For a test that needs a
// process of its own: a fresh heap and address space, or settings a
// library reads when it starts. `printed`, when given, gets what the run
// printed, up to its exit, whether it passed or not.
QString RunThisTestAgain(const QProcessEnvironment &added, int timeoutMs = 240000, QString *printed = nullptr);

// For a test that makes its gestures in a process of its own: in the test
// program's process, runs the test again alone with the environment
// variable `marker` set, expects it to pass there and returns true (the
// test then returns); false in that run. `printed`, when given, gets what
// the run printed, its exit's last words included.
//
//     if (RanThisTestAgainAlone("MORVA_TEST_OWN_PROCESS"))
//         return;
//     ... the gestures ...
bool RanThisTestAgainAlone(const char *marker, QString *printed = nullptr);
