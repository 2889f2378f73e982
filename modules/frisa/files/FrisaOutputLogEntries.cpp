#include "modules/frisa/files/FrisaSectionWriters.h"

// The output and log entries write nothing yet.

void WriteOutputEntry(const CSolver &, qint64, QTextStream &, const QVector<qint64> &) {}
void WriteLogEntry(const CSolver &, qint64, QTextStream &, const QVector<qint64> &) {}
