/*
 * Flattens parts of the simulation into plain lists that a test can compare in a single
 * expectation, and writes the input files the simulation is to read. The lists keep the order in
 * which the simulation returns its items.
 */
#include "support/modules/tarno/CTarnoSourceScene.h"

#include "modules/tarno/model/CTarnoUnsBlock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QStringList CTarnoSourceScene::BlockBCs() const
{
    QStringList entries;
    for (const CItem *item : m_pSimulation->GetItemList(CKelvoSimulation::BlockItemType)) {
        const auto *block = dynamic_cast<const CTarnoUnsBlock *>(item);
        // A block of another type gets an entry of its own instead of being skipped, so that a
        // comparison shows it.
        if (!block) {
            entries.append(item->GetName(0) + ": not a Tarno block");
            continue;
        }
        for (const qint64 bcId : block->GetBCIds())
            entries.append(QStringLiteral("%1: %2=%3")
                               .arg(block->GetName(0), block->GetString(QString("BC.%1.Name").arg(bcId), QString()))
                               .arg(block->GetInt(QString("BC.%1.BCType").arg(bcId), 0)));
    }
    return entries;
}

QStringList CTarnoSourceScene::BlockNames() const
{
    QStringList names;
    for (const CItem *item : m_pSimulation->GetItemList(CKelvoSimulation::BlockItemType))
        names.append(item->GetName(0));
    return names;
}

QStringList CTarnoSourceScene::LogNames() const
{
    QStringList names;
    for (const CItem *item : m_pSimulation->GetItemList(CKelvoSimulation::LogItemType))
        names.append(item->GetName(0));
    return names;
}

QVector<double> CTarnoSourceScene::Times() const
{
    QVector<double> times;
    // Times are asked for by position counted from one: with three times the calls pass 1.0, 2.0
    // and 3.0.
    for (int n = 0; n < m_pSimulation->GetTimeCount(); ++n)
        times.append(m_pSimulation->GetTimeAt(n + 1.0));
    return times;
}

QString CTarnoSourceScene::WriteText(const QString &name, const QByteArray &content) const
{
    const QString path = Path(name);
    // The name may hold folders, as in "a/b.txt"; opening a file does not create them.
    EXPECT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
    return path;
}
