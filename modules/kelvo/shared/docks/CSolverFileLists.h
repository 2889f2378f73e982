#pragma once

#include "foundation/geometry/IVector3D.h"

#include <QIcon>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

class CDataPack;
class CTableWidget;
class IMimeDataHandler;
class QAbstractButton;
class QObject;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTabWidget;
class QTableWidgetItem;

// The widgets of a solver dock's Output, Table and Log pages; both solver
// forms name them alike (FileListForm).
struct SSolverFileListForm {
    CTableWidget *files[3];
    CTableWidget *parameters[3];
    QTabWidget *tabs[3];
    QSpinBox *outputWriteInterval;
    QComboBox *outputPositionStamp;
    QComboBox *outputFileFormat;
    QSpinBox *tableWriteInterval;
    QComboBox *tablePositionStamp;
    QComboBox *tableShape;
    QComboBox *tableType;
    QLineEdit *points[6];
    QLabel *pointLabels[5];
    QLabel *bcNameLabel;
    QLineEdit *bcName;
    QComboBox *logWriteInterval;
    QComboBox *logWriteToTerminal;
    QAbstractButton *addFile[3];
    QAbstractButton *removeFile[3];
    QAbstractButton *addParameters[3];
};

template <class Form> SSolverFileListForm FileListForm(Form &f)
{
    return {{f.m_pOutputFilesTable, f.m_pTableFilesTable, f.m_pLogFilesTable},
            {f.m_pOutputParametersTable, f.m_pTableParametersTable, f.m_pLogParametersTable},
            {f.m_pOutputTabWidget, f.m_pTableTabWidget, f.m_pLogTabWidget},
            f.m_pOutputWriteIntervalE,
            f.m_pOutputPositionStampCB,
            f.m_pOutputFileFormatCB,
            f.m_pTableWriteIntervalE,
            f.m_pTablePositionStampCB,
            f.m_pTableShapeCB,
            f.m_pTableTypeCB,
            {f.m_pStartingPointXE, f.m_pStartingPointYE, f.m_pStartingPointZE, f.m_pEndPointXE, f.m_pEndPointYE,
             f.m_pEndPointZE},
            {f.m_pTableXT, f.m_pTableYT, f.m_pTableZT, f.m_pStartingPointT, f.m_pEndPointT},
            f.m_pBCNameT,
            f.m_pBCNameE,
            f.m_pLogWriteIntervalCB,
            f.m_pLogWriteToTerminalCB,
            {f.m_pAddOutputFileB, f.m_pAddTableFileB, f.m_pAddLogFileB},
            {f.m_pRemoveOutputFileB, f.m_pRemoveTableFileB, f.m_pRemoveLogFileB},
            {f.m_pAddOutputParameterB, f.m_pAddTableParameterB, f.m_pAddLogParameterB}};
}

// A table of a solver dock: its id, and whether drops reach the dock.
struct SSolverDockTable {
    CTableWidget *table;
    qint64 id;
    bool drops;
};

// Gives each table its id and the dock as drop handler where it takes drops,
// and sends the table's Delete key with its id to the dock's deleter.
void SetUpSolverDockTables(const QVector<SSolverDockTable> &tables, IMimeDataHandler *dock, QObject *context,
                           const std::function<void(QList<QTableWidgetItem *>, qint64)> &deleter);

// The output, table and log file lists of a solver dock over the "Output",
// "Table" and "Log" lists of its settings pack. The dock supplies the pack,
// its edit bracket, the scope texts and vocabulary and the scope dialog;
// the lists share the dock's refreshing flag.
class CSolverFileLists
{
public:
    enum EList { Output = 0, Table = 1, Log = 2 };

    struct SHooks {
        // The settings pack, nullptr without a simulation.
        std::function<CDataPack *()> pack;
        // The change in one edit bracket; false without a simulation.
        std::function<bool(const std::function<void(CDataPack &)> &)> edit;
        // Empty for a scope that no longer resolves.
        std::function<QString(const IVector3D &)> scopeText;
        std::function<QIcon(qint64)> scopeIcon;
        std::function<QStringList(EList, qint64)> names;
        std::function<QStringList(EList, qint64)> descriptions;
        // Runs the scope dialog for the entry; false when cancelled.
        std::function<bool(EList, qint64, QStringList &, QVector<IVector3D> &)> chooseParameters;
    };

    // Wires the pages' buttons, file tables and fields, except the output
    // format and table type choices, whose codes each dock maps itself.
    CSolverFileLists(const SSolverFileListForm &form, bool &refreshing, SHooks hooks);
    ~CSolverFileLists();
    CSolverFileLists(const CSolverFileLists &) = delete;
    CSolverFileLists &operator=(const CSolverFileLists &) = delete;

    // The entry at the current row of the list's file table, -1 for none.
    qint64 CurrentEntry(EList list) const;
    void RefreshFiles(EList list);
    void RefreshFileData(EList list);
    void RefreshFileParameters(EList list);
    void FileSelectionChanged(EList list);
    void AddEntry(EList list);
    void RenameEntry(EList list, QTableWidgetItem *item);
    void AddParameters(EList list);
    void StoreEntryInt(EList list, const QString &suffix, qint64 value, qint64 defaultValue);
    void StoreLogWriteToTerminal(int row);
    void StoreBCName(const QString &text);
    // Empty text stores 0 with the Exist flag cleared; text that is no
    // number stores nothing.
    void StorePoint(const QString &axisKey, const QString &text);
    void ApplyTableTypeRule(int row);
    // Files tables 0 output, 2 log, 4 table; parameters tables 1, 3, 5. A
    // parameter row deletes the list element it shows.
    void DeleteItems(const QList<QTableWidgetItem *> &items, qint64 tableId);

private:
    void Connect();

    SSolverFileListForm m_Form;
    bool &m_bRefreshing;
    SHooks m_Hooks;
    QVector<QMetaObject::Connection> m_Connections;
};
