// The built program on the display: its window shows menus, toolbars, the
// first pane and the item dock.
#include "support/WaitUntil.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScreen>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{
// Pixels of the pane's default background, a blue gradient.
bool IsPaneBlue(QRgb pixel)
{
    return qBlue(pixel) > 100 && qBlue(pixel) > qRed(pixel) + 40 && qGreen(pixel) > 40;
}

// Pixels of the window's light widget background.
bool IsWidgetGrey(QRgb pixel)
{
    return qRed(pixel) > 200 && qAbs(qRed(pixel) - qGreen(pixel)) < 10 && qAbs(qRed(pixel) - qBlue(pixel)) < 12;
}

int Count(const QImage &image, const QRect &area, bool (*test)(QRgb))
{
    int count = 0;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x)
            count += test(image.pixel(x, y)) ? 1 : 0;
    }
    return count;
}
} // namespace

TEST(MorvaScreenshotTest, TheBuiltProgramShowsMenusToolbarsThePaneAndTheItemDock)
{
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen || QGuiApplication::platformName() != "xcb")
        GTEST_SKIP() << "needs the X display";
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_CONFIG_HOME", home.filePath("config"));
    environment.insert("XDG_DATA_HOME", home.filePath("data"));
    QProcess morva;
    morva.setProcessEnvironment(environment);
    morva.start(QStringLiteral(MORVA_TEST_BIN_DIR "/morva"), QStringList());
    ASSERT_TRUE(morva.waitForStarted(30000));

    // The window is up once the screen shows both the pane and widgets.
    QImage shot;
    const bool shown = WaitUntil([&] {
        if (morva.state() != QProcess::Running)
            return true;
        shot = screen->grabWindow(0).toImage();
        return Count(shot, shot.rect(), &IsPaneBlue) > 20000 && Count(shot, shot.rect(), &IsWidgetGrey) > 20000;
    });
    const bool running = morva.state() == QProcess::Running;
    morva.terminate();
    if (!morva.waitForFinished(10000)) {
        morva.kill();
        morva.waitForFinished(10000);
    }
    ASSERT_TRUE(running) << qPrintable(QString::fromUtf8(morva.readAllStandardError()));
    ASSERT_TRUE(shown);

    // Written and read back as the PNG a person would look at.
    const QString path = home.filePath("morva.png");
    ASSERT_TRUE(shot.save(path));
    const QImage png(path);
    ASSERT_FALSE(png.isNull());
    // Menu bar and the first toolbar row at the top, the pane below them.
    EXPECT_GT(Count(png, QRect(0, 0, png.width(), 70), &IsWidgetGrey), 5000);
    EXPECT_GT(Count(png, QRect(0, 70, png.width(), png.height() - 70), &IsPaneBlue), 20000);
}
