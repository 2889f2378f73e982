// Formations with their bodies and reference values, and the
// transformations and convert flags the global log records per item.
#include "modules/frisa/model/simulation/CFrisaSimulation.h"

#include "modules/frisa/model/chimera/CBody.h"
#include "modules/frisa/model/chimera/CFormation.h"
#include "modules/frisa/model/log/CLogItemNames.h"
#include "modules/frisa/model/log/GlobalLogFields.h"
#include "modules/frisa/model/zones/CZone.h"

namespace
{
// Rebuilds formations from the log and moves every item to where the log's offsets, scales and
// rotations put it. ReadFormations first creates a formation per heading and attaches its bodies,
// then makes a second pass over the forces section to fill in reference values.
// ApplyTransformations looks up a block of log text for each item by kind and log name, so it
// reaches formations only if ReadFormations has created them before. The log name set there is the
// key that ties these steps together.
const QString kEndMarker = QStringLiteral("#############");
const QString kDefaultFormation = QStringLiteral("Default Formation");

// Everything after the first ":" without "#", trimmed.
QString NameAfterColon(const QString &line)
{
    // Takes all fields behind the first ":", so a name that contains a colon itself stays whole:
    // "body: a:b ##" gives "a:b".
    QString name = line.section(QLatin1Char(':'), 1);
    name.remove(QLatin1Char('#'));
    return name.trimmed();
}

// The three numbers between the line's one pair of parentheses, split at
// the separator; false unless exactly three numbers.
bool ReadParenthesisedTriple(const QString &line, QChar separator, QVector<double> &numbers)
{
    const QStringList open = line.split(QLatin1Char('('));
    if (open.size() != 2)
        return false;
    const QStringList close = open[1].split(QLatin1Char(')'));
    if (close.size() != 2)
        return false;
    // Empty parts are kept, so a doubled separator raises the count and the line is refused: "(1 0
    // 0)" split at blanks gives four words.
    const QStringList words = close[0].split(separator);
    return words.size() == 3 && ReadLogNumbers(words, 3, numbers);
}

// "(a, b, c)" of an offset or scale line; false unless three numbers.
bool ReadTriple(const QString &line, DVector3D &triple)
{
    QVector<double> numbers;
    if (!ReadParenthesisedTriple(line, QLatin1Char(','), numbers))
        return false;
    triple = DVector3D{numbers[0], numbers[1], numbers[2]};
    return true;
}

// One rotation row "(a b c)" with single blanks between the numbers.
bool ReadRow(const QString &line, DMatrix4x4 &rotation, int row)
{
    QVector<double> numbers;
    if (!ReadParenthesisedTriple(line, QLatin1Char(' '), numbers))
        return false;
    // Written only after the whole row was read. The fourth row and column are left as the matrix
    // was constructed.
    for (int column = 0; column < 3; ++column)
        rotation.At(row, column) = numbers[column];
    return true;
}

// Three numbers of a reference length or point, "(a, b, c) unit".
bool ReadReferenceTriple(QString value, DVector3D &triple)
{
    value.remove(QLatin1Char('('));
    // Blanks go first, then everything from ")" on is cut, which drops the unit: "(1, 0.5, 2) m"
    // becomes "1,0.5,2)m" and then "1,0.5,2".
    value.remove(QLatin1Char(' '));
    QVector<double> numbers;
    const QStringList words = value.section(QLatin1Char(')'), 0, 0).split(QLatin1Char(','));
    if (words.size() != 3 || !ReadLogNumbers(words, 3, numbers))
        return false;
    triple = DVector3D{numbers[0], numbers[1], numbers[2]};
    return true;
}

QString BlockHeader(const QString &kind, const QString &name)
{
    // The blank behind the name keeps the header of "wing" from being the beginning of the header
    // of "wing2". Both arguments are filled in one arg call, so a "%1" inside a kind or name is
    // not replaced again.
    return QStringLiteral("# Transformations for %1: %2 ").arg(kind, name);
}

const QStringList &BlockEnds()
{
    // A block ends at the closing row of signs or at the heading of the next item's block.
    static const QStringList ends{kEndMarker, QStringLiteral("# Transformations for")};
    return ends;
}

const QStringList &ConvertWords()
{
    // The order is fixed: GetConvertFlags uses the position as the axis, 0 for I, 1 for J and 2
    // for K.
    static const QStringList words{QStringLiteral("convert I"), QStringLiteral("convert J"),
                                   QStringLiteral("convert K")};
    return words;
}
} // namespace

