#pragma once

#include <QString>
#include <QtGlobal>

class CDataPack;

// The boundary conditions of a block item are the numbered children of its
// "BC" pack ("BC.<id>.<name>").

// The position of the id among the child ids of "BC"; -1 when it is not there.
int GetBCIndex(const CDataPack &pack, qint64 bcId);
// "BC.<id>.Parameter.<name>"; 999999 when absent.
double GetBCParameter(const CDataPack &pack, qint64 bcId, const QString &name);
