#pragma once

#include "support/view/CPlot3DWindowFixture.h"

#include <QString>

#include <array>
#include <utility>

class ISelectable;
class ISimulation;

// The main window of CPlot3DWindowFixture over a CGNS result the test
// writes: blocks of 5 x 4 x 3 nodes side by side along x, each with the
// fields of kFields, every field and block over a range of its own; and the
// gestures that colour the blocks and show their legends.
class CCgnsBlocksWindowFixture : public CPlot3DWindowFixture
{
protected:
    static constexpr int kFieldCount = 5;
    static const char *const kFields[kFieldCount];

    // The value of field f at node (i, j, k) of block z: the block's inside
    // reaches further than its faces, which reach further than its edges.
    static double FieldValue(int f, int z, const std::array<qint64, 3> &ijk);
    // The range of the field on the block over all its nodes.
    static std::pair<double, double> BlockRange(int f, int z);
    // Writes the blocks to the path; false when that failed.
    static bool WriteBlocks(const QString &path, int count);

    bool Choose(const QString &text) const;
    // The blocks written and analysed through "Analyze..." > "CGNS"; null
    // when that failed.
    ISimulation *OpenBlocks(int count);
    // The blocks opened, all selected, shaded and coloured by the variable;
    // null when a step failed.
    ISimulation *OpenBlocksShadedBy(int count, const QString &variable);
    // The blocks opened, each shaded and coloured by the field of its own
    // number; null when a step failed.
    ISimulation *OpenBlocksEachByItsField(int count);
    ISelectable *Block(ISimulation &simulation, int b) const;
    // Only that block selected.
    void SelectOnly(ISimulation &simulation, int b);
    // Types the name into the Analyze tool bar's scalar field.
    void EnterScalar(const QString &name);
    // "Colormap" with the selection, its Legend tab's "Show Legend" checked
    // and OK.
    void ShowLegendInColormapDialog();
};
