/*
 * Takes the place of the application's prompt service while it lives and answers prompts from a
 * script instead of showing them. Each kind of prompt goes the same way: Record notes what would
 * have been shown, the method adds its details, Next takes one answer from the front of the
 * script, and the method converts that to its own result. An invalid or missing answer stands for
 * a user who cancelled or, for a plain message, took the default button.
 */
#include "CScriptedPromptService.h"

#include <QAbstractButton>
#include <QDialog>

#include <gtest/gtest.h>

namespace
{
QString MessageKindName(IPromptService::MessageKind kind)
{
    // Indexed by the enum's value, so the names must stay in the order of MessageKind and grow
    // with it.
    static const char *const kNames[] = {"information", "warning", "critical", "question"};
    return QString::fromLatin1(kNames[int(kind)]);
}
} // namespace

CScriptedPromptService::CScriptedPromptService(Role role)
    : m_eRole(role), m_pPrevious(Install(this))
{
}

CScriptedPromptService::~CScriptedPromptService()
{
    // Gives the place back to the service found at construction, so nested ones have to be
    // destroyed in the reverse order of their making, as scopes do.
    Install(m_pPrevious);
}

void CScriptedPromptService::AnswerYesWithoutDisplayFile()
{
    SetOnPrompt([this](const SPrompt &prompt) {
        // Runs from within Next, before the script is read, so with an otherwise empty script the
        // answer added here is the one this prompt gets. The display file question takes a button
        // index, other prompts the Yes button's value.
        const bool display = prompt.text.contains("display file with a different name");
        Answer(display ? QVariant(1) : QVariant(int(QMessageBox::Yes)));
    });
}

QStringList CScriptedPromptService::Titles() const
{
    QStringList titles;
    for (const SPrompt &prompt : m_Prompts)
        titles.append(prompt.title);
    return titles;
}

QStringList CScriptedPromptService::Warnings() const
{
    QStringList warnings;
    for (const SPrompt &prompt : m_Prompts) {
        if (prompt.kind == QLatin1String("warning"))
            warnings.append(QStringLiteral("%1: %2").arg(prompt.title, prompt.text));
    }
    return warnings;
}

QStringList CScriptedPromptService::Kinds() const
{
    QStringList kinds;
    for (const SPrompt &prompt : m_Prompts)
        kinds.append(prompt.kind);
    return kinds;
}

CScriptedPromptService::SPrompt &CScriptedPromptService::Record(const QString &kind,
                                                                const QString &title,
                                                                const QString &text)
{
    SPrompt prompt;
    prompt.kind = kind;
    prompt.title = title;
    prompt.text = text;
    // A guard fails the test but does not stop it: the prompt is still recorded and answered as
    // usual.
    if (m_eRole == Role::Guard)
        ADD_FAILURE() << "unexpected prompt (" << kind.toStdString() << ") \""
                      << title.toStdString() << "\": " << text.toStdString();
    m_Prompts.append(prompt);
    // The reference is good only until another prompt is appended. Callers fill in their details
    // through it before Next, which may run a hook that raises further prompts, and do not touch
    // it afterwards.
    return m_Prompts.last();
}

QVariant CScriptedPromptService::Next()
{
    if (m_OnPrompt && !m_Prompts.isEmpty()) {
        // A copy is called, so the hook may replace m_OnPrompt while it runs.
        const std::function<void(const SPrompt &)> onPrompt = m_OnPrompt;
        onPrompt(m_Prompts.last());
    }
    // An invalid QVariant put in the script is used up like any other and acts as no answer for
    // that one prompt.
    return m_Script.isEmpty() ? QVariant() : m_Script.takeFirst();
}

