#pragma once

#include <QObject>
#include <QRecursiveMutex>
#include <QtGlobal>

class IGrid;

// The process-wide lock under which every call into the CGNS library is
// made. Recursive: a holder may call code that takes it again.
QRecursiveMutex &CGNSAccessMutex();

// The grid reader: made for one load or query and destroyed after it. It
// keeps no file, handle or cache of its own between calls; what outlives a
// call lives in CGridFileCaches.
class CGridIO : public QObject
{
    Q_OBJECT

public:
    CGridIO() = default;
};
