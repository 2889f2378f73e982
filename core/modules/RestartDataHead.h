#pragma once

#include <QByteArray>
#include <QString>

// The module type and the simulation file path that the restart data of
// the program's simulations begin with (the path is empty for a simulation
// never saved); false when the bytes do not hold both.
bool ReadRestartDataHead(const QByteArray &restartData, qint64 &moduleType, QString &filePath);
// What a module that reopens simulations from their saved files tells of
// the restart data of one with the path: that it was never saved, for an
// empty path; else nothing.
QString UnsavedRestartRefusal(const QString &filePath);
