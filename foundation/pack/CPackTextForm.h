#pragma once

#include "foundation/geometry/DMatrix4x4.h"
#include "foundation/geometry/DVector3D.h"
#include "foundation/geometry/IVector3D.h"

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QVector>

// The texts under which a text-mode pack keeps its typed values: the text
// written for a value read with a given default, the text of the default
// itself (an entry is removed when the two are equal), and the value read
// back from a text, the default standing in for an empty or unreadable one.
class CPackTextForm
{
public:
    // Most types: empty when the value equals the default, else Format.
    template <typename T>
    static QString ValueText(const T &value, const T &defaultValue)
    {
        return value == defaultValue ? QString() : Format(value);
    }
    // A double equal to its default is written as "Default".
    static QString ValueText(double value, double defaultValue);
    // Lists are always written in full.
    static QString ValueText(const QVector<qint64> &value, const QVector<qint64> &defaultValue);
    static QString ValueText(const QStringList &value, const QStringList &defaultValue);

    template <typename T>
    static QString DefaultText(const T &)
    {
        return QString();
    }
    static QString DefaultText(const QVector<qint64> &defaultValue);
    static QString DefaultText(const QStringList &defaultValue);

    static QString Format(double value);
    static QString Format(qint64 value);
    static QString Format(bool value);
    static QString Format(const QPoint &value);
    static QString Format(const QPointF &value);
    static QString Format(const QColor &value);
    static QString Format(const QFont &value);
    static QString Format(const QVector<qint64> &value);
    static QString Format(const QStringList &value);
    static QString Format(const IVector3D &value);
    static QString Format(const DVector3D &value);
    static QString Format(const DMatrix4x4 &value);

    static double Read(const QString &text, double defaultValue);
    static qint64 Read(const QString &text, qint64 defaultValue);
    static bool Read(const QString &text, bool defaultValue);
    static QPoint Read(const QString &text, const QPoint &defaultValue);
    static QPointF Read(const QString &text, const QPointF &defaultValue);
    // A text that names no colour gives an invalid colour, not the default.
    static QColor Read(const QString &text, const QColor &defaultValue);
    static QFont Read(const QString &text, const QFont &defaultValue);
    static QVector<qint64> Read(const QString &text, const QVector<qint64> &defaultValue);
    static QStringList Read(const QString &text, const QStringList &defaultValue);
    static IVector3D Read(const QString &text, const IVector3D &defaultValue);
    // Three numbers separated by commas, or else by spaces.
    static DVector3D Read(const QString &text, const DVector3D &defaultValue);
    // Sixteen numbers give the whole matrix; nine give the upper-left
    // three-by-three block of an identity.
    static DMatrix4x4 Read(const QString &text, const DMatrix4x4 &defaultValue);
};
