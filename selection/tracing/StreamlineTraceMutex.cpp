#include "selection/tracing/StreamlineTraceMutex.h"

QMutex &StreamlineTraceMutex()
{
    static QMutex mutex;
    return mutex;
}
