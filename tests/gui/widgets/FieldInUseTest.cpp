// Which fields a dock stores from: enabled and not hidden up to the dock,
// the pages of a tool box or a tab widget not shown at the moment and a
// closed dock counting as shown.
#include "gui/widgets/FieldInUse.h"

#include <QDockWidget>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolBox>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

TEST(FieldInUseTest, AFieldIsInUseUnlessItOrAContainerIsDisabledOrHidden)
{
    QDockWidget dock;
    auto *contents = new QWidget(&dock);
    dock.setWidget(contents);
    auto *layout = new QVBoxLayout(contents);
    auto *box = new QToolBox(contents);
    layout->addWidget(box);
    auto *first = new QWidget;
    auto *second = new QWidget;
    box->addItem(first, QStringLiteral("First"));
    box->addItem(second, QStringLiteral("Second"));
    auto *tabs = new QTabWidget(second);
    auto *tab1 = new QWidget;
    auto *tab2 = new QWidget;
    tabs->addTab(tab1, QStringLiteral("One"));
    tabs->addTab(tab2, QStringLiteral("Two"));
    auto *container = new QWidget(first);
    auto *onFirst = new QLineEdit(first);
    auto *inContainer = new QLineEdit(container);
    auto *onSecondTab = new QLineEdit(tab2);
    dock.show();
    box->setCurrentIndex(0);
    tabs->setCurrentIndex(0);

    // Pages and tabs not shown now still count.
    EXPECT_TRUE(IsFieldInUse(*onFirst));
    EXPECT_TRUE(IsFieldInUse(*onSecondTab));
    EXPECT_TRUE(IsFieldInUse(*inContainer));

    const struct {
        const char *name;
        std::function<void(bool)> apply;
        QLineEdit *field;
    } cases[] = {
        {"the field disabled", [&](bool on) { onFirst->setEnabled(!on); }, onFirst},
        {"the field hidden", [&](bool on) { onFirst->setVisible(!on); }, onFirst},
        {"its container hidden", [&](bool on) { container->setVisible(!on); }, inContainer},
        {"its container disabled", [&](bool on) { container->setEnabled(!on); }, inContainer},
        {"its page disabled", [&](bool on) { second->setEnabled(!on); }, onSecondTab},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        c.apply(true);
        EXPECT_FALSE(IsFieldInUse(*c.field));
        c.apply(false);
        EXPECT_TRUE(IsFieldInUse(*c.field));
    }
    // A closed dock keeps its fields: its simulation's file still gets them.
    dock.hide();
    EXPECT_TRUE(IsFieldInUse(*onFirst));
}

// A field with a rule is written as its rule says, shown or not; one
// without a rule while it is in use. A second rule replaces the first.
TEST(FieldInUseTest, AFieldsWrittenRuleDecidesWhateverTheFormShows)
{
    QDockWidget dock;
    auto *contents = new QWidget(&dock);
    dock.setWidget(contents);
    auto *ruled = new QLineEdit(contents);
    auto *plain = new QLineEdit(contents);
    bool written = false;
    SetFieldWrittenRule(*ruled, [&] { return written; });
    dock.show();
    EXPECT_FALSE(IsFieldWritten(*ruled));
    EXPECT_TRUE(IsFieldWritten(*plain));
    written = true;
    for (const bool shown : {false, true}) {
        ruled->setVisible(shown);
        ruled->setEnabled(shown);
        plain->setVisible(shown);
        EXPECT_TRUE(IsFieldWritten(*ruled));
        EXPECT_EQ(IsFieldWritten(*plain), shown);
    }
    SetFieldWrittenRule(*ruled, [] { return false; });
    EXPECT_FALSE(IsFieldWritten(*ruled));
}
