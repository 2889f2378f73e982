#pragma once

#include "modules/tarno/model/CTarnoSimulation.h"
#include "support/modules/kelvo/shared/CKelvoSourceScene.h"

// The source scene over a Tarno simulation.
class CTarnoSourceScene : public CKelvoSourceScene
{
protected:
    CKelvoSimulation *MakeSimulation() const override { return new CTarnoSimulation(); }
    CTarnoSimulation &Tarno() const { return *static_cast<CTarnoSimulation *>(m_pSimulation); }

    // Boundary-condition names with their types, block by block in item
    // order, as "block: name=type".
    QStringList BlockBCs() const;
    // The names of the blocks, in item order.
    QStringList BlockNames() const;
    // The names of the log items, in item order.
    QStringList LogNames() const;
    QVector<double> Times() const;
    // A text file with the content; its path.
    QString WriteText(const QString &name, const QByteArray &content) const;
};