QMessageBox::StandardButton CScriptedPromptService::ShowMessage(
    MessageKind kind, QWidget *, const QString &title, const QString &text,
    QMessageBox::StandardButtons, QMessageBox::StandardButton defaultButton)
{
    Record(MessageKindName(kind), title, text);
    const QVariant answer = Next();
    if (answer.isValid())
        return QMessageBox::StandardButton(answer.toInt());
    // Without an answer the default button is taken, or Ok when the caller named none.
    return defaultButton == QMessageBox::NoButton ? QMessageBox::Ok : defaultButton;
}

int CScriptedPromptService::AskWithButtons(MessageKind kind, QWidget *, const QString &title,
                                           const QString &text, const QVector<SButton> &buttons,
                                           QMessageBox::StandardButtons)
{
    SPrompt &prompt = Record(MessageKindName(kind), title, text);
    for (const SButton &button : buttons)
        prompt.options.append(button.text);
    const QVariant answer = Next();
    // The answer is the index into the buttons recorded above; -1 means none was chosen.
    return answer.isValid() ? answer.toInt() : -1;
}

int CScriptedPromptService::ChooseOption(QWidget *, const QString &title,
                                         const QString &iconPath, const QString &text,
                                         const QStringList &options)
{
    SPrompt &prompt = Record(QStringLiteral("choose"), title, text);
    prompt.options = options;
    prompt.iconPath = iconPath;
    const QVariant answer = Next();
    return answer.isValid() ? answer.toInt() : -1;
}

bool CScriptedPromptService::AskText(QWidget *, const QString &title, const QString &label,
                                     QString &text)
{
    // The text on entry is kept as the only option, so a test can check what the field was filled
    // with.
    Record(QStringLiteral("text"), title, label).options = QStringList{text};
    const QVariant answer = Next();
    if (!answer.isValid())
        return false;
    text = answer.toString();
    return true;
}

bool CScriptedPromptService::EditNames(QWidget *, const QString &title, const QString &label, QStringList &names)
{
    Record(QStringLiteral("names"), title, label).options = names;
    const QVariant answer = Next();
    if (!answer.isValid())
        return false;
    // Replaces the whole list; without an answer the caller's names stay untouched.
    names = answer.toStringList();
    return true;
}

bool CScriptedPromptService::AskColor(QWidget *, const QString &title, QColor &color, bool)
{
    // The colour offered is recorded with its alpha, so a half transparent red reads "#80ff0000".
    Record(QStringLiteral("color"), title, color.name(QColor::HexArgb));
    const QVariant answer = Next();
    if (!answer.isValid())
        return false;
    color = answer.value<QColor>();
    return true;
}

bool CScriptedPromptService::AskFont(QWidget *, const QString &title, QFont &font)
{
    Record(QStringLiteral("font"), title, font.toString());
    const QVariant answer = Next();
    if (!answer.isValid())
        return false;
    font = answer.value<QFont>();
    return true;
}

bool CScriptedPromptService::AskDouble(QWidget *, const QString &title, const QString &label,
                                       double &value, double, double, int)
{
    Record(QStringLiteral("double"), title, label);
    const QVariant answer = Next();
    if (!answer.isValid())
        return false;
    // Taken just as scripted; the further numbers passed by the caller are neither applied nor
    // recorded.
    value = answer.toDouble();
    return true;
}

bool CScriptedPromptService::AskItem(QWidget *, const QString &title, const QString &label,
                                     const QStringList &items, int &index)
{
    Record(QStringLiteral("item"), title, label).options = items;
    const QVariant answer = Next();
    if (!answer.isValid())
        return false;
    // A row index, not the item's text, and not checked against the number of items.
    index = answer.toInt();
    return true;
}

int CScriptedPromptService::PopupMenu(const QStringList &entries)
{
    Record(QStringLiteral("menu"), QString(), QString()).options = entries;
    const QVariant answer = Next();
    return answer.isValid() ? answer.toInt() : -1;
}

