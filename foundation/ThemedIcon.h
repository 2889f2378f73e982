#pragma once

#include <QIcon>
#include <QString>

// The desktop icon theme's picture for one of the program's icon paths
// (undo.png of the icon folder is "edit-undo"), the drawn icon under that
// path where the theme has no such name or the path has no standard name.
QIcon ThemedIcon(const QString &resourcePath);
// The standard theme name of an icon path, empty when it has none.
QString IconThemeName(const QString &resourcePath);

// Makes the standard names resolve: a desktop without an icon theme of its
// own (or one that lacks a name) falls back on the freely licensed theme
// the program installs with its packages. Call once the application exists.
void InstallIconTheme();
// The theme InstallIconTheme falls back on.
QString FallbackIconThemeName();
