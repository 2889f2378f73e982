/*
 * Lets the user walk the directories of remote servers and pick one path. RunPicker sets the
 * options, then Initialize connects and makes the first visit, and only then does the dialog run.
 * The last entry of the back history is the current location, held as path segments, with its
 * server at the same index of a parallel list. Clicks, typed paths and activated entries go
 * through Visit, which adds a step, while Back and Forward move steps between the two histories;
 * both ways end in UpdateList, which lists the current location anew.
 */
#include "remote/dialogs/CRemoteBrowser.h"

#include "core/preferences/CPreferences.h"
#include "core/remote/RemoteConnectionFactory.h"
#include "foundation/IPromptService.h"
#include "foundation/ThemedIcon.h"

#include <QComboBox>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace
{
// Joins segments into an absolute path that always ends in a slash: {"home", "u"} gives "/home/u/"
// and no segments give "/". Callers rely on that slash when they append a name directly.
QString PathOf(const QStringList &location)
{
    QString path = QStringLiteral("/");
    for (const QString &segment : location)
        path += segment + QLatin1Char('/');
    return path;
}
} // namespace

QString CRemoteBrowser::GetRemoteDirectory(qint64 serverId, QWidget *parent, const QString &title,
                                           const QString &startPath)
{
    return RunPicker(serverId, parent, title, startPath, true);
}

QString CRemoteBrowser::GetRemoteFileName(qint64 serverId, QWidget *parent, const QString &title,
                                          const QString &startPath, const QString &)
{
    return RunPicker(serverId, parent, title, startPath, false);
}

QString CRemoteBrowser::RunPicker(qint64 serverId, QWidget *parent, const QString &title, const QString &startPath,
                                  bool directoryMode)
{
    CRemoteBrowser browser(parent);
    browser.SetServerId(serverId);
    browser.setWindowTitle(title);
    browser.SetStartPath(startPath);
    browser.SetDirectoryMode(directoryMode);
    // When Initialize fails the dialog is never shown, and the caller gets the same empty text as
    // after a cancel.
    if (!browser.Initialize() || browser.exec() != QDialog::Accepted)
        return QString();
    return browser.GetSelectedPath();
}

CRemoteBrowser::CRemoteBrowser(QWidget *parent) : QDialog(parent)
{
    BuildForm();
    // Connects the slots named on_<object name>_<signal> to child widgets by object name, so it
    // has to follow BuildForm, and renaming a widget's object name silently cuts off its slot.
    QMetaObject::connectSlotsByName(this);
}

CRemoteBrowser::~CRemoteBrowser() = default;

QToolButton *CRemoteBrowser::AddToolButton(const char *objectName, const char *icon)
{
    auto *button = new QToolButton(this);
    button->setObjectName(objectName);
    button->setIcon(ThemedIcon(icon));
    button->setAutoRaise(true);
    button->setFixedSize(28, 28);
    return button;
}

void CRemoteBrowser::BuildForm()
{
    setWindowTitle("Remote Browser");
    setWindowIcon(QIcon(":/Icons/Browse.png"));
    resize(679, 390);
    m_pBackB = AddToolButton("m_pBackB", ":/Icons/folder_back.png");
    m_pForwardB = AddToolButton("m_pForwardB", ":/Icons/folder_forward.png");
    m_pUpB = AddToolButton("m_pUpB", ":/Icons/folder_up.png");
    m_pPathE = new QLineEdit(this);
    m_pPathE->setObjectName("m_pPathE");
    m_pChangePathB = AddToolButton("m_pChangePathB", ":/Icons/change.png");
    m_pChangePathB->setToolTip("Change Path");
    m_pRefreshB = AddToolButton("m_pRefreshB", ":/Icons/refresh.png");
    m_pNewB = AddToolButton("m_pNewB", ":/Icons/folder_new.png");
    m_pDeleteB = AddToolButton("m_pDeleteB", ":/Icons/Delete.png");
    auto *top = new QHBoxLayout;
    for (QWidget *widget : std::initializer_list<QWidget *>{m_pBackB, m_pForwardB, m_pUpB, m_pPathE, m_pChangePathB,
                                                            m_pRefreshB, m_pNewB, m_pDeleteB})
        top->addWidget(widget);

    m_pLocationTree = new QTreeWidget(this);
    m_pLocationTree->setObjectName("m_pLocationTree");
    m_pLocationTree->setHeaderLabel("Location");
    m_pList = new QListWidget(this);
    m_pList->setObjectName("m_pList");
    m_pList->setSelectionMode(QAbstractItemView::SingleSelection);
    auto *middle = new QSplitter(this);
    middle->addWidget(m_pLocationTree);
    middle->addWidget(m_pList);
    middle->setStretchFactor(1, 1);

    m_pFileNameT = new QLabel("File Name:", this);
    m_pFileNameT->setObjectName("m_pFileNameT");
    m_pFileNameE = new QLineEdit(this);
    m_pFileNameE->setObjectName("m_pFileNameE");
    m_pFileTypeCB = new QComboBox(this);
    m_pFileTypeCB->setObjectName("m_pFileTypeCB");
    m_pFileTypeCB->addItem("All Files (*.*)");
    auto *name = new QHBoxLayout;
    name->addWidget(m_pFileNameT);
    name->addWidget(m_pFileNameE, 1);
    name->addWidget(m_pFileTypeCB);

    m_pSelectB = new QPushButton("Select", this);
    m_pSelectB->setObjectName("m_pSelectB");
    // A dialog presses an auto-default button when Return is typed in a line edit. With this off,
    // Return in the path field only changes the path and does not also select.
    m_pSelectB->setAutoDefault(false);
    m_pCancelB = new QPushButton("Cancel", this);
    m_pCancelB->setObjectName("m_pCancelB");
    m_pCancelB->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_pSelectB);
    buttons->addWidget(m_pCancelB);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(middle, 1);
    layout->addLayout(name);
    layout->addLayout(buttons);
}

