#pragma once

#include <QAbstractItemView>
#include <QColor>
#include <QFont>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QVector>

class QDialog;
class QWidget;

// The one way model and dock code asks the user anything: message boxes,
// questions, the choice of one option, text and number entry and the file
// and folder dialogs. The installed service answers; by default the toolkit's
// dialogs do (installed by the dialog layer when the program loads), and tests
// install one that answers from a script.
class IPromptService
{
public:
    enum class MessageKind { Information, Warning, Critical, Question };
    enum class FileDialogKind { OpenFile, OpenFiles, SaveFile, Directory };

    virtual ~IPromptService() = default;

    static IPromptService &Instance();
    // Makes the service (not owned) answer from now on; null brings back the
    // default service. Returns the service installed before.
    static IPromptService *Install(IPromptService *service);
    // The service (not owned) that answers while none is installed.
    static void InstallDefault(IPromptService *service);

    // A message box with the buttons; the button pressed, or the escape
    // button's answer when the box was closed.
    virtual QMessageBox::StandardButton ShowMessage(MessageKind kind, QWidget *parent,
                                                    const QString &title, const QString &text,
                                                    QMessageBox::StandardButtons buttons,
                                                    QMessageBox::StandardButton defaultButton) = 0;
    // A button of a message box with a text of its own.
    struct SButton
    {
        QString text;
        QMessageBox::ButtonRole role;
    };
    // A message box with the buttons of their own texts, in order, followed
    // by the standard buttons: the index of the own button pressed, or -1 for
    // a standard button or a box closed without an answer.
    virtual int AskWithButtons(MessageKind kind, QWidget *parent, const QString &title,
                               const QString &text, const QVector<SButton> &buttons,
                               QMessageBox::StandardButtons standardButtons) = 0;
    // One of the options as radio buttons under the text, the first selected
    // at the start: the index picked, or -1 when cancelled.
    virtual int ChooseOption(QWidget *parent, const QString &title, const QString &iconPath,
                             const QString &text, const QStringList &options) = 0;
    // Text entry starting with the text; false when cancelled.
    virtual bool AskText(QWidget *parent, const QString &title, const QString &label,
                         QString &text) = 0;
    // Number entry within [minimum, maximum] starting at the value; false when
    // cancelled.
    virtual bool AskDouble(QWidget *parent, const QString &title, const QString &label,
                           double &value, double minimum, double maximum, int decimals) = 0;
    // Picks one entry of the list, starting at the index; false when cancelled.
    virtual bool AskItem(QWidget *parent, const QString &title, const QString &label,
                         const QStringList &items, int &index) = 0;
    // The colour and font choices, starting at the colour or font given, never
    // the platform's own dialog; false, with nothing changed, when cancelled.
    virtual bool AskColor(QWidget *parent, const QString &title, QColor &color, bool withAlpha) = 0;
    virtual bool AskFont(QWidget *parent, const QString &title, QFont &font) = 0;

    // A table of the names to edit, one row each, under the label; on OK
    // the edited names. Until a dialog layer answers, the names are taken
    // as they are.
    virtual bool EditNames(QWidget *parent, const QString &title, const QString &label, QStringList &names);

    // A popup menu of the entries at the cursor: the index of the entry
    // chosen, or -1 when the menu closed without a choice.
    virtual int PopupMenu(const QStringList &entries) = 0;

    // A list dialog: its rows (texts with tool tips, one row in bold), the
    // rows selected when it opens and an optional check box; on OK the
    // selected rows and the state of the check box.
    struct SListChoice
    {
        QString title;
        QString iconPath; // the window icon; none when empty
        QString header;
        QStringList rows;
        QStringList toolTips;
        // A second column beside the rows, under the second of the headers.
        QStringList headers; // the header alone when empty
        QStringList secondColumn;
        bool showFilter = false; // a filter line, matching case-insensitively
        int boldRow = -1;
        QAbstractItemView::SelectionMode selectionMode = QAbstractItemView::ExtendedSelection;
        QVector<qint64> preselectedRows;
        QString checkBoxText; // no check box when empty
        QString cancelText;   // the Cancel button's text; "Cancel" when empty
        bool checkBoxChecked = false;
        QVector<qint64> selectedRows;
    };
    // False when the dialog was cancelled; then the choice is unchanged.
    virtual bool ChooseFromList(QWidget *parent, SListChoice &choice) = 0;

    // What RunDialog returns when nobody can answer (a batch or headless
    // caller): the dialog is left as it was.
    static constexpr int kNoAnswer = -1;
    // A dialog of the program's own, run modally like every other question:
    // the dialog's result, or kNoAnswer. By default the dialog is executed.
    virtual int RunDialog(QDialog &dialog);

    // Plain message boxes with an OK button.
    void Information(QWidget *parent, const QString &title, const QString &text);
    void Warning(QWidget *parent, const QString &title, const QString &text);
    void Critical(QWidget *parent, const QString &title, const QString &text);
    QMessageBox::StandardButton Question(QWidget *parent, const QString &title,
                                         const QString &text,
                                         QMessageBox::StandardButtons buttons,
                                         QMessageBox::StandardButton defaultButton);

    // File and folder dialogs; an empty text or list when cancelled. An empty
    // start directory is replaced by the process's current directory for the
    // first dialog of the run only (see SetFirstFileDialogPending).
    QString GetOpenFileName(QWidget *parent, const QString &caption, const QString &directory,
                            const QString &filter);
    QStringList GetOpenFileNames(QWidget *parent, const QString &caption,
                                 const QString &directory, const QString &filter);
    QString GetSaveFileName(QWidget *parent, const QString &caption, const QString &directory,
                            const QString &filter);
    QString GetExistingDirectory(QWidget *parent, const QString &caption,
                                 const QString &directory);
    // A save dialog over the filters, starting at the selected one, which
    // holds the filter chosen on return. A name without suffix gets the
    // default suffix, or that of the chosen filter's pattern, before the
    // dialog asks about overwriting.
    QString GetSaveFileName(QWidget *parent, const QString &caption, const QString &directory,
                            const QString &filter, QString &selectedFilter, const QString &defaultSuffix);

    // The process-wide first-dialog flag: set at start, cleared by every
    // file or folder dialog.
    static void SetFirstFileDialogPending(bool pending);
    static bool IsFirstFileDialogPending();

protected:
    // Shows the dialog of the kind with the start directory already decided.
    virtual QStringList ShowFileDialog(FileDialogKind kind, QWidget *parent,
                                       const QString &caption, const QString &directory,
                                       const QString &filter) = 0;
    // The save dialog with a filter choice; by default the plain one, which
    // leaves the selected filter as it is.
    virtual QStringList ShowSaveFileDialog(QWidget *parent, const QString &caption, const QString &directory,
                                           const QString &filter, QString &selectedFilter,
                                           const QString &defaultSuffix);

private:
    QStringList RunFileDialog(FileDialogKind kind, QWidget *parent, const QString &caption,
                              const QString &directory, const QString &filter);
};
