#pragma once

#include <QList>
#include <QStringList>

// The product's release history, newest release first. Line 0 of a release
// is its title; a further line is a heading when, trimmed, it ends in ":",
// else an item; leading blanks (none, two or four) give its level.
const QList<QStringList> &FeatureReleases();
const QList<QStringList> &BugFixReleases();
