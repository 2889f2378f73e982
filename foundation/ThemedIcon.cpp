#include "foundation/ThemedIcon.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>
#include <QStringList>

namespace
{
// Icon files of the program by their standard freedesktop names. The run
// commands keep their drawn start, stop and running pictures, which they
// switch between; holes, display methods, colour maps, threshold, grid
// blocks, boundaries and the Frisa items and cells have no fitting standard
// picture and keep theirs.
const QHash<QString, QString> &ThemeNames()
{
    static const QHash<QString, QString> names = {
        {"200-add.png", "list-add"},
        {"201-minus.png", "list-remove"},
        {"Browse.png", "document-open"},
        {"Delete.png", "edit-delete"},
        {"Exit.png", "application-exit"},
        {"Info.png", "dialog-information"},
        {"New.png", "document-new"},
        {"analyzewindow.png", "x-office-spreadsheet"},
        {"camera.png", "camera-photo"},
        {"cancel.png", "dialog-error"},
        {"close.ico", "window-close"},
        {"cmd.png", "utilities-terminal"},
        {"collapsewindow.ico", "view-restore"},
        {"compare.png", "format-indent-more"},
        {"computer.png", "computer"},
        {"copy.png", "edit-copy"},
        {"delete.png", "edit-delete"},
        {"down.png", "go-down"},
        {"expandwindow.ico", "view-fullscreen"},
        {"folder_back.png", "go-previous"},
        {"folder_forward.png", "go-next"},
        {"folder_new.png", "folder-new"},
        {"folder_up.png", "go-up"},
        {"font.png", "preferences-desktop-font"},
        {"home.png", "go-home"},
        {"lightning.png", "media-seek-forward"},
        {"mask.png", "edit-select-all-symbolic"},
        {"media_forward.png", "media-skip-forward"},
        {"media_pause.png", "media-playback-pause"},
        {"media_play.png", "media-playback-start"},
        {"media_previous.png", "media-skip-backward"},
        {"minus_90.png", "object-rotate-right"},
        {"mirror.png", "object-flip-horizontal"},
        {"monitor.png", "video-display"},
        {"pin.png", "view-pin-symbolic"},
        {"plus_90.png", "object-rotate-left"},
        {"preferences.png", "preferences-system"},
        {"record.png", "media-record"},
        {"redo.png", "edit-redo"},
        {"refresh.png", "view-refresh"},
        {"reset_view.png", "zoom-original"},
        {"rotate.png", "object-rotate-right"},
        {"save.png", "document-save"},
        {"search.ico", "edit-find"},
        {"undo.png", "edit-undo"},
        {"unify.png", "insert-link"},
        {"up.png", "go-up"},
        {"video.png", "camera-video"},
        {"warning.png", "dialog-warning"},
        {"zoom_extent.png", "zoom-fit-best"},
        {"zoom_in.png", "zoom-in"},
        {"zoom_out.png", "zoom-out"},
    };
    return names;
}
} // namespace

QString IconThemeName(const QString &resourcePath)
{
    // Only the program's own icon folder of the resources.
    const QFileInfo file(resourcePath);
    if (!resourcePath.startsWith(QLatin1Char(':')) || file.dir().dirName() != QLatin1String("Icons"))
        return QString();
    return ThemeNames().value(file.fileName());
}

QIcon ThemedIcon(const QString &resourcePath)
{
    const QString name = IconThemeName(resourcePath);
    return name.isEmpty() ? QIcon(resourcePath) : QIcon::fromTheme(name, QIcon(resourcePath));
}

QString FallbackIconThemeName()
{
    return QStringLiteral("Adwaita");
}

void InstallIconTheme()
{
    // Platforms without a desktop theme (offscreen, a bare X server) may
    // search no folder at all: add the XDG data folders' icon folders.
    QStringList paths = QIcon::themeSearchPaths();
    bool added = false;
    for (const QString &data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
        const QString icons = QDir(data).filePath(QStringLiteral("icons"));
        if (!paths.contains(icons) && QDir(icons).exists()) {
            paths.append(icons);
            added = true;
        }
    }
    if (added)
        QIcon::setThemeSearchPaths(paths);
    // Without a desktop the platform names no theme or only "hicolor",
    // which holds application icons, not actions.
    const QString current = QIcon::themeName();
    if (current.isEmpty() || current == QLatin1String("hicolor"))
        QIcon::setThemeName(FallbackIconThemeName());
    if (QIcon::fallbackThemeName().isEmpty() || QIcon::fallbackThemeName() == QLatin1String("hicolor"))
        QIcon::setFallbackThemeName(FallbackIconThemeName());
}
