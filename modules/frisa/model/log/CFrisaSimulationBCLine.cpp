// One boundary-condition line of the global log's topology section: face,
// index ranges and the BC text with its keyword, flags and parameters.
#include "modules/frisa/model/simulation/CFrisaSimulation.h"

#include "foundation/NameLists.h"
#include "modules/frisa/model/log/CLogItemNames.h"
#include "modules/frisa/model/log/GlobalLogFields.h"
#include "modules/frisa/model/vocabulary/FrisaBCVocabulary.h"
#include "modules/frisa/model/vocabulary/FrisaChimeraVocabulary.h"
#include "modules/frisa/model/vocabulary/FrisaGasVocabulary.h"
#include "modules/frisa/model/vocabulary/FrisaTurbulenceVocabulary.h"
#include "modules/frisa/model/zones/CZone.h"
#include "io/text/ParsePlainDecimal.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace
{
struct SBCKeyword {
    const char *keyword;
    qint32 type;
    qint64 subType;
};

// Emesh keywords have their sub-type by face (see EmeshSubType).
const SBCKeyword kKeywords[] = {
    {"noslip", 0, 1},       {"impermeable", 0, 0},   {"symmetry", 2, -1},     {"axis", 3, -1},
    {"periodic", 4, -1},    {"omesh", 5, -1},        {"riemann", 1, 0},       {"turkel", 1, 1},
    {"fixed", 1, 2},        {"extrap", 1, 3},        {"riemann.inlet", 1, 4}, {"riemann.outlet", 1, 5},
    {"turkel.inlet", 1, 6}, {"turkel.outlet", 1, 7}, {"inout", 1, 8},         {"inlet", 1, 9},
    {"outlet", 1, 10},      {"emesh.i", 6, 0},       {"emesh.j", 6, 1},       {"emesh.k", 6, 2},
    {"intake", 7, -1},      {"pressure.inlet", 9, -1},
};

// The position of the keyword's axis among the face's in-plane axes.
qint64 EmeshSubType(int keywordAxis, int faceAxis)
{
    static const qint64 table[3][3] = {{0, 1, 0}, {0, 1, 1}, {1, 0, 0}};
    return table[keywordAxis][faceAxis];
}

struct SBCParameter {
    QString keyword;
    QString name;
    double factor;
};

const QVector<SBCParameter> &BCParameters()
{
    static const QVector<SBCParameter> parameters = [] {
        QVector<SBCParameter> list{
            {QStringLiteral("auto.angle.tolerance.rad"), QStringLiteral("SurfaceAngleTolerance"), 57.29577951308232},
            {QStringLiteral("auto.length.tolerance"), QStringLiteral("SurfaceDistanceTolerance"), 1.0}};
        const QStringList &keywords = FrisaBCVariableKeywords();
        const QStringList &names = FrisaBCVariableNames();
        for (int n = 0; n < keywords.size() && n < names.size(); ++n)
            list.append({keywords[n], names[n], 1.0});
        return list;
    }();
    return parameters;
}

// One "axis=first,last" field, clamped into the zone; why it cannot be
// read, or empty. A range that reaches outside the zone's nodes adds the
// note of what is kept.
QString ReadRange(const QString &field, int faceAxis, const IVector3D &dims, IVector3D &start, IVector3D &end,
                  QStringList &notes)
{
    const QString text = field.trimmed();
    const QString shown = QStringLiteral("\"%1\"").arg(ShownLogText(text));
    const QStringList parts = text.split(QLatin1Char('='));
    const int axis = parts.size() == 2 ? QStringList{"i", "j", "k"}.indexOf(parts[0]) : -1;
    const QStringList bounds = parts.size() == 2 ? parts[1].split(QLatin1Char(',')) : QStringList();
    bool firstOk = false;
    bool lastOk = false;
    const qint64 first = bounds.size() == 2 ? bounds[0].toLongLong(&firstOk, 10) : 0;
    const qint64 last = bounds.size() == 2 ? bounds[1].toLongLong(&lastOk, 10) : 0;
    if (axis < 0 || !firstOk || !lastOk)
        return QStringLiteral("its range %1 is no axis i, j or k with a first and a last node").arg(shown);
    if (axis == faceAxis)
        return QStringLiteral("its range %1 runs along the face's own axis").arg(shown);
    if (last < first)
        return QStringLiteral("its range %1 ends before it starts").arg(shown);
    const qint64 from = std::max<qint64>(first, 1);
    const qint64 to = std::min<qint64>(last, dims.At(axis));
    if (to < from)
        return QStringLiteral("its range %1 lies outside the zone's nodes 1 to %2 along %3")
            .arg(shown)
            .arg(dims.At(axis))
            .arg(parts[0]);
    if (from != first || to != last)
        notes.append(QStringLiteral("its range %1 reaches outside the zone's nodes 1 to %2 along %3, nodes %4 to %5 "
                                    "are kept")
                         .arg(shown)
                         .arg(dims.At(axis))
                         .arg(parts[0])
                         .arg(from)
                         .arg(to));
    start.At(axis) = from;
    end.At(axis) = to;
    return QString();
}

// A number of the log as a finite double: plain decimal text only (no
// "nan", "inf", hexadecimal or a value beyond a double's range).
bool ReadFiniteNumber(const QString &text, double &value)
{
    const QByteArray bytes = text.toLatin1();
    return !bytes.isEmpty() && ParsePlainDecimal(bytes.constData(), bytes.constData() + bytes.size(), value) &&
           std::isfinite(value);
}

// Whether the character before "keyword=" ends another word (a letter, a
// digit, "." or "_"), so that the text is no assignment of the keyword.
bool InsideWord(const QString &text, int at)
{
    const QChar before = text[at - 1];
    return before.isLetterOrNumber() || before == QLatin1Char('.') || before == QLatin1Char('_');
}

// Whether "keyword=" stands right after a character that is neither a
// blank nor part of a longer word (a comma, a semicolon): such a value is
// not the keyword's, and is not read.
bool StandsWithoutBlank(const QString &text, const QString &keyword)
{
    const QString assignment = keyword + QLatin1Char('=');
    for (int at = text.indexOf(assignment); at > 0; at = text.indexOf(assignment, at + 1)) {
        if (text[at - 1] != QLatin1Char(' ') && !InsideWord(text, at))
            return true;
    }
    return false;
}

// How many times "keyword=" stands in the text as the keyword's own, after
// a blank or after a comma or semicolon.
int AssignmentCount(const QString &text, const QString &keyword)
{
    const QString assignment = keyword + QLatin1Char('=');
    int count = 0;
    for (int at = text.indexOf(assignment); at >= 0; at = text.indexOf(assignment, at + 1))
        count += at > 0 && InsideWord(text, at) ? 0 : 1;
    return count;
}

// The value after " keyword=": blanks dropped, up to the next ",", without
// "%"; its text as written is the shown one. False, with why, when it is
// missing or no finite number; a bare number after the comma is taken as a
// decimal comma's.
bool ReadBCValue(const QString &text, const QString &keyword, double &number, QString &shown, QString &why)
{
    const QStringList pieces = RemoveBlanks(TextAfterKeyword(text, keyword)).split(QLatin1Char(','));
    shown = ShownLogText(pieces.value(0));
    QString value = pieces.value(0);
    value.remove(QLatin1Char('%'));
    double next = 0.0;
    if (value.isEmpty()) {
        why = QStringLiteral("it has no value");
        return false;
    }
    if (pieces.size() > 1 && ReadFiniteNumber(pieces[1], next)) {
        why = QStringLiteral("\"%1,%2\" is no finite number").arg(ShownLogText(pieces[0]), ShownLogText(pieces[1]));
        return false;
    }
    if (!ReadFiniteNumber(value, number)) {
        why = QStringLiteral("\"%1\" is no finite number").arg(shown);
        return false;
    }
    return true;
}

// The wall value a log gives is the one chosen: its temperature, flux or
// emissivity, and its vibrational temperature or flux, so that the next
// input file writes it as the dock shows it.
void ChooseLoggedWallValues(CZone &zone, const std::function<QString(const QString &)> &parameterKey)
{
    const auto given = [&](const char *name) {
        return zone.GetDouble(parameterKey(QLatin1String(name)), 999999.0) != 999999.0;
    };
    const char *const wallValues[] = {"Temperature", "Flux", "Emissivity"};
    for (int choice = 0; choice < 3; ++choice) {
        if (given(wallValues[choice])) {
            zone.SetDouble(parameterKey(QStringLiteral("UseFlux")), choice, 999999.0);
            break;
        }
    }
    if (given("VibTemperature"))
        zone.SetDouble(parameterKey(QStringLiteral("UseVibFlux")), 0, 999999.0);
    else if (given("VibFlux"))
        zone.SetDouble(parameterKey(QStringLiteral("UseVibFlux")), 1, 999999.0);
}

// A topology line as a BC line reads it: the line text without "#", line
// feeds and tabs, its blank-free fields, the face and, with three fields or
// more, the keyword's entry.
struct SBCLineHead {
    QString text;
    QStringList fields;
    int face = -1;
    const SBCKeyword *keyword = nullptr;
};

// False for a line that is no BC line: no face, a keyword of no BC, or a
// pair's keyword on its max face.
bool ReadBCLineHead(const QString &line, SBCLineHead &head)
{
    head.text = line;
    head.text.remove(QLatin1Char('#'));
    head.text.remove(QLatin1Char('\n'));
    head.text.remove(QLatin1Char('\t'));
    head.fields = RemoveBlanks(head.text).split(QLatin1Char(';'));
    const QStringList &faces = StructuredFaceNames();
    for (int n = 0; n < faces.size() && head.face < 0; ++n) {
        if (head.fields[0].compare(faces[n], Qt::CaseInsensitive) == 0)
            head.face = n;
    }
    if (head.face < 0)
        return false;
    if (head.fields.size() < 3)
        return true;
    const QString keyword = head.fields.last().trimmed().section(QLatin1Char(','), 0, 0);
    const auto found = std::find_if(std::begin(kKeywords), std::end(kKeywords),
                                    [&keyword](const SBCKeyword &entry) { return keyword == entry.keyword; });
    if (found == std::end(kKeywords) || ((found->type == 4 || found->type == 5) && head.face % 2 == 1))
        return false;
    head.keyword = found;
    return true;
}
} // namespace

