#include "modules/kelvo/model/CUnsBlock.h"

namespace
{
const QString kGridFile = QStringLiteral("Grid.AbsoluteFileName");
} // namespace

CUnsBlock::CUnsBlock()
{
    SetItemType(kItemType);
    SetCategory(kCategory);
}

QString CUnsBlock::GetGridFile() const { return GetString(kGridFile, QString()); }

void CUnsBlock::SetGridFile(const QString &path) { SetString(kGridFile, path, QString()); }
