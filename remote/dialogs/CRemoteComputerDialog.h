#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QToolButton;

// Edits one remote server entry: name, host, port, user and how to log in
// (a masked password or a key file). OK checks the fields and fills the
// result; the caller writes the entry. Opened through EditRemoteServer.
class CRemoteComputerDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CRemoteComputerDialog(QWidget *parent = nullptr);

    // Fills the fields to edit an existing server.
    void SetComputer(const QString &name, const QString &host, qint64 port, const QString &user,
                     qint64 connectionType, const QString &password, const QString &keyFile);

    // The result of OK.
    QString GetServerName() const { return m_ServerName; }
    QString GetHost() const { return m_Host; }
    qint64 GetPort() const { return m_nPort; }
    QString GetUser() const { return m_User; }
    qint64 GetConnectionType() const { return m_nConnectionType; }
    QString GetKeyFile() const { return m_KeyFile; }
    QString GetPassword() const { return m_Password; }

public slots:
    void on_m_pOKB_clicked();
    void on_m_pCancelB_clicked();
    void on_m_pConnectionTypeCB_currentIndexChanged(int index);
    void on_m_pKeyFileB_clicked();

private:
    QLineEdit *AddLineEdit(const char *objectName);

    QLineEdit *m_pComputerNameE = nullptr;
    QLineEdit *m_pHostE = nullptr;
    QSpinBox *m_pPortE = nullptr;
    QLineEdit *m_pUserE = nullptr;
    QComboBox *m_pConnectionTypeCB = nullptr;
    QLabel *m_pPasswordT = nullptr;
    QLineEdit *m_pPasswordE = nullptr;
    QLabel *m_pKeyFileT = nullptr;
    QLineEdit *m_pKeyFileE = nullptr;
    QToolButton *m_pKeyFileB = nullptr;
    QPushButton *m_pCancelB = nullptr;
    QPushButton *m_pOKB = nullptr;

    QString m_ServerName;
    QString m_Host;
    qint64 m_nPort = 0;
    QString m_User;
    qint64 m_nConnectionType = 0;
    QString m_KeyFile;
    QString m_Password;
};
