#pragma once

#include <QString>
#include <QStringList>

class CCgnsFile;

// While a scope lives (one Analyze, open or refresh), the fields that the
// listings of CGNS files leave out, their array being kept in a form the
// program does not read, are noted once each for the gesture's one
// message. Notes are taken on the scope's thread only; scopes nest, the
// outermost keeps the notes until it goes.
class CCgnsRefusedFields
{
public:
    CCgnsRefusedFields();
    ~CCgnsRefusedFields();
    CCgnsRefusedFields(const CCgnsRefusedFields &) = delete;
    CCgnsRefusedFields &operator=(const CCgnsRefusedFields &) = delete;

    // Notes why a field is left out; nothing outside a scope.
    static void Note(const QString &refusal);
    // The reasons noted and not told yet, in the order found.
    static QStringList Notes();
    // The message that names them ("These fields are not read:\n..."); empty
    // when there are none.
    static QString Message();
    // Takes them as told: a later Message names only those noted after.
    static void Told();
    // The message, between `before` and `after` (other warnings of the
    // gesture) where they are not empty, in one warning box under the
    // title; nothing when all are empty. The notes are told.
    static void Tell(const QString &title, const QString &before = QString(), const QString &after = QString());

    // The name of field `field` of the solution when its array may be read
    // (CCgnsFile::FieldRefusal); false when it cannot be named, or when it
    // is refused, which is noted.
    static bool ReadableField(const CCgnsFile &file, int base, int zone, int solution, int field, QString &name);
};
