#pragma once

#include <QIcon>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

class CDataFilter;

// The variables a flux or force filter offers: those of its simulation
// without the shared ones, with their names and data-location icons.
QVector<qint64> FilterVariableIds(const CDataFilter &filter);
QStringList FilterVariableNames(const CDataFilter &filter);
QList<QIcon> FilterVariableIcons(const CDataFilter &filter);
// Empty for -1 or an id that is not registered.
QString VariableName(qint64 variableId);