bool CScriptedPromptService::ChooseFromList(QWidget *, SListChoice &choice)
{
    SPrompt &prompt = Record(QStringLiteral("list"), choice.title, choice.header);
    prompt.iconPath = choice.iconPath;
    prompt.options = choice.rows;
    prompt.toolTips = choice.toolTips;
    prompt.headers = choice.headers;
    prompt.secondColumn = choice.secondColumn;
    prompt.showFilter = choice.showFilter;
    prompt.boldRow = choice.boldRow;
    prompt.preselectedRows = choice.preselectedRows;
    prompt.checkBoxText = choice.checkBoxText;
    prompt.checkBoxChecked = choice.checkBoxChecked;
    const QVariant answer = Next();
    if (!answer.isValid())
        return false;
    // Cleared only once there is an answer, so a cancelled choice leaves the caller's rows alone.
    choice.selectedRows.clear();
    // A map sets rows and check box together: rows [0, 2] with checked true selects two rows and
    // ticks the box. Without "checked" the box keeps its state, and without "rows" nothing is
    // selected. A plain number such as 3 selects just that row.
    if (answer.type() == QVariant::Map) {
        const QVariantMap map = answer.toMap();
        for (const QVariant &row : map.value("rows").toList())
            choice.selectedRows.append(row.toLongLong());
        choice.checkBoxChecked = map.value("checked", choice.checkBoxChecked).toBool();
    } else {
        choice.selectedRows.append(answer.toLongLong());
    }
    return true;
}

QStringList CScriptedPromptService::ShowFileDialog(FileDialogKind kind, QWidget *,
                                                   const QString &caption,
                                                   const QString &directory,
                                                   const QString &filter)
{
    static const char *const kNames[] = {"open", "open files", "save", "directory"};
    SPrompt &prompt = Record(QString::fromLatin1(kNames[int(kind)]), caption, caption);
    prompt.directory = directory;
    prompt.filter = filter;
    // No answer converts to an empty list, the same as a cancelled dialog.
    return Next().toStringList();
}

QStringList CScriptedPromptService::ShowSaveFileDialog(QWidget *, const QString &caption, const QString &directory,
                                                       const QString &filter, QString &selectedFilter,
                                                       const QString &defaultSuffix)
{
    SPrompt &prompt = Record(QStringLiteral("save"), caption, caption);
    prompt.directory = directory;
    prompt.filter = filter;
    prompt.options = QStringList{selectedFilter, defaultSuffix};
    const QStringList answer = Next().toStringList();
    // A second entry plays the user's choice of filter: {"a.png", "PNG (*.png)"} returns just
    // "a.png" and sets the filter. With one entry the filter stays as it was.
    if (answer.size() > 1)
        selectedFilter = answer.at(1);
    return answer.mid(0, 1);
}

int CScriptedPromptService::RunDialog(QDialog &dialog)
{
    SPrompt &prompt = Record(QStringLiteral("dialog"), dialog.windowTitle(), QString());
    for (const QAbstractButton *button : dialog.findChildren<QAbstractButton *>()) {
        // The dialog is not shown here, so isVisible would be false for its buttons; isVisibleTo
        // tells whether they would appear along with it. Buttons without an object name are left
        // out, as a script could not address them.
        if (!button->objectName().isEmpty() && button->isVisibleTo(&dialog) && button->isEnabled())
            prompt.options.append(button->objectName());
    }
    const QVariant answer = Next();
    if (!answer.isValid())
        return kNoAnswer;
    // Clears a result left from earlier, so a button that does not finish the dialog gives
    // Rejected.
    dialog.setResult(QDialog::Rejected);
    // A string names the button to click, which runs the dialog's own handlers; other answers are
    // taken as the result code.
    if (answer.type() == QVariant::String) {
        auto *button = dialog.findChild<QAbstractButton *>(answer.toString());
        if (!button)
            return kNoAnswer;
        button->click();
        return dialog.result();
    }
    // Ends the dialog through done, so its finished signal is emitted, and accepted or rejected
    // for those two codes.
    dialog.done(answer.toInt());
    return answer.toInt();
}