bool CRemoteBrowser::Initialize()
{
    m_pConnection = MakeRemoteConnection();
    if (!m_pConnection)
        return false;
    // Clearing the tree deletes its items, so the stored pointers to them are dropped along with
    // it.
    m_pLocationTree->clear();
    m_ServerItems.clear();
    m_ServerIds.clear();
    const CPreferences &preferences = CPreferences::Instance();
    for (const qint64 id : preferences.GetRemoteServerIds()) {
        auto *item = new QTreeWidgetItem(m_pLocationTree, QStringList{preferences.GetRemoteServer(id).Name});
        item->setIcon(0, QIcon(":/Icons/computer.png"));
        // Enabled but not selectable: a server entry reacts to clicks without ever being
        // highlighted.
        item->setFlags(Qt::ItemIsEnabled);
        // Both lists grow together, so the same index gives a tree item and its server id.
        m_ServerItems.append(item);
        m_ServerIds.append(id);
    }
    for (QWidget *button : std::initializer_list<QWidget *>{m_pBackB, m_pForwardB, m_pUpB, m_pRefreshB, m_pNewB})
        button->setEnabled(false);
    // The tree only serves to choose a server, so it is hidden when the caller has fixed one.
    m_pLocationTree->setVisible(m_nServerId == -1);
    // Tries servers in order by acting as if each had been clicked, and stops at the first that
    // connects. With a fixed server id of 7, only the entry with id 7 is tried.
    for (int i = 0; i < m_ServerItems.size() && !m_pConnection->IsConnected(); ++i) {
        if (m_nServerId == -1 || m_nServerId == m_ServerIds[i])
            on_m_pLocationTree_itemClicked(m_ServerItems[i], 0);
    }
    // Handled like a typed path, after a server has been visited at its root. A start path that
    // does not exist therefore gives the usual message and leaves the root listed, and one that
    // names a file fills in the file name.
    if (!m_StartPath.isEmpty()) {
        m_pPathE->setText(m_StartPath);
        on_m_pChangePathB_clicked();
    }
    return m_pConnection->IsConnected();
}

QString CRemoteBrowser::GetCurrentPath() const
{
    return m_BackHistory.isEmpty() ? QStringLiteral("/") : PathOf(m_BackHistory.last());
}

// Gives -1 before the first visit, a value the tree slot never connects to.
qint64 CRemoteBrowser::CurrentServerId() const
{
    return m_BackServerIds.isEmpty() ? -1 : m_BackServerIds.last();
}

// The bold font set by UpdateList is the only record of an entry's kind, so changing the font
// there would change what counts as a directory here.
bool CRemoteBrowser::IsDirectoryEntry(const QListWidgetItem *item)
{
    return item && item->font().bold();
}

// Adds to both back lists at once to keep them the same length, and drops the forward steps, since
// a new step starts a new branch of the history.
void CRemoteBrowser::Visit(const QStringList &location, qint64 serverId)
{
    m_BackHistory.append(location);
    m_BackServerIds.append(serverId);
    m_ForwardHistory.clear();
    m_ForwardServerIds.clear();
    UpdateList();
}

