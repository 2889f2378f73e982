#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdio>

// Writes a solver log table of the rows given (five columns under a dashed
// header, a comment line every 1,000 rows, a starred residual every 97th
// row), unless the file exists already (a kept log is read again as it is).
// Framed, the titles stand between two dash lines, as the unstructured
// solvers write them.
inline void WriteSolverLogFile(const QString &path, int rows, bool framed = false)
{
    QFile out(path);
    if (out.exists() || !out.open(QIODevice::WriteOnly))
        return;
    const QByteArray dashes = "# ------ ---------- -------- -------- --------\n";
    QByteArray text = framed ? "#! run log\n" + dashes : QByteArray("#! Frisa run log\n");
    text += "#  Iter       Time    Resid     Lift     Drag\n"
            "#    No        [s]       L2      [-]      [-]\n"
            "#                                            \n" +
            dashes;
    char row[128];
    for (int n = 1; n <= rows; ++n) {
        if (n % 1000 == 0)
            text += "# checkpoint written\n";
        const int length = std::snprintf(row, sizeof(row), "  %6d %10.4f %8.2e %8.5f %8.5f%s\n", n, n * 1e-3, 1.0 / n,
                                         0.3 + n * 1e-7, 0.02 + n * 1e-8, n % 97 == 0 ? "*" : "");
        text.append(row, length);
    }
    out.write(text);
}
