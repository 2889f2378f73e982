#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

// Adds a flow solution with its fields to a zone of a CGNS file that a test
// wrote, through the CGNS library.
class CCgnsFieldWriter
{
public:
    struct SField
    {
        QByteArray name;
        std::vector<double> values;
    };

    // Location 1 vertices, 2 cell centres.
    static bool AddSolution(const QString &path, int base, int zone, const QByteArray &solutionName, int location,
                            const std::vector<SField> &fields);
};
