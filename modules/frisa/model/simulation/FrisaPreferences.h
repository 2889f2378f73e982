#pragma once

#include <QString>
#include <QStringList>

class CDataPack;

// The Frisa keys of the preferences pack. Each accessor reads or writes the
// pack given, or the application preferences when it is null; a value equal
// to the key's default removes the key.
QString GetDefaultFrisaExec(const CDataPack *pack = nullptr);
void SetDefaultFrisaExec(const QString &value, CDataPack *pack = nullptr);
bool IsSplitInputFile(const CDataPack *pack = nullptr);
void SetSplitInputFile(bool value, CDataPack *pack = nullptr);
// Prefix pairs stored flat: remote prefix, local prefix, remote, local ...
QStringList GetPrefixTranslationList(const CDataPack *pack = nullptr);
void SetPrefixTranslationList(const QStringList &list, CDataPack *pack = nullptr);

// A path the solver's machine wrote, as this machine reaches it: the first
// pair whose remote prefix begins the path (case-sensitive) at a folder
// boundary (the prefix is the whole path, ends in a separator or is followed
// by one, / or \) puts its local prefix in place of it; unchanged when none
// does. Reads the application preferences.
QString TranslatePathPrefix(const QString &path);
// The reverse: the first pair whose local prefix begins the path puts its
// remote prefix in place of it.
QString LocalToRemotePath(const QString &path);
