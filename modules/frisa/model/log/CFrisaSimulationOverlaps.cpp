// The force overlaps of the global log, one forcing per complete block.
#include "modules/frisa/model/simulation/CFrisaSimulation.h"

#include "modules/frisa/model/chimera/CForcing.h"
#include "modules/frisa/model/log/CLogItemNames.h"
#include "modules/frisa/model/log/GlobalLogFields.h"
#include "modules/frisa/model/zones/CZone.h"

namespace
{
// Collects the lines of each overlap block into an SOverlapBlock and turns it into a CForcing once
// the next header or the end of the section is reached. Both sides must name an existing zone and
// a range that fits it, so the zones have to be read before. A block that lacks a valid side or
// names an unknown method is dropped, and the section as a whole still counts as read.
const QString kBlockHeader = QStringLiteral("# Overlap Algorithm:");
// Marks a limit the log did not give, so that the forcing keeps its own value. The exact
// comparison works because the constant itself is stored.
constexpr double kUnset = 999999.0;
constexpr qint64 kUnsetCount = 999999;
// Counts must lie below this, so no count taken from the log can equal kUnsetCount.
constexpr qint64 kCountLimit = 100000;

struct SOverlapSide {
    // Stays -1 until a side line has been read in full; the forcing is made only if neither side
    // still has it.
    qint64 zoneId = -1;
    qint32 face = 4;
    IVector3D start{1, 1, 1};
    IVector3D end{1, 1, 1};
};

struct SOverlapBlock {
    // An index into the method names of ReadOverlaps; -1 makes the lines up to the next header be
    // ignored.
    int method = -1;
    SOverlapSide sides[2];
    double lmax = kUnset;
    qint64 count = kUnsetCount;
};

// "letter=low,high": both integers, 1 <= low <= high <= size.
bool ReadSideRange(const QString &field, qint64 size, qint64 &low, qint64 &high)
{
    // Only what follows the '=' is read; the letter is not compared with the axis. With a size of
    // 33, "i=1,33" passes and "i=0,33" or "i=1,34" fails.
    const int equals = field.indexOf(QLatin1Char('='));
    if (equals < 0)
        return false;
    const QStringList bounds = field.mid(equals + 1).split(QLatin1Char(','), Qt::SkipEmptyParts);
    return bounds.size() == 2 && ReadLogInteger(bounds[0], low) && ReadLogInteger(bounds[1], high) && low >= 1 &&
           low <= high && high <= size;
}

// "face;range;range;zone" between the line's first and second colon.
bool ReadSide(const QString &line, const CLogItemNames &zones, SOverlapSide &side)
{
    // The order carries meaning: index / 2 is the axis and an even index is its low end. "jmax" is
    // 3, so axis 1 at its high end.
    static const QStringList faces{"imin", "imax", "jmin", "jmax", "kmin", "kmax"};
    const QString data = RemoveBlanks(line).split(QLatin1Char(':'), Qt::SkipEmptyParts).value(1);
    const QStringList fields = data.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (fields.size() != 4)
        return false;
    const int face = faces.indexOf(fields[0]);
    const CItem *zone = zones.Find(fields[3]);
    if (face < 0 || !zone)
        return false;
    const IVector3D size = zone->GetDimensions();
    const qint64 sizes[3] = {size.i, size.j, size.k};
    const int axis = face / 2;
    qint64 start[3] = {0, 0, 0};
    qint64 end[3] = {0, 0, 0};
    start[axis] = end[axis] = face % 2 == 0 ? 1 : sizes[axis];
    // The two ranges belong to the remaining axes in i, j, k order. For a zone of 33 x 17 x 9,
    // "jmax;i=1,33;k=1,9;wing" gives start 1,17,1 and end 33,17,9.
    int range = 1;
    for (int other = 0; other < 3; ++other) {
        if (other == axis)
            continue;
        if (!ReadSideRange(fields[range++], sizes[other], start[other], end[other]))
            return false;
    }
    // The result is written only after the last check, so a failed read leaves side untouched.
    side.zoneId = zone->GetId();
    side.face = face;
    side.start = IVector3D{start[0], start[1], start[2]};
    side.end = IVector3D{end[0], end[1], end[2]};
    return true;
}

// A "... lmax = <value>" or "... n = <value>" line: the value is the last word.
void ReadLimits(const QStringList &words, SOverlapBlock &block)
{
    if (words.size() < 3 || (words[2] != QLatin1String("lmax") && words[2] != QLatin1String("n")))
        return;
    const QString value = words.size() > 3 ? words.last() : QString();
    if (words[2] == QLatin1String("lmax")) {
        ReadLogDouble(value, block.lmax);
        return;
    }
    // Read into a local first, so a number that is unreadable or too large leaves the block's
    // count unset.
    qint64 count = 0;
    if (ReadLogInteger(value, count) && count < kCountLimit)
        block.count = count;
}
} // namespace

bool CFrisaSimulation::ReadOverlaps()
{
    static const QStringList methods{"force.none", "force.overlap", "force.project", "force.seek"};
    const CLogItemNames zones(*this, CZone::kItemType);
    SOverlapBlock block;
    // Called at each header for the block before it and once more after the loop for the last one.
    // Ahead of the first header both sides are still -1 and nothing is made.
    const auto finish = [this, &block] {
        if (block.sides[0].zoneId == -1 || block.sides[1].zoneId == -1)
            return;
        auto *forcing = dynamic_cast<CForcing *>(FindItem(CreateItem(CForcing::kItemType, -1, false, -1, -1, 0), -1));
        if (!forcing)
            return;
        for (int n = 0; n < 2; ++n) {
            const SOverlapSide &side = block.sides[n];
            forcing->SetSide(n, side.zoneId, side.face, side.start, side.end);
        }
        forcing->SetOverlapMethod(block.method);
        if (block.lmax != kUnset)
            forcing->SetLmax(block.lmax);
        if (block.count != kUnsetCount)
            forcing->SetLogi(block.count);
    };
    for (QString line :
         GetGlobalLogSection(QStringLiteral("## Overlaps"), QStringLiteral("#############"), QString())) {
        line.replace(QLatin1Char('\t'), QLatin1Char(' '));
        if (line.startsWith(kBlockHeader)) {
            finish();
            // The character after the colon is skipped and the next word taken: "# Overlap
            // Algorithm: force.project" gives 2.
            const int method = methods.indexOf(line.mid(kBlockHeader.size() + 1).section(QLatin1Char(' '), 0, 0));
            // A fresh block keeps the sides and limits of the previous one from leaking into this
            // one.
            block = SOverlapBlock();
            block.method = method;
            continue;
        }
        if (block.method == -1)
            continue;
        const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // "Keeping:" is matched with its colon and "Removing" without, so the second needs a blank
        // before its colon. ReadSide removes blanks before splitting, so both forms parse alike
        // there.
        const int side = words.value(1) == QLatin1String("Keeping:")   ? 0
                         : words.value(1) == QLatin1String("Removing") ? 1
                                                                       : -1;
        if (side >= 0) {
            SOverlapSide read;
            if (ReadSide(line, zones, read))
                block.sides[side] = read;
        } else {
            ReadLimits(words, block);
        }
    }
    finish();
    return true;
}
