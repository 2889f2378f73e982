/*
 * Answers the program's prompts with Qt dialogs that block until the user is done: messages,
 * choices, single values, lists, names and file paths. Parameters passed by reference first fill
 * the dialog and then receive the answer, and they stay as they were when the user cancels. Texts
 * for message boxes and labels pass through BoxText, which may shorten them. One instance, created
 * on first use, is registered as the default IPromptService during static initialisation, so
 * callers reach these dialogs through that interface.
 */
#include "gui/dialogs/CDialogPromptService.h"

#include "gui/dialogs/BoxText.h"
#include "gui/dialogs/CChooseDialog.h"
#include "gui/dialogs/CListDialog.h"
#include "gui/dialogs/CMultipleRenamingDialog.h"

#include <QColorDialog>
#include <QCursor>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QIcon>
#include <QInputDialog>
#include <QLabel>
#include <QRegularExpression>
#include <QMenu>
#include <QPushButton>

namespace
{
// Question leaves the switch by break and shares the final return, so a value outside the listed
// kinds also gets the question icon.
QMessageBox::Icon BoxIcon(IPromptService::MessageKind kind)
{
    switch (kind) {
    case IPromptService::MessageKind::Information:
        return QMessageBox::Information;
    case IPromptService::MessageKind::Warning:
        return QMessageBox::Warning;
    case IPromptService::MessageKind::Critical:
        return QMessageBox::Critical;
    case IPromptService::MessageKind::Question:
        break;
    }
    return QMessageBox::Question;
}

// Shows the text in the box as it is, never as markup; a text too long for
// the screen shows its start, and the whole of it in the details.
void SetBoxText(QMessageBox &box, const QString &text)
{
    // Set before the text, because the default format guesses, and a text such as "<b>x</b>" would
    // be shown as bold x.
    box.setTextFormat(Qt::PlainText);
    const SBoxText shown = BoxText(text);
    box.setText(shown.shown);
    // Setting a detailed text makes Qt add a button that unfolds the details. Pressing it does not
    // close the box, so it never becomes the answer.
    if (shown.shortened)
        box.setDetailedText(text);
}

// An entry dialog of the title whose label shows its text as it is, wrapped.
void SetUpEntry(QInputDialog &dialog, const QString &title, const QString &text)
{
    dialog.setWindowTitle(title);
    // QInputDialog creates its label only when a label text is first set. The empty text brings
    // the label into being, so that findChild can find it and the plain format is in place before
    // the real text arrives.
    dialog.setLabelText(QString());
    if (auto *label = dialog.findChild<QLabel *>()) {
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
    }
    // An input dialog has no details pane, so only the part BoxText chose to show is visible here.
    dialog.setLabelText(BoxText(text).shown);
}
} // namespace

// Adds the requested buttons one by one, picks the default on the way, and returns the standard
// button that was clicked.
QMessageBox::StandardButton CDialogPromptService::ShowMessage(
    MessageKind kind, QWidget *parent, const QString &title, const QString &text,
    QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    // The toolkit's own message boxes, of the same buttons, default and
    // answers; a default not among the buttons is one of them.
    QMessageBox box(BoxIcon(kind), title, QString(), QMessageBox::NoButton, parent);
    SetBoxText(box, text);
    // The loop below finds the default by its bit, so a default missing from the set would never
    // be met. With Ok as the only button and Cancel as default, the box gets both.
    if (defaultButton != QMessageBox::NoButton)
        buttons |= defaultButton;
    auto *buttonBox = box.findChild<QDialogButtonBox *>();
    // Each standard button is a single bit, so the mask visits them in ascending order whatever
    // order the caller wrote: for No | Yes it adds Yes (0x4000) first and No (0x10000) second.
    for (uint mask = QMessageBox::FirstButton; mask <= QMessageBox::LastButton; mask <<= 1) {
        const uint standard = uint(buttons) & mask;
        if (!standard)
            continue;
        QPushButton *button = box.addButton(QMessageBox::StandardButton(standard));
        // The default asked for, else the first that accepts.
        if (box.defaultButton())
            continue;
        // Without a requested default only a button with the accept role qualifies. Ok | Cancel
        // makes Ok the default; Yes | No sets none here, since Yes has a role of its own, and the
        // choice is left to Qt. The role can be asked for only once the button is in the box.
        if (defaultButton == QMessageBox::NoButton
                ? buttonBox && buttonBox->buttonRole(button) == QDialogButtonBox::AcceptRole
                : standard == uint(defaultButton))
            box.setDefaultButton(button);
    }
    // A result of -1 means the box ended without a button's answer, which is reported as Cancel
    // even if the box had no such button.
    if (box.exec() == -1)
        return QMessageBox::Cancel;
    return box.standardButton(box.clickedButton());
}

