/*
 * Formats numbers and banners for the solver's input text and explains why a word may not be
 * written into it. The functions keep no state and can be called in any order.
 */
#include "modules/kelvo/model/solver/KelvoInputText.h"

#include <QTextStream>

QString KelvoInputNumber(double value)
{
    // Six significant digits are kept, so 1234567 becomes "1.23457e+06".
    return QString::number(value, 'g', 6);
}

void WriteKelvoBanner(QTextStream &out, const QString &title)
{
    // The two extra characters cover the blanks around the title: "Mesh" gets six percent signs,
    // and both lines are eight characters wide.
    const QString rule = QStringLiteral("!%1!\n").arg(QString(title.size() + 2, QLatin1Char('%')));
    out << "\n\n" << rule << "! " << title << " !\n" << rule;
}

QString KelvoTokenRefusal(const QString &word, KelvoToken_e kind, const QString &what)
{
    bool unsafe = word.startsWith(QLatin1Char('-')) || word.startsWith(QLatin1Char('!'));
    // An empty word passes this loop and the tests around it, so it is not refused.
    for (const QChar c : word)
        unsafe = unsafe || c.isSpace() || c.category() == QChar::Other_Control;
    if (kind == KelvoToken_e::Name)
        unsafe = unsafe || word.contains(QLatin1Char('/')) || word.contains(QLatin1Char('\\')) ||
                 word.contains(QLatin1String(".."));
    if (!unsafe)
        return QString();
    const QString rule = kind == KelvoToken_e::Name
                             ? QStringLiteral("a single word without white space, control characters, path "
                                              "separators or \"..\", not beginning with \"-\" or \"!\"")
                             : QStringLiteral("a single word without white space or control characters, not "
                                              "beginning with \"-\" or \"!\"");
    // The three texts go in with one arg() call, so a "%1" inside the word is not itself replaced.
    return QStringLiteral("the %1 \"%2\" must be %3.").arg(what, word, rule);
}
