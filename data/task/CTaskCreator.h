#pragma once

#include "data/task/TaskStatus.h"

#include <QObject>

// An object that starts tasks and is told how each one ended.
class CTaskCreator : public QObject
{
    Q_OBJECT

public:
    explicit CTaskCreator(QObject *parent = nullptr) : QObject(parent) {}
    ~CTaskCreator() override = default;

public slots:
    // Called once per task, on the thread that owns the task, after its work
    // has ended. The default does nothing.
    virtual void TaskFinished(qlonglong nTaskId, TaskStatus_e eStatus)
    {
        Q_UNUSED(nTaskId);
        Q_UNUSED(eStatus);
    }
};
