/*
 * Decodes text bytes, splits text into lines, and reads whole devices or files into string lists
 * by way of CTextLines.
 */
#include "io/text/TextFileLines.h"

#include "io/text/CTextLines.h"

#include <QTextCodec>

QString DecodeTextBytes(const QByteArray &bytes)
{
    QTextCodec *utf8 = QTextCodec::codecForName("UTF-8");
    QTextCodec::ConverterState state;
    const QString text = utf8->toUnicode(bytes.constData(), bytes.size(), &state);
    // remainingChars is not 0 when the bytes stop inside a multi-byte character, which also rules
    // out UTF-8.
    if (state.invalidChars == 0 && state.remainingChars == 0)
        return text;
    if (QTextCodec *windows = QTextCodec::codecForName("Windows-1252"))
        return windows->toUnicode(bytes);
    return QString::fromLatin1(bytes);
}

QStringList SplitTextLines(const QString &text)
{
    QStringList lines;
    int start = 0;
    const int size = text.size();
    for (int i = 0; i < size; ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\n') && c != QLatin1Char('\r'))
            continue;
        lines.append(text.mid(start, i - start));
        // Skipping the LF of a CR LF keeps "a\r\nb" at two lines instead of putting an empty one
        // between them.
        if (c == QLatin1Char('\r') && i + 1 < size && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < size)
        lines.append(text.mid(start));
    return lines;
}

bool ReadTextLines(QIODevice &device, QStringList &lines)
{
    // Reading into a local object leaves the caller's lines untouched on failure.
    CTextLines read;
    if (!read.Read(device))
        return false;
    lines = read.ToList();
    return true;
}

bool ReadTextFileLines(const QString &path, QStringList &lines)
{
    CTextLines read;
    if (!read.ReadFile(path))
        return false;
    lines = read.ToList();
    return true;
}
