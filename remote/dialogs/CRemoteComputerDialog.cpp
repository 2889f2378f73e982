#include "remote/dialogs/CRemoteComputerDialog.h"

#include "core/remote/RemoteServerEditor.h"
#include "foundation/IPromptService.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

CRemoteComputerDialog::CRemoteComputerDialog(QWidget *parent) : QDialog(parent)
{
    setWindowTitle("Remote Computer");
    setWindowIcon(QIcon(":/Icons/computer.png"));
    resize(400, 281);
    auto *form = new QFormLayout;
    m_pComputerNameE = AddLineEdit("m_pComputerNameE");
    form->addRow("Server Name", m_pComputerNameE);
    m_pHostE = AddLineEdit("m_pHostE");
    form->addRow("Host IP", m_pHostE);
    m_pPortE = new QSpinBox(this);
    m_pPortE->setObjectName("m_pPortE");
    m_pPortE->setRange(0, 100000);
    form->addRow("Port", m_pPortE);
    m_pUserE = AddLineEdit("m_pUserE");
    form->addRow("User Name", m_pUserE);
    m_pConnectionTypeCB = new QComboBox(this);
    m_pConnectionTypeCB->setObjectName("m_pConnectionTypeCB");
    m_pConnectionTypeCB->addItems({"Password", "Key File"});
    form->addRow("Connection Type", m_pConnectionTypeCB);
    m_pPasswordT = new QLabel("Password", this);
    m_pPasswordT->setObjectName("m_pPasswordT");
    m_pPasswordE = AddLineEdit("m_pPasswordE");
    m_pPasswordE->setEchoMode(QLineEdit::Password);
    form->addRow(m_pPasswordT, m_pPasswordE);
    m_pKeyFileT = new QLabel("Key File", this);
    m_pKeyFileT->setObjectName("m_pKeyFileT");
    m_pKeyFileE = AddLineEdit("m_pKeyFileE");
    m_pKeyFileB = new QToolButton(this);
    m_pKeyFileB->setObjectName("m_pKeyFileB");
    m_pKeyFileB->setIcon(QIcon(":/Icons/Browse.png"));
    auto *keyFileRow = new QHBoxLayout;
    keyFileRow->addWidget(m_pKeyFileE);
    keyFileRow->addWidget(m_pKeyFileB);
    form->addRow(m_pKeyFileT, keyFileRow);

    m_pCancelB = new QPushButton("Cancel", this);
    m_pCancelB->setObjectName("m_pCancelB");
    m_pOKB = new QPushButton("OK", this);
    m_pOKB->setObjectName("m_pOKB");
    m_pOKB->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_pCancelB);
    buttons->addWidget(m_pOKB);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addStretch();
    layout->addLayout(buttons);
    QMetaObject::connectSlotsByName(this);
    on_m_pConnectionTypeCB_currentIndexChanged(0);
}

QLineEdit *CRemoteComputerDialog::AddLineEdit(const char *objectName)
{
    auto *edit = new QLineEdit(this);
    edit->setObjectName(objectName);
    edit->setPlaceholderText("Not Set");
    return edit;
}

void CRemoteComputerDialog::SetComputer(const QString &name, const QString &host, qint64 port, const QString &user,
                                        qint64 connectionType, const QString &password, const QString &keyFile)
{
    m_pComputerNameE->setText(name);
    m_pHostE->setText(host);
    m_pPortE->setValue(int(qBound<qint64>(0, port, 100000)));
    m_pUserE->setText(user);
    m_pConnectionTypeCB->setCurrentIndex(connectionType == 1 ? 1 : 0);
    m_pPasswordE->setText(password);
    m_pKeyFileE->setText(keyFile);
    on_m_pConnectionTypeCB_currentIndexChanged(m_pConnectionTypeCB->currentIndex());
}

void CRemoteComputerDialog::on_m_pConnectionTypeCB_currentIndexChanged(int index)
{
    m_pPasswordT->setVisible(index == 0);
    m_pPasswordE->setVisible(index == 0);
    m_pKeyFileT->setVisible(index == 1);
    m_pKeyFileE->setVisible(index == 1);
    m_pKeyFileB->setVisible(index == 1);
}

void CRemoteComputerDialog::on_m_pKeyFileB_clicked()
{
    // The prompt service starts the first dialog of the run in the working
    // directory when the field is empty.
    const QString path =
        IPromptService::Instance().GetOpenFileName(this, "Browse Key File", m_pKeyFileE->text(), QString());
    if (!path.isEmpty())
        m_pKeyFileE->setText(path);
}

void CRemoteComputerDialog::on_m_pCancelB_clicked()
{
    reject();
}

void CRemoteComputerDialog::on_m_pOKB_clicked()
{
    const int type = m_pConnectionTypeCB->currentIndex();
    QString problem;
    if (m_pComputerNameE->text().isEmpty())
        problem = "Please enter valid computer name";
    else if (m_pHostE->text().isEmpty())
        problem = "Please enter valid host";
    else if (m_pUserE->text().isEmpty())
        problem = "Please enter valid user name";
    else if (type == 0 && m_pPasswordE->text().isEmpty())
        problem = "Please enter valid password";
    else if (type == 1 && m_pKeyFileE->text().isEmpty())
        problem = "Please select valid key file";
    if (!problem.isEmpty()) {
        IPromptService::Instance().Critical(this, "Invalid Data", problem);
        return;
    }
    m_ServerName = m_pComputerNameE->text();
    m_Host = m_pHostE->text();
    m_nPort = m_pPortE->value();
    m_User = m_pUserE->text();
    m_nConnectionType = type;
    m_KeyFile = m_pKeyFileE->text();
    // Only the kind of log-in chosen keeps its secret.
    m_Password = type == 0 ? m_pPasswordE->text() : QString();
    accept();
}

namespace
{
bool RunComputerDialog(QWidget *parent, SRemoteServerEdit &entry)
{
    CRemoteComputerDialog dialog(parent);
    const SRemoteServer &server = entry.server;
    dialog.SetComputer(server.Name, server.Host, server.Port, server.User, server.AuthenticationType,
                       entry.password, server.KeyFile);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    entry.server.Name = dialog.GetServerName();
    entry.server.Host = dialog.GetHost();
    entry.server.Port = dialog.GetPort();
    entry.server.User = dialog.GetUser();
    entry.server.AuthenticationType = dialog.GetConnectionType();
    entry.server.KeyFile = dialog.GetKeyFile();
    entry.password = dialog.GetPassword();
    return true;
}

const bool kEditorInstalled = [] {
    InstallRemoteServerEditor(&RunComputerDialog);
    return true;
}();
} // namespace