void CRemoteBrowser::UpdateList()
{
    m_pList->clear();
    const bool connected = m_pConnection && m_pConnection->IsConnected();
    // The last back entry is the current location itself, so going back needs at least two.
    m_pBackB->setEnabled(m_BackHistory.size() > 1);
    m_pForwardB->setEnabled(!m_ForwardHistory.isEmpty());
    // An empty location is the root, which has no parent.
    m_pUpB->setEnabled(!m_BackHistory.isEmpty() && !m_BackHistory.last().isEmpty());
    m_pRefreshB->setEnabled(connected);
    m_pNewB->setEnabled(connected);
    if (!connected)
        return;
    const QString path = GetCurrentPath();
    m_pPathE->setText(path);
    const CDataPack listing = m_pConnection->listDirectory(path);
    const QIcon folderIcon = style()->standardIcon(QStyle::SP_DirIcon);
    const QFileIconProvider icons;
    // Directories go first, then files, each group sorted by itself with upper and lower case kept
    // apart.
    for (const bool directories : {true, false}) {
        QStringList names = listing.GetStringList(directories ? "DirectoryList" : "FileList", QStringList());
        names.sort(Qt::CaseSensitive);
        for (const QString &name : names) {
            if (name.isEmpty() || name.startsWith(QLatin1Char('.')))
                continue;
            auto *item = new QListWidgetItem(directories ? folderIcon : icons.icon(QFileInfo(name)), name, m_pList);
            QFont font = item->font();
            font.setBold(directories);
            item->setFont(font);
        }
    }
}

void CRemoteBrowser::on_m_pLocationTree_itemClicked(QTreeWidgetItem *item, int)
{
    const int index = m_ServerItems.indexOf(item);
    if (index < 0)
        return;
    const qint64 serverId = m_ServerIds[index];
    // A click on the server already shown does nothing. The history is checked as well, because
    // without one there is no current server to compare with.
    if (serverId == -1 || (!m_BackHistory.isEmpty() && serverId == CurrentServerId()))
        return;
    // The history changes only after the connection succeeded, so a refused server leaves the
    // current location in place.
    if (!m_pConnection->ConnectToServer(serverId))
        return;
    QStringList location;
    // Searches from the newest step back for the place last seen on this server. With back servers
    // 1, 2, 1, a click on server 2 finds index 1 and returns to that location; a server not
    // visited before starts at the root.
    for (int i = m_BackServerIds.size() - 1; i >= 0; --i) {
        if (m_BackServerIds[i] == serverId) {
            location = m_BackHistory[i];
            break;
        }
    }
    Visit(location, serverId);
}

void CRemoteBrowser::on_m_pBackB_clicked()
{
    if (m_BackHistory.size() <= 1)
        return;
    // Read before the step is taken off, to tell afterwards whether going back crossed to another
    // server.
    const qint64 leftServer = m_BackServerIds.last();
    m_ForwardHistory.append(m_BackHistory.takeLast());
    m_ForwardServerIds.append(m_BackServerIds.takeLast());
    // One connection serves all servers, so it has to be switched before UpdateList lists the
    // path, or the path would be looked up on the server just left.
    if (CurrentServerId() != leftServer)
        m_pConnection->ConnectToServer(CurrentServerId());
    UpdateList();
}

void CRemoteBrowser::on_m_pForwardB_clicked()
{
    if (m_ForwardHistory.isEmpty())
        return;
    const qint64 leftServer = CurrentServerId();
    // The mirror of going back: the step returns to the end of the back lists and becomes the
    // current location again.
    m_BackHistory.append(m_ForwardHistory.takeLast());
    m_BackServerIds.append(m_ForwardServerIds.takeLast());
    if (CurrentServerId() != leftServer)
        m_pConnection->ConnectToServer(CurrentServerId());
    UpdateList();
}

void CRemoteBrowser::on_m_pUpB_clicked()
{
    if (m_BackHistory.isEmpty() || m_BackHistory.last().isEmpty())
        return;
    // Works on a copy, so the step for the child directory stays in the history and Back leads
    // down to it again.
    QStringList location = m_BackHistory.last();
    location.removeLast();
    Visit(location, CurrentServerId());
}

void CRemoteBrowser::on_m_pRefreshB_clicked()
{
    // Connects again when the connection was lost, using the server of the current step; the list
    // is reloaded only if that worked.
    if (!m_pConnection->IsConnected() && !m_BackHistory.isEmpty())
        m_pConnection->ConnectToServer(CurrentServerId());
    if (m_pConnection->IsConnected())
        UpdateList();
}

