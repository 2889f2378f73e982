#pragma once

#include "foundation/IPromptService.h"

// The prompt service of a batch run, where nobody is there to answer: each
// message goes to standard error as "<title>: <text>", a question takes its
// default button, and every choice, entry and file dialog is cancelled;
// a dialog of the program's own is not run.
// Installs itself for its lifetime.
class CTerminalPromptService : public IPromptService
{
public:
    CTerminalPromptService();
    ~CTerminalPromptService() override;
    CTerminalPromptService(const CTerminalPromptService &) = delete;
    CTerminalPromptService &operator=(const CTerminalPromptService &) = delete;

    QMessageBox::StandardButton ShowMessage(MessageKind kind, QWidget *parent, const QString &title,
                                            const QString &text, QMessageBox::StandardButtons buttons,
                                            QMessageBox::StandardButton defaultButton) override;
    int AskWithButtons(MessageKind kind, QWidget *parent, const QString &title, const QString &text,
                       const QVector<SButton> &buttons, QMessageBox::StandardButtons standardButtons) override;
    int ChooseOption(QWidget *parent, const QString &title, const QString &iconPath, const QString &text,
                     const QStringList &options) override;
    bool AskText(QWidget *, const QString &, const QString &, QString &) override { return false; }
    bool AskDouble(QWidget *, const QString &, const QString &, double &, double, double, int) override
    {
        return false;
    }
    bool AskItem(QWidget *, const QString &, const QString &, const QStringList &, int &) override { return false; }
    bool AskColor(QWidget *, const QString &, QColor &, bool) override { return false; }
    bool AskFont(QWidget *, const QString &, QFont &) override { return false; }
    bool EditNames(QWidget *, const QString &, const QString &, QStringList &) override { return false; }
    int PopupMenu(const QStringList &) override { return -1; }
    bool ChooseFromList(QWidget *, SListChoice &) override { return false; }
    // Nobody answers a dialog: it is named on standard error and left.
    int RunDialog(QDialog &dialog) override;

protected:
    QStringList ShowFileDialog(FileDialogKind, QWidget *, const QString &, const QString &, const QString &) override
    {
        return {};
    }

private:
    IPromptService *m_pPrevious;
};
