#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// The walk of a CGNS file's nodes that the trial helper runs before the
// program lets the library read the file: every node listed once, its type
// and dimensions read, as CCgnsNodeTree reads them. Run in-process by the
// helper (helpers/CgnsTrialMain.cpp) and by its fuzz target.
enum class ECgnsWalkVerdict : char
{
    // The walk ended well; the file may be opened.
    Readable = 'R',
    // The library does not open the file.
    Unopened = 'U',
    // A node is damaged, the nodes form a cycle or are too many, or the
    // trial failed.
    Refused = 'D',
};

struct SCgnsWalkResult
{
    ECgnsWalkVerdict verdict = ECgnsWalkVerdict::Readable;
    // The reason of a refusal, for the user.
    QString reason;
};

// Opens the file by `name` (as the library gets it) and walks its nodes,
// depth first: a node that is its own ancestor refuses the file ("its nodes
// form a cycle"), one reached again from elsewhere is walked once, and more
// than `maxNodes` nodes (walked or waiting) refuse it.
SCgnsWalkResult WalkCgnsFileNodes(const QByteArray &name, qint64 size, qint64 maxNodes);
