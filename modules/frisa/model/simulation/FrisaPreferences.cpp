/*
 * Gives access to the Frisa preferences and converts paths between the solver's machine and this
 * one. The accessors pick their pack through Read or Write, while both path conversions share
 * ReplacePrefix and use the application preferences.
 */
#include "modules/frisa/model/simulation/FrisaPreferences.h"

#include "core/preferences/CPreferences.h"
#include "core/preferences/PreferenceKeys.h"

namespace {

const CDataPack &Read(const CDataPack *pack) { return pack ? *pack : CPreferences::Instance(); }
CDataPack &Write(CDataPack *pack) { return pack ? *pack : CPreferences::Instance(); }

bool IsSeparator(QChar c)
{
    return c == QLatin1Char('/') || c == QLatin1Char('\\');
}

// Whether the prefix begins the path up to a folder boundary: /data begins
// /data and /data/x, not /database.
bool BeginsFolder(const QString &path, const QString &prefix)
{
    // Every string starts with an empty prefix, so an unfilled pair would otherwise match first
    // and hide those after it.
    if (prefix.isEmpty() || !path.startsWith(prefix, Qt::CaseSensitive))
        return false;
    // The length test must come first: when path and prefix are equal, there is no character at
    // prefix.size() to read.
    return path.size() == prefix.size() || IsSeparator(prefix.back()) || IsSeparator(path.at(prefix.size()));
}

// The first pair (from, to) in the flat list whose "from" prefix begins the
// path replaces it by "to"; from is 0 for remote-to-local, 1 for the reverse.
QString ReplacePrefix(const QString &path, int from)
{
    const QStringList pairs = GetPrefixTranslationList();
    // The bound skips a last element without a partner. Order matters, as the first match wins and
    // its result is not translated again.
    for (int p = 0; p + 1 < pairs.size(); p += 2) {
        const QString &prefix = pairs.at(p + from);
        if (BeginsFolder(path, prefix))
            return pairs.at(p + 1 - from) + path.mid(prefix.size());
    }
    return path;
}

} // namespace

QString GetDefaultFrisaExec(const CDataPack *pack)
{
    const auto &key = PreferenceKey::DefaultFrisaExec;
    return Read(pack).GetString(QLatin1String(key.Key), QLatin1String(key.Default));
}

void SetDefaultFrisaExec(const QString &value, CDataPack *pack)
{
    const auto &key = PreferenceKey::DefaultFrisaExec;
    Write(pack).SetString(QLatin1String(key.Key), value, QLatin1String(key.Default));
}

bool IsSplitInputFile(const CDataPack *pack)
{
    const auto &key = PreferenceKey::IsSplitInputFile;
    return Read(pack).GetBool(QLatin1String(key.Key), key.Default);
}

void SetSplitInputFile(bool value, CDataPack *pack)
{
    const auto &key = PreferenceKey::IsSplitInputFile;
    Write(pack).SetBool(QLatin1String(key.Key), value, key.Default);
}

QStringList GetPrefixTranslationList(const CDataPack *pack)
{
    return Read(pack).GetStringList(QLatin1String(PreferenceKey::PrefixTranslationList), {});
}

void SetPrefixTranslationList(const QStringList &list, CDataPack *pack)
{
    Write(pack).SetStringList(QLatin1String(PreferenceKey::PrefixTranslationList), list, {});
}

QString TranslatePathPrefix(const QString &path) { return ReplacePrefix(path, 0); }
QString LocalToRemotePath(const QString &path) { return ReplacePrefix(path, 1); }