// Returns the position in buttons of the one clicked, or -1 for a standard button or no button.
// With two own buttons and a standard Cancel, the second gives 1 and Cancel gives -1; the caller
// cannot tell several standard buttons apart.
int CDialogPromptService::AskWithButtons(MessageKind kind, QWidget *parent, const QString &title,
                                         const QString &text, const QVector<SButton> &buttons,
                                         QMessageBox::StandardButtons standardButtons)
{
    QMessageBox box(BoxIcon(kind), title, QString(), QMessageBox::NoButton, parent);
    SetBoxText(box, text);
    QVector<QAbstractButton *> own;
    for (const SButton &button : buttons)
        own.append(box.addButton(button.text, button.role));
    // Replaces only the standard buttons, so the custom ones added above remain and their pointers
    // stay valid for the lookup after exec.
    box.setStandardButtons(standardButtons);
    box.exec();
    return int(own.indexOf(box.clickedButton()));
}

// Returns the option the dialog reports as selected, or -1 when it is not accepted. An empty icon
// path leaves the window icon untouched.
int CDialogPromptService::ChooseOption(QWidget *parent, const QString &title,
                                       const QString &iconPath, const QString &text,
                                       const QStringList &options)
{
    CChooseDialog dialog(parent);
    dialog.setWindowTitle(title);
    if (!iconPath.isEmpty())
        dialog.setWindowIcon(QIcon(iconPath));
    dialog.SetText(BoxText(text).shown);
    dialog.SetOptions(options);
    if (dialog.exec() != QDialog::Accepted)
        return -1;
    return int(dialog.GetSelectedOption());
}

bool CDialogPromptService::AskColor(QWidget *parent, const QString &title, QColor &color, bool withAlpha)
{
    QColorDialog::ColorDialogOptions options = QColorDialog::DontUseNativeDialog;
    if (withAlpha)
        options |= QColorDialog::ShowAlphaChannel;
    const QColor chosen = QColorDialog::getColor(color, parent, title, options);
    // getColor has no separate flag for cancelling; an invalid colour is its sign for it.
    if (!chosen.isValid())
        return false;
    color = chosen;
    return true;
}

bool CDialogPromptService::AskFont(QWidget *parent, const QString &title, QFont &font)
{
    // Unlike a colour, the returned font cannot show a cancel, because getFont then hands back the
    // initial font. Only the flag tells the two apart.
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, font, parent, title, QFontDialog::DontUseNativeDialog);
    if (ok)
        font = chosen;
    return ok;
}

// True means OK was pressed, not that something was entered: an emptied field gives true and an
// empty text.
bool CDialogPromptService::AskText(QWidget *parent, const QString &title, const QString &label,
                                   QString &text)
{
    QInputDialog dialog(parent);
    SetUpEntry(dialog, title, label);
    dialog.setTextValue(text);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    text = dialog.textValue();
    return true;
}

// The value goes in last, because the spin box clamps and rounds it to the limits then in force.
// With the default range, which ends at 99.99, a value of 250 would be cut. An accepted value is
// rounded as well: 0.12345 with 3 decimals comes back as 0.123.
bool CDialogPromptService::AskDouble(QWidget *parent, const QString &title, const QString &label,
                                     double &value, double minimum, double maximum, int decimals)
{
    QInputDialog dialog(parent);
    SetUpEntry(dialog, title, label);
    dialog.setInputMode(QInputDialog::DoubleInput);
    dialog.setDoubleRange(minimum, maximum);
    dialog.setDoubleDecimals(decimals);
    dialog.setDoubleValue(value);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    value = dialog.doubleValue();
    return true;
}

// The dialog answers with a text, which is looked up in items again, so the items should differ:
// for equal texts the index of the first is returned. An empty list ends in false, and after OK
// with index -1.
bool CDialogPromptService::AskItem(QWidget *parent, const QString &title, const QString &label,
                                   const QStringList &items, int &index)
{
    QInputDialog dialog(parent);
    SetUpEntry(dialog, title, label);
    dialog.setComboBoxItems(items);
    dialog.setComboBoxEditable(false);
    // An index outside the list is allowed and means no preselection.
    if (index >= 0 && index < items.size())
        dialog.setTextValue(items.at(index));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    index = items.indexOf(dialog.textValue());
    return index >= 0;
}

// Returns the position of the chosen entry, or -1 when the menu is dismissed, since exec then
// returns a null action that is not in the list. The menu opens at the mouse pointer.
int CDialogPromptService::PopupMenu(const QStringList &entries)
{
    QMenu menu;
    QVector<QAction *> actions;
    for (const QString &entry : entries)
        actions.append(menu.addAction(entry));
    return int(actions.indexOf(menu.exec(QCursor::pos())));
}

