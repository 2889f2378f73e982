#include "modules/frisa/model/log/CGlobalLog.h"

#include <QTextStream>

namespace
{
const QString kExecutionBanner = QStringLiteral("##### Execution #####");
const QString kExecutionStart = QStringLiteral("# Execution H-hour:");
const QString kTransformationPrefix = QStringLiteral("# Transformations for ");
} // namespace

void CGlobalLog::Read(QTextStream &in)
{
    Clear();
    bool inBanner = false;
    QString line;
    while (in.readLineInto(&line)) {
        if (!line.startsWith(QLatin1Char('#')) || line.contains(QLatin1String("---")))
            continue;
        if (line.contains(kExecutionStart)) {
            m_Lines.clear();
            inBanner = line.contains(kExecutionBanner);
        } else if (!inBanner) {
            inBanner = line.contains(kExecutionBanner);
        }
        if (!inBanner)
            m_Lines.append(line);
    }
    IndexTransformations();
}

void CGlobalLog::Clear()
{
    m_Lines.clear();
    m_TransformationLines.clear();
    m_Folder.clear();
}

void CGlobalLog::IndexTransformations()
{
    for (int n = 0; n < m_Lines.size(); ++n) {
        if (m_Lines[n].contains(kTransformationPrefix))
            m_TransformationLines.append(n);
    }
}

int CGlobalLog::FindHeader(const QString &header) const
{
    if (header.contains(kTransformationPrefix)) {
        for (const int n : m_TransformationLines) {
            if (m_Lines[n].contains(header))
                return n;
        }
        return -1;
    }
    for (int n = 0; n < m_Lines.size(); ++n) {
        if (m_Lines[n].contains(header))
            return n;
    }
    return -1;
}

QStringList CGlobalLog::Extract(const QString &header, const QStringList &endMarkers,
                                const QStringList &exclusions) const
{
    QStringList section;
    const int start = FindHeader(header);
    if (start < 0)
        return section;
    const auto containsAny = [](const QString &line, const QStringList &words) {
        for (const QString &word : words) {
            if (line.contains(word))
                return true;
        }
        return false;
    };
    for (int n = start + 1; n < m_Lines.size(); ++n) {
        const QString &line = m_Lines[n];
        if (containsAny(line, endMarkers) && !containsAny(line, exclusions))
            break;
        section.append(line);
    }
    return section;
}

QString CGlobalLog::FirstLineContaining(const QString &text) const
{
    const int n = FindHeader(text);
    return n < 0 ? QString() : m_Lines[n];
}
