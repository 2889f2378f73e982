#pragma once

#include <QByteArray>

class CItem;
class QDataStream;

// The stream form of an item that stands for one block of a grid file: the
// item's own bytes, then the grid file's name as the simulation file sees
// it (relative to its folder when it has one; the stored relative name when
// the absolute one is empty).
void WriteGridBlockContents(const CItem &item, QDataStream &out);
// Reads that form; the name read becomes "Grid.RelativeFileName". False,
// with the item as it was, for bytes that do not hold it.
bool LoadGridBlockContents(CItem &item, const QByteArray &bytes, double version);
