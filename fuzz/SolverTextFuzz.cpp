// The unstructured solvers' text files: the echo file, a log of dashed
// tables and the layout file that lists a result series.
#include "CFuzzInputDir.h"
#include "FuzzEnvironment.h"

#include "io/solver_output/CgnsResultSeries.h"
#include "io/solver_output/SDashedTable.h"
#include "io/solver_output/SSolverEcho.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    InitializeFuzzEnvironment(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    CFuzzInputDir dir;
    const QByteArray input = FuzzBytes(data, size);

    SSolverEcho echo;
    // The lookups run only on an echo that parsed. Their results are dropped, as they need only
    // come back for whatever prefixes and boundary types the input gave.
    if (ParseSolverEcho(echo, dir.Write(QStringLiteral("case.echo"), input))) {
        echo.GetPlotDirectory();
        for (const SSolverEchoLog &log : echo.logs)
            echo.ResolvePath(log.prefix);
        for (const SSolverEchoBoundary &boundary : echo.boundaryConditions)
            IsWallBoundaryType(boundary.type);
    }

    const SDashedTable table = ReadDashedTableFile(dir.Write(QStringLiteral("residual.log"), input));
    FuzzCheck(table.valid || (table.titles.isEmpty() && table.RowCount() == 0), "an invalid table has every list empty");
    // The factors are widened before they are multiplied, so the product is not formed in int.
    // With 3 rows and 4 columns there must be 12 values, and with no rows none.
    FuzzCheck(table.values.size() == size_t(table.RowCount()) * size_t(table.ColumnCount()),
              "every row has a value per column");
    // Builds the text of each row, which goes through the values by the row and column counts
    // checked above.
    for (int row = 0; row < table.RowCount(); ++row)
        table.TextRow(row);

    QString error;
    const QString layoutPath = dir.Write(QStringLiteral("flow.fvlayout"), input);
    // Neither the result nor the error text is checked here, since a refusal is as good an outcome
    // as a list.
    ReadFvlayout(layoutPath, &error);
    FindCgnsResultFiles(layoutPath, &error);
    return 0;
}
