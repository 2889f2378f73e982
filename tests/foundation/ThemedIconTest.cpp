// The program's icons by the icon theme's standard names, and the drawn
// icons where the theme has no such name.
#include "foundation/ThemedIcon.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

namespace
{
QImage Picture(const QIcon &icon)
{
    return icon.pixmap(24, 24).toImage().convertToFormat(QImage::Format_ARGB32);
}

// The theme named for the test, the previous one back afterwards.
class ThemedIconTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Theme = QIcon::themeName();
        m_Fallback = QIcon::fallbackThemeName();
        InstallIconTheme();
    }
    void TearDown() override
    {
        QIcon::setThemeName(m_Theme);
        QIcon::setFallbackThemeName(m_Fallback);
    }
    QString m_Theme;
    QString m_Fallback;
};
} // namespace

TEST_F(ThemedIconTest, StandardActionsShowTheThemesPicturesAndOwnIconsTheirDrawnOnes)
{
    const struct
    {
        const char *path;
        const char *themeName; // empty: the drawn icon alone
    } icons[] = {
        {":/Icons/undo.png", "edit-undo"},
        {":/Icons/redo.png", "edit-redo"},
        {":/Icons/media_play.png", "media-playback-start"},
        {":/Icons/zoom_extent.png", "zoom-fit-best"},
        {":/Icons/Browse.png", "document-open"},
        {":/Icons/expandwindow.ico", "view-fullscreen"},
        {":/Icons/pin.png", "view-pin-symbolic"},
        {":/Icons/mask.png", "edit-select-all-symbolic"},
        {":/Icons/coordinatesurface.png", ""},
        {":/Icons/holes_show.png", ""},
        {":/Icons/colormap.ico", ""},
        {":/Icons/cancel.png", "dialog-error"},
        {":/Icons/interp.jpeg", ""},
        {":/images/preferences.png", ""},
    };
    for (const auto &c : icons) {
        EXPECT_EQ(IconThemeName(c.path), QString(c.themeName)) << c.path;
        const QIcon icon = ThemedIcon(c.path);
        EXPECT_FALSE(icon.isNull()) << c.path;
        if (*c.themeName) {
            // Found in the installed theme, not only the drawn fallback.
            EXPECT_TRUE(QIcon::hasThemeIcon(c.themeName)) << c.themeName;
            EXPECT_EQ(icon.name(), QString(c.themeName)) << c.path;
            EXPECT_EQ(Picture(icon), Picture(QIcon::fromTheme(c.themeName))) << c.path;
        } else {
            EXPECT_EQ(Picture(icon), Picture(QIcon(c.path))) << c.path;
        }
    }
    EXPECT_NE(Picture(ThemedIcon(":/Icons/undo.png")), Picture(ThemedIcon(":/Icons/redo.png")));
}

TEST_F(ThemedIconTest, AThemeWithoutTheNameGivesTheDrawnIcon)
{
    QIcon::setThemeName(QStringLiteral("no-such-theme"));
    QIcon::setFallbackThemeName(QStringLiteral("no-such-theme"));
    for (const char *path : {":/Icons/undo.png", ":/Icons/redo.png"}) {
        const QIcon icon = ThemedIcon(path);
        ASSERT_FALSE(icon.isNull()) << path;
        EXPECT_EQ(Picture(icon), Picture(QIcon(path))) << path;
    }
    // The drawn pair tells undo from redo as well.
    EXPECT_NE(Picture(QIcon(":/Icons/undo.png")), Picture(QIcon(":/Icons/redo.png")));
}
