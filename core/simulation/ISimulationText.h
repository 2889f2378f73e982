#pragma once

#include <QCoreApplication>
#include <QString>

// The translation context of ISimulation's messages, shared by its sources.
namespace ISimulationText
{
inline QString Translate(const char *text)
{
    return QCoreApplication::translate("ISimulation", text);
}
} // namespace ISimulationText
