#pragma once

#include <QSet>
#include <QString>

// The solver takes boundary-condition names of at most 32 characters. True
// when every name fits; otherwise the long names, in name order, are listed
// in the critical box "Invalid BC Names" and false is returned.
bool CheckBCNameLengths(const QSet<QString> &names);
