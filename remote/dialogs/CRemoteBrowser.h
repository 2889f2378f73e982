#pragma once

#include <QDialog>
#include <QStringList>
#include <QVector>

#include <memory>

class IRemoteConnection;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

// A modal file dialog over the configured servers: lists one remote
// directory at a time through a connection of its own, with a back and
// forward history that may span servers, and returns the remote path
// picked. Directories are shown in bold and first; names beginning with "."
// are never listed.
class CRemoteBrowser : public QDialog
{
    Q_OBJECT

public:
    // A directory picker and a file picker; an empty text when no server
    // could be reached or the dialog was cancelled. Server -1 lets the user
    // choose among all servers; the type filter is not applied.
    static QString GetRemoteDirectory(qint64 serverId, QWidget *parent, const QString &title,
                                      const QString &startPath);
    static QString GetRemoteFileName(qint64 serverId, QWidget *parent, const QString &title,
                                     const QString &startPath, const QString &typeFilter);

    explicit CRemoteBrowser(QWidget *parent = nullptr);
    ~CRemoteBrowser() override;

    void SetServerId(qint64 serverId) { m_nServerId = serverId; }
    void SetStartPath(const QString &path) { m_StartPath = path; }
    void SetDirectoryMode(bool directoryMode) { m_bDirectoryMode = directoryMode; }
    // Connects to the first server that accepts and opens the start path;
    // false when none does.
    bool Initialize();
    // "/" followed by each segment of the current location and "/".
    QString GetCurrentPath() const;
    QString GetSelectedPath() const { return m_SelectedPath; }
    IRemoteConnection *Connection() const { return m_pConnection.get(); }

public slots:
    void on_m_pPathE_returnPressed();
    void on_m_pList_itemActivated(QListWidgetItem *item);
    void on_m_pSelectB_clicked();
    void on_m_pCancelB_clicked();
    void on_m_pLocationTree_itemClicked(QTreeWidgetItem *item, int column);
    void on_m_pList_itemClicked(QListWidgetItem *item);
    void on_m_pList_itemSelectionChanged();
    void on_m_pBackB_clicked();
    void on_m_pForwardB_clicked();
    void on_m_pUpB_clicked();
    void on_m_pRefreshB_clicked();
    void on_m_pNewB_clicked();
    void on_m_pDeleteB_clicked();
    void on_m_pFileTypeCB_currentIndexChanged(int index);
    void on_m_pChangePathB_clicked();

private:
    static QString RunPicker(qint64 serverId, QWidget *parent, const QString &title, const QString &startPath,
                             bool directoryMode);
    QToolButton *AddToolButton(const char *objectName, const char *icon);
    void BuildForm();
    void UpdateList();
    // Moves to the location on the server, a new step of the history.
    void Visit(const QStringList &location, qint64 serverId);
    qint64 CurrentServerId() const;
    static bool IsDirectoryEntry(const QListWidgetItem *item);
    // The path typed, from the home directory when it does not begin at
    // the root, as segments.
    QStringList TypedLocation(const QString &text) const;

    QToolButton *m_pBackB = nullptr;
    QToolButton *m_pForwardB = nullptr;
    QToolButton *m_pUpB = nullptr;
    QLineEdit *m_pPathE = nullptr;
    QToolButton *m_pChangePathB = nullptr;
    QToolButton *m_pRefreshB = nullptr;
    QToolButton *m_pNewB = nullptr;
    QToolButton *m_pDeleteB = nullptr;
    QTreeWidget *m_pLocationTree = nullptr;
    QListWidget *m_pList = nullptr;
    QLabel *m_pFileNameT = nullptr;
    QLineEdit *m_pFileNameE = nullptr;
    QComboBox *m_pFileTypeCB = nullptr;
    QPushButton *m_pSelectB = nullptr;
    QPushButton *m_pCancelB = nullptr;

    std::unique_ptr<IRemoteConnection> m_pConnection;
    QVector<QTreeWidgetItem *> m_ServerItems;
    QVector<qint64> m_ServerIds;
    QVector<QStringList> m_BackHistory;
    QVector<qint64> m_BackServerIds;
    QVector<QStringList> m_ForwardHistory;
    QVector<qint64> m_ForwardServerIds;
    qint64 m_nServerId = -1;
    QString m_StartPath;
    bool m_bDirectoryMode = true;
    QString m_SelectedPath;
};
