#pragma once

#include <QByteArray>
#include <QtGlobal>

// A filter column as it travels in saved data sources and range rows: the
// column id followed by the signature of the variable it names (empty for
// fixed columns and ids of no registered variable). Decoding maps the
// signature back to the registered variable's id, -1 when none or when the
// record is damaged; negative ids come back unchanged.
QByteArray EncodeVariableDataId(qint64 columnId);
qint64 DecodeVariableDataId(const QByteArray &bytes);
