#include "io/gridio/CGridIO.h"

QRecursiveMutex &CGNSAccessMutex()
{
    static QRecursiveMutex mutex;
    return mutex;
}
