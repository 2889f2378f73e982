#pragma once

#include <QMetaType>

// The outcome of a background task's work.
enum TaskStatus_e
{
    TaskStatus_Succeeded = 0,
    TaskStatus_Aborted = 1,
    TaskStatus_Failed = 3
};

Q_DECLARE_METATYPE(TaskStatus_e)