QStringList CRemoteBrowser::TypedLocation(const QString &text) const
{
    QString path = text;
    // With the home directory "/home/u", the text "work" becomes the segments home, u and work.
    // Skipping empty parts drops doubled and trailing slashes, while "." and ".." stay as
    // segments.
    if (!path.startsWith(QLatin1Char('/')))
        path = m_pConnection->GetHomeDirectory() + QLatin1Char('/') + path;
    return path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

void CRemoteBrowser::on_m_pPathE_returnPressed()
{
    on_m_pChangePathB_clicked();
}

void CRemoteBrowser::on_m_pChangePathB_clicked()
{
    if (!m_pConnection || !m_pConnection->IsConnected())
        return;
    QStringList location = TypedLocation(m_pPathE->text().trimmed());
    // Compares the rebuilt path, not the typed text, so "/home//u" counts as being in "/home/u/"
    // already and adds no step.
    if (!m_BackHistory.isEmpty() && PathOf(location) == GetCurrentPath())
        return;
    const CDataPack info = m_pConnection->pathInfo(PathOf(location));
    if (!info.GetBool("IsExist", false)) {
        IPromptService::Instance().Critical(this, "Invalid Path", "The entered path is not valid");
        return;
    }
    if (info.GetBool("IsFile", false)) {
        // Takes the file's name off the location and puts it in the name field, so "/home/u/a.txt"
        // visits "/home/u/" with a.txt filled in. This has to happen before Visit, which would
        // otherwise try to list a file as a directory.
        m_pFileNameE->setText(location.takeLast());
    } else {
        // A name left over from the former directory would otherwise be joined to the new path on
        // Select.
        m_pFileNameE->clear();
    }
    Visit(location, CurrentServerId());
}

void CRemoteBrowser::on_m_pList_itemActivated(QListWidgetItem *item)
{
    if (!item)
        return;
    // Activating a file picks it at once in file mode and does nothing in directory mode;
    // activating a directory opens it in both modes.
    if (!IsDirectoryEntry(item)) {
        if (!m_bDirectoryMode) {
            m_pFileNameE->setText(item->text());
            on_m_pSelectB_clicked();
        }
        return;
    }
    QStringList location = m_BackHistory.isEmpty() ? QStringList() : m_BackHistory.last();
    location.append(item->text());
    m_pFileNameE->clear();
    Visit(location, CurrentServerId());
}

void CRemoteBrowser::on_m_pList_itemClicked(QListWidgetItem *) {}

void CRemoteBrowser::on_m_pList_itemSelectionChanged()
{
    const QList<QListWidgetItem *> selected = m_pList->selectedItems();
    if (selected.isEmpty())
        return;
    // Copies the name only when the entry is of the kind being picked: directories in directory
    // mode, files in file mode. Any other selection leaves the field as it was.
    if (IsDirectoryEntry(selected.first()) == m_bDirectoryMode)
        m_pFileNameE->setText(selected.first()->text());
}

void CRemoteBrowser::on_m_pNewB_clicked()
{
    QString name;
    if (!IPromptService::Instance().AskText(this, "New Directory", "Directory Name", name) || name.isEmpty())
        return;
    // The current path ends in a slash, so the name is appended as it is. The list is reloaded
    // only when the call reports success.
    if (m_pConnection->createDirectory(GetCurrentPath() + name, true))
        UpdateList();
}

void CRemoteBrowser::on_m_pDeleteB_clicked()
{
    const QList<QListWidgetItem *> selected = m_pList->selectedItems();
    if (selected.isEmpty())
        return;
    // Name and kind are copied before the question is asked, so the list item is not needed once
    // the dialog returns.
    const QString name = selected.first()->text();
    const bool directory = IsDirectoryEntry(selected.first());
    if (IPromptService::Instance().ShowMessage(IPromptService::MessageKind::Warning, this, "Delete",
                                               "Would you like to delete the selected items?",
                                               QMessageBox::No | QMessageBox::Yes,
                                               QMessageBox::No) != QMessageBox::Yes)
        return;
    const QString path = GetCurrentPath() + name;
    if (directory)
        m_pConnection->removeDirectory(path);
    else
        m_pConnection->removeFile(path);
    // Reloaded whatever the removal returned, so the list shows what the server reports now.
    UpdateList();
}

void CRemoteBrowser::on_m_pFileTypeCB_currentIndexChanged(int) {}

void CRemoteBrowser::on_m_pSelectB_clicked()
{
    // With an empty name field the path is the current directory itself, such as "/home/u/", so in
    // directory mode Select can pick the directory being shown. With "data" in the field it is
    // "/home/u/data".
    const QString path = GetCurrentPath() + m_pFileNameE->text();
    const CDataPack info = m_pConnection ? m_pConnection->pathInfo(path) : CDataPack();
    if (!info.GetBool("IsExist", false)) {
        IPromptService::Instance().Critical(this, "Invalid Path", QString("'%1' could not be found.").arg(path));
        return;
    }
    // An existing path of the wrong kind is ignored without a message and the dialog stays open,
    // for instance when the name field is empty in file mode.
    if (info.GetBool("IsDirectory", false) != m_bDirectoryMode)
        return;
    // Stored before the dialog closes, as RunPicker reads it once exec has returned.
    m_SelectedPath = path;
    accept();
}

void CRemoteBrowser::on_m_pCancelB_clicked()
{
    reject();
}