bool CFrisaSimulation::ReadFormations()
{
    const CLogItemNames bodies(*this, CBody::kItemType);
    // Pairs each new formation with its name in the log, which the forces pass below needs to find
    // it again.
    QVector<std::pair<CFormation *, QString>> formations;
    CFormation *current = nullptr;
    for (const QString &line :
         GetGlobalLogSection(QStringLiteral("# Transformations for :  "), QString(35, QLatin1Char('#')), QString())) {
        if (line.contains(QLatin1String("Transformations for formation:"))) {
            QString logName = NameAfterColon(line);
            if (logName == QLatin1String("formation"))
                logName = kDefaultFormation;
            current = static_cast<CFormation *>(FindItem(CreateItem(CFormation::kItemType, -1, false, -1, -1, 0), -1));
            // Without a new item the whole reading stops here, forces included, but still reports
            // success.
            if (!current)
                return true;
            current->SetAnalyzeName(logName);
            // "wing@cruise" gives "wing" as name 0 and "cruise" as name 1; without "@" name 1 is
            // emptied. The uncut text stays as the log name used for lookups.
            const QStringList parts = logName.split(QLatin1Char('@'));
            current->SetName(parts.first(), 0);
            current->SetName(parts.size() > 1 ? parts.last() : QString(), 1);
            formations.append({current, logName});
        } else if (current && line.contains(QLatin1String("Transformations for body:"))) {
            if (const CItem *body = bodies.Find(NameAfterColon(line)))
                current->AddChild(body->GetId(), false);
        }
    }

    // Cleared so that force lines ahead of the first formation entry do not end up in the
    // formation created last.
    current = nullptr;
    for (const QString &line : GetGlobalLogSection(QStringLiteral("## Forces "), kEndMarker, QString())) {
        const SLogEntry entry = SplitLogEntry(line);
        if (RemoveBlanks(entry.label) == QLatin1String("formation")) {
            // Cleared before the search, so the values of a formation with an unknown name are
            // dropped and not given to the one before it.
            current = nullptr;
            const QString name = RemoveBlanks(entry.value);
            for (const auto &formation : formations) {
                if (formation.second == name) {
                    current = formation.first;
                    break;
                }
            }
            continue;
        }
        if (!current)
            continue;
        const QString label = entry.label.trimmed();
        DVector3D triple;
        const DVector3D unset{999999.0, 999999.0, 999999.0};
        if (label == QLatin1String("Ref. Area")) {
            // A value that is no number is not stored: the area divides.
            double area = 0.0;
            const QStringList words = entry.value.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (!words.isEmpty() && ReadLogDouble(words.first(), area))
                current->SetDouble(QStringLiteral("1D.RefArea"), area, 999999.0);
        } else if (label == QLatin1String("Ref. Len") && ReadReferenceTriple(entry.value, triple)) {
            current->SetDVector3D(QStringLiteral("1D.RefLength"), triple, unset);
        } else if (label == QLatin1String("Ref. Point") && ReadReferenceTriple(entry.value, triple)) {
            current->SetDVector3D(QStringLiteral("1D.RefPoint"), triple, unset);
        }
    }
    return true;
}

STransformMatrix CFrisaSimulation::GetTransformation(const QString &kind, const QString &name) const
{
    STransformMatrix transform;
    const QStringList block = ExtractGlobalLogSection(BlockHeader(kind, name), BlockEnds(), ConvertWords());
    // Lines are multiplied in log order, and that order counts: an offset of 1 and a scale of 2
    // combine to 2x+2 or 2x+1 depending on which comes first. A line whose numbers cannot be read
    // adds nothing.
    for (int n = 0; n < block.size(); ++n) {
        const QString &line = block[n];
        DVector3D triple;
        if (line.contains(QLatin1String("offset"))) {
            if (ReadTriple(line, triple)) {
                DMatrix4x4 translation;
                translation.Translation(triple);
                transform.PreMultiply(translation);
            }
            continue;
        }
        if (line.contains(QLatin1String("scale"))) {
            if (ReadTriple(line, triple)) {
                DMatrix4x4 scaling;
                scaling.AxisScaling(triple);
                transform.PreMultiply(scaling);
            }
            continue;
        }
        if (line.contains(QLatin1String("rotate")) && n + 6 < block.size()) {
            DMatrix4x4 rotation;
            int row = 0;
            while (row < 3 && ReadRow(block[n + 3 * row], rotation, row))
                ++row;
            // A matrix with only one or two rows read is dropped, since it would distort the grid.
            if (row == 3)
                transform.PreMultiply(rotation);
            // Goes on after the last row line read or tried.
            n += 3 * std::min(row, 2);
        }
    }
    return transform;
}

IVector3D CFrisaSimulation::GetConvertFlags(const QString &kind, const QString &name) const
{
    IVector3D flags;
    for (const QString &line : ExtractGlobalLogSection(BlockHeader(kind, name), BlockEnds(), ConvertWords())) {
        // One line marks one axis at most; flags for several axes come from separate lines.
        for (int axis = 0; axis < 3; ++axis) {
            if (line.contains(ConvertWords()[axis])) {
                flags.At(axis) = 1;
                break;
            }
        }
    }
    return flags;
}

bool CFrisaSimulation::ApplyTransformations(bool applyConvert)
{
    const struct {
        qint64 itemType;
        const char *kind;
    } kinds[] = {{CFormation::kItemType, "formation"}, {CBody::kItemType, "body"}, {CZone::kItemType, "zone"}};
    for (const auto &entry : kinds) {
        const QString kind = QString::fromLatin1(entry.kind);
        for (CItem *item : GetItemList(entry.itemType)) {
            const auto *frisa = dynamic_cast<const CFrisaItem *>(item);
            // Skips items that have no log name to look up and those whose id is not above the
            // offset.
            if (!frisa || item->GetId() <= GetIdOffset())
                continue;
            // The default formation's block stands under its log name.
            QString name = frisa->GetAnalyzeName();
            // Reverses the renaming done in ReadFormations, where the heading name "formation"
            // became the default formation's name.
            if (entry.itemType == CFormation::kItemType && name == kDefaultFormation)
                name = kind;
            const STransformMatrix transform = GetTransformation(kind, name);
            if (!transform.IsIdentity())
                item->GridChanged(transform, false);
            // Zones get their flags even when their transformation is the identity, and after the
            // grid was changed.
            if (entry.itemType == CZone::kItemType)
                item->SetConvert(GetConvertFlags(kind, name), applyConvert);
        }
    }
    return true;
}
