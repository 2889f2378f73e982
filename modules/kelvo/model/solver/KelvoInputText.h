#pragma once

#include <QString>

class QTextStream;

// The text pieces of the Kelvo input file: numbers as "%g" writes them in the
// C locale, the "!%%…%%!" banners and the check of the words that go raw
// into its lines.

QString KelvoInputNumber(double value);
// Two line ends, the rule line, "! title !", the rule line again.
void WriteKelvoBanner(QTextStream &out, const QString &title);

enum class KelvoToken_e {
    // A word that names an entry or a file prefix: also no "/", "\" or "..".
    Name,
    // A path or any other single word.
    Word
};
// Why the word cannot stand in a line of the solver's files, as "the <what>
// "<word>" must be …" (empty when it can): no
// white space, control character, leading "-" or "!", and for a name no
// path parts.
QString KelvoTokenRefusal(const QString &word, KelvoToken_e kind, const QString &what);
