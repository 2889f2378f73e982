#pragma once

#include "foundation/IPromptService.h"

#include <QVariant>
#include <QVariantMap>
#include <QVector>

#include <functional>

// Installs itself for its lifetime, records every prompt and answers from a
// script. An answer is taken from the front of the script for each prompt:
// a QMessageBox::StandardButton (as int) for message boxes, an int index for
// boxes with buttons of their own (recorded as options) and for choices, a
// QString, double or int for entries, a QStringList for file dialogs and for
// name lists (the names asked are recorded as options), an int index for
// popup menus, and for list dialogs an int row or a QVariantMap with "rows"
// (a QVariantList of rows) and "checked" (the check box). An invalid
// QVariant, or a script used up, cancels; a message box then returns its
// default button (OK when it has none).
class CScriptedPromptService : public IPromptService
{
public:
    struct SPrompt
    {
        QString kind; // "information", "warning", "critical", "question", "choose",
                      // "text", "double", "item", "names", "color", "font", "menu", "list",
                      // "open", "open files", "save", "directory"
        QString title;
        QString text; // message, label or caption
        QStringList options;
        QString directory;
        QString filter;
        QString iconPath;
        // List dialogs: each row's tool tip, the bold row, the rows selected
        // at the start and the check box's text and starting state.
        QStringList toolTips;
        // A list dialog of two columns: its headers and second column, and
        // whether its filter line is shown.
        QStringList headers;
        QStringList secondColumn;
        bool showFilter = false;
        int boldRow = -1;
        QVector<qint64> preselectedRows;
        QString checkBoxText;
        bool checkBoxChecked = false;
    };

    // A guard fails the running test at every prompt (for the test main, so
    // that no prompt goes unnoticed); a script records and answers.
    enum class Role { Script, Guard };

    explicit CScriptedPromptService(Role role = Role::Script);
    ~CScriptedPromptService() override;

    void Answer(const QVariant &answer) { m_Script.append(answer); }
    // Runs at every prompt before it is answered, as user actions or events
    // would while a modal dialog is open.
    void SetOnPrompt(std::function<void(const SPrompt &)> onPrompt)
    {
        m_OnPrompt = std::move(onPrompt);
    }
    // Answers every prompt Yes, but closes a tab without writing its
    // display file.
    void AnswerYesWithoutDisplayFile();

    const QVector<SPrompt> &Prompts() const { return m_Prompts; }
    // The titles, or the kinds, of every prompt in order.
    QStringList Titles() const;
    QStringList Kinds() const;
    // "<title>: <text>" of every warning in order.
    QStringList Warnings() const;

    QMessageBox::StandardButton ShowMessage(MessageKind kind, QWidget *parent,
                                            const QString &title, const QString &text,
                                            QMessageBox::StandardButtons buttons,
                                            QMessageBox::StandardButton defaultButton) override;
    int AskWithButtons(MessageKind kind, QWidget *parent, const QString &title,
                       const QString &text, const QVector<SButton> &buttons,
                       QMessageBox::StandardButtons standardButtons) override;
    int ChooseOption(QWidget *parent, const QString &title, const QString &iconPath,
                     const QString &text, const QStringList &options) override;
    bool AskText(QWidget *parent, const QString &title, const QString &label,
                 QString &text) override;
    bool AskDouble(QWidget *parent, const QString &title, const QString &label, double &value,
                   double minimum, double maximum, int decimals) override;
    bool AskItem(QWidget *parent, const QString &title, const QString &label,
                 const QStringList &items, int &index) override;
    // Recorded as "names" with the names as options; a QStringList answers.
    bool EditNames(QWidget *parent, const QString &title, const QString &label, QStringList &names) override;
    // Answers: a QColor or a QFont.
    bool AskColor(QWidget *parent, const QString &title, QColor &color, bool withAlpha) override;
    bool AskFont(QWidget *parent, const QString &title, QFont &font) override;
    int PopupMenu(const QStringList &entries) override;
    bool ChooseFromList(QWidget *parent, SListChoice &choice) override;
    // Recorded as "dialog" with the window title and, as options, the
    // object names of the buttons it shows. A QString answers by clicking
    // the button of that name, an int by ending the dialog with it;
    // without an answer nobody answers (kNoAnswer).
    int RunDialog(QDialog &dialog) override;

protected:
    QStringList ShowFileDialog(FileDialogKind kind, QWidget *parent, const QString &caption,
                               const QString &directory, const QString &filter) override;
    // Recorded as "save" with the selected filter and default suffix as
    // options; a QStringList of the path and, when a second entry is given,
    // the filter chosen answers.
    QStringList ShowSaveFileDialog(QWidget *parent, const QString &caption, const QString &directory,
                                   const QString &filter, QString &selectedFilter,
                                   const QString &defaultSuffix) override;

private:
    SPrompt &Record(const QString &kind, const QString &title, const QString &text);
    QVariant Next();

    Role m_eRole;
    IPromptService *m_pPrevious;
    QVector<SPrompt> m_Prompts;
    QVector<QVariant> m_Script;
    std::function<void(const SPrompt &)> m_OnPrompt;
};