// choice carries both the set-up and the result: selectedRows and checkBoxChecked are overwritten
// on acceptance, and nothing in it changes otherwise.
bool CDialogPromptService::ChooseFromList(QWidget *parent, SListChoice &choice)
{
    CListDialog dialog(parent);
    dialog.setWindowTitle(choice.title);
    if (!choice.iconPath.isEmpty())
        dialog.setWindowIcon(QIcon(choice.iconPath));
    // A list of headers takes precedence and fixes the number of columns; the single header counts
    // only when that list is empty.
    if (!choice.headers.isEmpty()) {
        dialog.SetColumnCount(int(choice.headers.size()));
        dialog.SetHeaderLabels(choice.headers);
    } else {
        dialog.SetHeaderLabel(choice.header);
    }
    dialog.SetSelectionMode(choice.selectionMode);
    dialog.SetRows(choice.rows, choice.toolTips, choice.boldRow);
    if (!choice.secondColumn.isEmpty() && choice.headers.size() > 1) {
        // Fits the second column to the number of rows. For three rows, {"a"} becomes {"a", "",
        // ""}, and a list of five keeps its first three. Without at least two headers there is no
        // such column, and the texts are ignored.
        QStringList second = choice.secondColumn.mid(0, choice.rows.size());
        while (second.size() < choice.rows.size())
            second.append(QString());
        dialog.SetItems(second, 1, false);
    }
    if (choice.showFilter)
        dialog.ShowFilter(true, false);
    if (!choice.checkBoxText.isEmpty())
        dialog.AddCheckBox(choice.checkBoxText, choice.checkBoxChecked);
    if (!choice.cancelText.isEmpty())
        dialog.SetCancelButtonText(choice.cancelText);
    // Comes after the rows have been set, as the preselection refers to them by position.
    dialog.SelectItem(choice.preselectedRows);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    choice.selectedRows = dialog.GetSelectedRows();
    choice.checkBoxChecked = dialog.IsCheckBoxChecked();
    return true;
}

bool CDialogPromptService::EditNames(QWidget *parent, const QString &title, const QString &headline,
                                     QStringList &names)
{
    CMultipleRenamingDialog dialog(parent);
    dialog.setWindowTitle(title);
    dialog.SetText(BoxText(headline).shown);
    dialog.SetNames(names);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    names = dialog.GetNames();
    return true;
}

// An empty list means the user cancelled. The kinds that give one path wrap it in a list, so
// callers handle all kinds alike; only OpenFiles can return several and leaves the switch
// directly. The filter has no effect for Directory.
QStringList CDialogPromptService::ShowFileDialog(FileDialogKind kind, QWidget *parent,
                                                 const QString &caption,
                                                 const QString &directory,
                                                 const QString &filter)
{
    QString path;
    switch (kind) {
    case FileDialogKind::OpenFiles:
        return QFileDialog::getOpenFileNames(parent, caption, directory, filter);
    case FileDialogKind::OpenFile:
        path = QFileDialog::getOpenFileName(parent, caption, directory, filter);
        break;
    case FileDialogKind::SaveFile:
        path = QFileDialog::getSaveFileName(parent, caption, directory, filter);
        break;
    case FileDialogKind::Directory:
        path = QFileDialog::getExistingDirectory(parent, caption, directory);
        break;
    }
    return path.isEmpty() ? QStringList() : QStringList{path};
}

namespace
{
// The suffix of a name filter's first "*.ext" pattern, or the fallback.
QString FilterSuffix(const QString &filter, const QString &fallback)
{
    // "Images (*.png *.jpg)" gives "png" and "*.tar.gz" gives "tar", as the match stops at the
    // next dot. "All files (*)" and "*.*" have no word after a dot and give the fallback.
    const QRegularExpressionMatch match = QRegularExpression(R"(\*\.(\w+))").match(filter);
    return match.hasMatch() ? match.captured(1) : fallback;
}
} // namespace

// selectedFilter names the filter to start with and returns the one in use on acceptance. The
// result holds at most one path and is empty on cancel.
QStringList CDialogPromptService::ShowSaveFileDialog(QWidget *parent, const QString &caption,
                                                     const QString &directory, const QString &filter,
                                                     QString &selectedFilter, const QString &defaultSuffix)
{
    QFileDialog dialog(parent, caption, directory, filter);
    dialog.setViewMode(QFileDialog::Detail);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!selectedFilter.isEmpty())
        dialog.selectNameFilter(selectedFilter);
    // Qt appends this suffix to a name typed without one. It is read after the filter has been
    // selected, so it fits the filter the dialog opens with.
    dialog.setDefaultSuffix(FilterSuffix(dialog.selectedNameFilter(), defaultSuffix));
    // Keeps the suffix in step when the user switches filters: after a change from "*.png" to
    // "*.jpg", the name "plot" is saved as "plot.jpg". Capturing the dialog by reference holds
    // because the connection ends with the dialog.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, defaultSuffix](const QString &chosen) {
        dialog.setDefaultSuffix(FilterSuffix(chosen, defaultSuffix));
    });
    if (dialog.exec() != QDialog::Accepted)
        return {};
    selectedFilter = dialog.selectedNameFilter();
    return dialog.selectedFiles().mid(0, 1);
}

namespace
{
// The toolkit's dialogs answer whenever no other service is installed.
CDialogPromptService &DialogPromptService()
{
    // A local static is constructed on the first call, so the initialiser below gets a finished
    // object regardless of the order in which other statics are set up.
    static CDialogPromptService service;
    return service;
}

// Exists for the side effect of its initialiser: the comma expression installs the service and
// then yields true as the value. This normally runs before main, so the service's constructor and
// InstallDefault must not rely on statics of other source files being ready.
const bool kDefaultPromptServiceInstalled = (IPromptService::InstallDefault(&DialogPromptService()), true);
} // namespace
