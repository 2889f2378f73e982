// What the loads of grids and fields ask of the memory budget before they
// allocate, exactly the arrays they then make, stays within what they were
// measured to take: bench_LoadMemoryGrowthBench (2027-01-02, in a child
// process like the application's), per vertex or entry from 10^6 to 10^7
// and of the whole at 10^7, resident and address space:
// - a PLOT3D data set of one block opened as the data-set dialog opens it,
//   its grid, then its five q variables fetched as the views ask for them;
// - "Analyze" of a folder of a CGNS zone of a vertex field, its grid, then
//   its field fetched (a structured field is read whole into doubles, then
//   mapped to the storage's singles; an unstructured field, as its values);
// - the element data of a MIXED section read for the roles of its elements.
// The figures of a temporary are its read's peak; the PLOT3D grid's address
// space grew by far more (the malloc arenas of the parallel read's threads).
#include "data/grid/CGridDoublePrecision.h"
#include "data/grid/CGridSinglePrecision.h"
#include "data/solution/CSolutionDoublePrecision.h"
#include "data/solution/CSolutionSinglePrecision.h"

#include "support/MeasuredCost.h"

TEST(LoadArrayCostTest, TheArraysAskedForStayWithinWhatTheLoadsWereMeasuredToTake)
{
    const double doubleVertex = double(CGridDoublePrecision::kBytesPerNode);
    // A structured field is read whole into doubles, then mapped to singles.
    const double structuredValue = double(sizeof(double) + CSolutionSinglePrecision::kBytesPerValue);
    const double entry = double(sizeof(qint64));
    ExpectWithinMeasured({
        {"a PLOT3D vertex of doubles, 10^6 to 10^7", doubleVertex, 24.06, 150.05},
        {"a PLOT3D vertex of doubles, 10^7", doubleVertex, 25.77, 137.84},
        {"a PLOT3D vertex of singles, 10^6 to 10^7", double(CGridSinglePrecision::kBytesPerNode), 20.06, 137.65},
        {"five PLOT3D q values of doubles, 10^6 to 10^7", 5.0 * double(CSolutionDoublePrecision::kBytesPerValue),
         40.00, 40.00},
        {"five PLOT3D q values of singles, 10^6 to 10^7", 5.0 * double(CSolutionSinglePrecision::kBytesPerValue),
         60.00, 60.00},
        {"a structured CGNS vertex, 10^6 to 10^7", doubleVertex, 24.00, 24.00},
        {"a structured CGNS vertex, 10^7", doubleVertex, 25.88, 24.37},
        {"a structured CGNS field value at the read's peak, 10^6 to 10^7", structuredValue, 12.02, 12.00},
        {"a structured CGNS field value at the read's peak, 10^7", structuredValue, 12.01, 12.00},
        {"an unstructured CGNS field value, 10^7", double(sizeof(double)), 8.01, 8.00},
        {"an entry of a MIXED section's data at the read's peak, 10^6 to 10^7", entry, 8.00, 9.49},
        {"an entry of a MIXED section's data at the read's peak, 10^7", entry, 8.03, 15.38},
    });
}