bool CFrisaSimulation::IsBCLine(const QString &line)
{
    SBCLineHead head;
    return ReadBCLineHead(line, head);
}

QStringList CFrisaSimulation::ReadBCLine(CZone &zone, const QString &line)
{
    SBCLineHead head;
    if (!ReadBCLineHead(line, head))
        return {};
    const auto leftOut = [](const QString &why) {
        return QStringList{QStringLiteral("the boundary condition is left out, %1").arg(why)};
    };
    if (!head.keyword)
        return leftOut(QStringLiteral("the line gives no index range"));
    const QString &text = head.text;
    const QStringList &fields = head.fields;
    const int face = head.face;
    const int faceAxis = face / 2;
    const QString bcText = fields.last().trimmed();
    const qint32 type = head.keyword->type;
    const qint64 subType =
        type == 6 ? EmeshSubType(int(head.keyword->subType), faceAxis) : head.keyword->subType;

    const IVector3D dims = zone.GetDimensions();
    IVector3D start{1, 1, 1};
    IVector3D end = dims;
    QStringList faults;
    for (int n = 1; n + 1 < fields.size(); ++n) {
        const QString why = ReadRange(fields[n], faceAxis, dims, start, end, faults);
        if (!why.isEmpty())
            return leftOut(why);
    }

    const bool wall = type == 0;
    qint64 wallFunction = 0;
    const QStringList wallKeywords = FrisaWallFunctionKeywords();
    for (int n = 0; wall && n < wallKeywords.size() && wallFunction == 0; ++n) {
        if (!wallKeywords[n].trimmed().isEmpty() && bcText.contains(wallKeywords[n].trimmed()))
            wallFunction = n;
    }
    const qint64 id = zone.AddBC(face, type, false);
    const auto key = [id](const QString &name) { return QStringLiteral("BC.%1.%2").arg(id).arg(name); };
    zone.SetInt(key("Priority"), id - 1, 0);
    zone.SetInt(key("BCSubType"), subType, -1);
    zone.SetBool(key("IsForce"), wall && !bcText.contains(QLatin1String("not.force")), true);
    zone.SetInt(key("IsDistance"), wall && !bcText.contains(QLatin1String("not.distance")) ? 1 : 0, 2);
    zone.SetBool(key("IsEntity"), wall && !bcText.contains(QLatin1String("not.entity")), true);
    zone.SetInt(key("WallFunc"), wallFunction, 2);
    zone.SetBCRange(id, start, end);

    const auto valueLeftOut = [&faults](const QString &what, const QString &why) {
        faults.append(QStringLiteral("%1 is left out, %2").arg(what, why));
    };
    const auto parameterKey = [&key](const QString &name) { return key(QStringLiteral("Parameter.%1").arg(name)); };
    for (const SBCParameter &parameter : BCParameters()) {
        if (!text.contains(QStringLiteral(" %1=").arg(parameter.keyword))) {
            if (StandsWithoutBlank(text, parameter.keyword))
                valueLeftOut(parameter.keyword,
                             QStringLiteral("no blank stands before \"%1=\"").arg(parameter.keyword));
            continue;
        }
        double number = 0.0;
        QString shown;
        QString why;
        if (ReadBCValue(text, parameter.keyword, number, shown, why))
            zone.SetDouble(parameterKey(parameter.name), parameter.factor * number, 999999.0);
        else
            valueLeftOut(parameter.keyword, why);
        if (const int given = AssignmentCount(text, parameter.keyword); given > 1)
            faults.append(QStringLiteral("%1 is given %2 times, only \"%3\" is read")
                              .arg(parameter.keyword)
                              .arg(given)
                              .arg(shown));
    }
    ChooseLoggedWallValues(zone, parameterKey);

    if (text.contains(QLatin1String(" cY="))) {
        zone.SetBool(key("UseComponents"), true, false);
        zone.CDataPack::RemoveChild(QStringLiteral("BCComp.%1").arg(id));
        const QStringList braces =
            TextAfterKeyword(text, QStringLiteral("cY")).split(QLatin1Char('{'), Qt::SkipEmptyParts);
        const QString inner = braces.size() > 1 ? braces[1].section(QLatin1Char('}'), 0, 0) : QString();
        const QStringList &components = FrisaComponentNames();
        for (const QString &entry : RemoveBlanks(inner).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const int open = entry.indexOf(QLatin1Char('('));
            const QString name = open < 0 ? entry : entry.left(open);
            const int index = components.indexOf(name);
            if (index < 0)
                continue;
            QString value = open < 0 ? QString() : entry.mid(open + 1);
            value.remove(QLatin1Char('%'));
            value.remove(QLatin1Char(')'));
            double number = 0.0;
            if (value.isEmpty())
                valueLeftOut(QStringLiteral("the fraction of %1").arg(name), QStringLiteral("it has no value"));
            else if (!ReadFiniteNumber(value, number))
                valueLeftOut(QStringLiteral("the fraction of %1").arg(name),
                             QStringLiteral("\"%1\" is no finite number").arg(ShownLogText(value)));
            else
                zone.SetDouble(QStringLiteral("BCComp.%1.%2.Data").arg(id).arg(index), number, 999999.0);
        }
    }

    QString plain = text;
    plain.remove(QLatin1Char(','));
    const QStringList tokens = plain.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QStringList &modes = FrisaAutoForceNames();
    for (int mode = 0; mode < modes.size(); ++mode) {
        if (tokens.contains(QStringLiteral("auto.force.%1").arg(modes[mode].toLower()))) {
            zone.SetDouble(parameterKey(QStringLiteral("SurfacePriority")), mode, 999999.0);
            break;
        }
    }

    const QString interpolation = QStringLiteral("auto.logical.interpolation.from.zone");
    if (text.contains(interpolation + QLatin1Char('='))) {
        const QString name =
            TextAfterKeyword(text, interpolation).section(QLatin1Char(','), 0, 0, QString::SectionSkipEmpty).trimmed();
        if (const CItem *source = CLogItemNames(*this, CZone::kItemType).Find(name))
            zone.SetDouble(parameterKey(QStringLiteral("LogiInterpZone")), double(source->GetId()), 999999.0);
    }
    return faults;
}
