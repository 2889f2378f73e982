#pragma once

#include "modules/kelvo/shared/model/CUnsBlock.h"

class CTarnoSimulation;

// A grid block of a Tarno simulation: the shared unstructured block whose
// boundary conditions carry thermal types and parameters
// ("BC.%1.Parameter.%2") and show as Tarno faces.
class CTarnoUnsBlock : public CUnsBlock
{
public:
    CTarnoUnsBlock();

    // A new boundary condition numbered one past the last of "BC"; its id.
    qint64 AddBoundaryCondition(const QString &name, qint64 bcType, bool createSelectables)
    {
        return AddBC(name, bcType, createSelectables);
    }

    // The "--uns" section and the boundary conditions' "--bc" sections of
    // the input file; nothing without the simulation.
    void WriteBlockSection(QTextStream &out) const;
    // One "--bc" section; nothing for a type without keyword.
    void WriteBCSection(qint64 bcId, QTextStream &out) const;
    // The keyword of "BC.%1.BCType", empty outside the table.
    QString GetTarnoBCKeyword(qint64 bcId) const;
    // The directory of the grid file (the remote one for a remote run),
    // absolute, blanks as "?".
    QString GetGridDirectory() const;
    // The name after that directory in "-prefix.starcd": the block's name,
    // or for the local grid of a block named after its grid file that was
    // found again in a file of another name, that file's name
    // ("Grid.PrefixName").
    QString GetPrefixName() const;
    // A block whose prefix names its grid file keeps naming the file taken.
    QString TakeGridFile(const QString &file) override;

protected:
    ISelectable *NewBCSelectable(qint64 viewId, qint64 bcId) const override;

private:
    const CTarnoSimulation *Simulation() const;
};
