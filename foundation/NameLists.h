#pragma once

#include <QIcon>
#include <QStringList>
#include <QVector>
#include <QtGlobal>

// Vocabularies shown in combo boxes, table columns and captions. The
// position of a name is the number the model stores, so the order of every
// list is fixed.

const QStringList &PhantomShapeNames();     // by phantom shape number
const QStringList &StructuredFaceNames();   // by structured block face number
const QStringList &AnalyzeViewNames();      // by analysis view kind
const QStringList &AnalyzeItemTypeNames();  // by analysis item type
const QStringList &DataFilterTypeNames();   // by data filter type
const QStringList &ColormapNames();         // by colormap preset index
const QStringList &ChartThemeNames();       // by the toolkit's chart theme number
const QStringList &StyleSheetList();        // by application theme number
const QStringList &InputActionNames();      // by input action number

// Chart theme numbers of the time-history chart's "Theme" positions 0..3.
const QVector<int> &ChartThemeByIndex();

// Icon of an analysis view kind (0 table, 1 plot); empty for any other kind.
QIcon AnalyzeViewKindIcon(qint64 kind);
// Analysis view kind of an analysis item type; 2 for a type that has none.
int AnalyzeItemTypeGroup(qint64 type);
// Icon of an analysis item type; empty for an unknown type.
QIcon AnalyzeItemTypeIcon(qint64 type);
// Icon of a variable's data location (0 constant, 1 nodes, 2 cell centres).
QIcon DataLocationIcon(qint64 location);
