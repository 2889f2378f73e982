/*
 * Scans the product's sources for string literals that look like resource paths and checks each
 * against the resources embedded in the test program. ProductSources lists the files,
 * ResourceLiterals extracts paths with their line numbers, and IsEmbedded decides whether a path,
 * possibly with a placeholder, names an embedded file. The two helpers that do the matching have
 * table tests of their own, and a last test decodes the embedded pictures.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QMap>
#include <QRegularExpression>
#include <QStringList>

#include <vector>

// Every resource path that the product's sources name in a string literal is
// embedded through morva.qrc, so no button or window shows a blank icon.
namespace {

struct FoundPath {
    QString path;
    int line;
};

QString RepositoryRoot()
{
    // The macro is a string literal joined to "/.." at compile time; cleanPath then folds the two
    // into the parent folder.
    return QDir::cleanPath(QStringLiteral(MORVA_TEST_SOURCE_DIR "/.."));
}

QStringList ProductSources()
{
    const QString root = RepositoryRoot();
    QStringList files{root + "/main.cpp"};
    // A new top-level source folder must be added here, or its files are not scanned. A folder
    // that does not exist adds nothing and raises no error.
    const char *const folders[] = {"foundation", "core", "data", "io",       "view",
                                   "selection",  "gui",  "analysis", "remote", "modules"};
    for (const char *folder : folders) {
        QDirIterator it(root + '/' + folder, {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
    }
    // QDirIterator promises no order, so sorting keeps the places listed in a failure message the
    // same from run to run.
    files.sort();
    return files;
}

// String literals that start with ":/", or with ":" and one of the embedded
// top-level folders (":Icons/..." resolves as well).
QList<FoundPath> ResourceLiterals(const QString &text)
{
    // Folder names come from the embedded resources themselves, so ":Icons/x" counts as a path
    // while ":Elsewhere/x" does not, unless such a folder is embedded.
    QStringList folders = QDir(":/").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (QString &folder : folders)
        folder = QRegularExpression::escape(folder);
    // The match starts at the opening quote, so a colon further inside a literal is ignored. The
    // path ends before a quote, backslash or white space and needs at least one character after
    // the slash, which rules out ":/" alone.
    const QRegularExpression literal(QString(R"re("(:(?:/|(?:%1)/)[^"\\\s]+)")re").arg(folders.join('|')));
    QList<FoundPath> found;
    QRegularExpressionMatchIterator it = literal.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        found.append({match.captured(1), int(text.leftRef(match.capturedStart()).count('\n')) + 1});
    }
    return found;
}

// An embedded file; a path with "%1"-style arguments in its file name (filled
// in by QString::arg) stands for the files it matches in its folder.
bool IsEmbedded(const QString &path)
{
    if (!path.contains('%'))
        return QFileInfo(path).isFile();
    const int slash = path.lastIndexOf('/');
    const QString folder = path.left(slash);
    // Placeholders are resolved in the file name alone; one in the folder part makes the path
    // count as not embedded.
    if (folder.contains('%'))
        return false;
    // For "camera%1.ico" the pieces are "camera" and ".ico". Escaped and joined with ".+" they
    // match "camera1.ico" but not "camera.ico", since a placeholder must stand for at least one
    // character.
    QStringList pieces = path.mid(slash + 1).split(QRegularExpression(R"(%\d)"));
    for (QString &piece : pieces)
        piece = QRegularExpression::escape(piece);
    const QRegularExpression name(QRegularExpression::anchoredPattern(pieces.join(".+")));
    for (const QString &file : QDir(folder).entryList(QDir::Files))
        if (name.match(file).hasMatch())
            return true;
    return false;
}

TEST(ResourcePaths, LiteralsAreFoundWithTheirLines)
{
    struct Case {
        const char *text;
        std::vector<const char *> paths;
        std::vector<int> lines;
    };
    const Case cases[] = {
        {R"(QIcon(":/Icons/a.png"))", {":/Icons/a.png"}, {1}},
        {"\n\nQStringLiteral(\":/images/b.png\")", {":/images/b.png"}, {3}},
        {R"(QIcon(":Icons/c.ico"))", {":Icons/c.ico"}, {1}},
        {R"(QString(":/Icons/camera%1.ico").arg(n))", {":/Icons/camera%1.ico"}, {1}},
        {"f(\":/qss/x.qss\", \":/shaders/y.glsl\");\n", {":/qss/x.qss", ":/shaders/y.glsl"}, {1, 1}},
        {R"(a("::name"), b("Ratio: 3"), c(":Elsewhere/x"), d(":/"))", {}, {}},
    };
    for (const Case &c : cases) {
        const QList<FoundPath> found = ResourceLiterals(QString::fromUtf8(c.text));
        ASSERT_EQ(found.size(), int(c.paths.size())) << c.text;
        for (int i = 0; i < found.size(); ++i) {
            EXPECT_EQ(found[i].path, QString::fromUtf8(c.paths[i])) << c.text;
            EXPECT_EQ(found[i].line, c.lines[i]) << c.text;
        }
    }
}

TEST(ResourcePaths, EmbeddedMeansAFileWithTheExactName)
{
    struct Case {
        const char *path;
        bool embedded;
    };
    // Resource names are case-sensitive: Delete.png and delete.png are both embedded, DELETE.png
    // is not. A folder is no file, with or without the closing slash.
    const Case cases[] = {
        {":/Icons/Delete.png", true},
        {":Icons/Delete.png", true},
        {":/Icons/delete.png", true},
        {":/Icons/DELETE.png", false},
        {":/Icons/camera%1.ico", true},
        {":/Icons/nosuchcamera%1.ico", false},
        {":/%1/camera1.ico", false},
        {":/Icons", false},
        {":/Icons/", false},
        {":/qss/dark.qss", true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(IsEmbedded(QString::fromUtf8(c.path)), c.embedded) << c.path;
}

TEST(ResourcePaths, EveryPathTheSourcesNameIsEmbedded)
{
    const QString root = RepositoryRoot();
    const QStringList files = ProductSources();
    // Guards against a wrong root or an empty scan, with which the test would pass without having
    // checked much.
    ASSERT_GT(files.size(), 100) << root.toStdString();

    // Maps each missing path to the places that name it, as "file:line", so a path used in several
    // sources is reported once with its places side by side.
    QMap<QString, QStringList> missing;
    int named = 0;
    for (const QString &file : files) {
        QFile source(file);
        ASSERT_TRUE(source.open(QIODevice::ReadOnly)) << file.toStdString();
        for (const FoundPath &found : ResourceLiterals(QString::fromUtf8(source.readAll()))) {
            ++named;
            if (!IsEmbedded(found.path))
                missing[found.path] << QString("%1:%2").arg(QDir(root).relativeFilePath(file)).arg(found.line);
        }
    }
    // If the pattern stopped matching, nothing would be missing either; this makes that case fail.
    ASSERT_GT(named, 0);

    QString message;
    for (auto it = missing.cbegin(); it != missing.cend(); ++it)
        message += QString("\n  %1  (%2)").arg(it.key(), it.value().join(", "));
    EXPECT_TRUE(missing.isEmpty()) << "resource paths not in morva.qrc:" << message.toStdString();
}

TEST(ResourcePaths, EveryEmbeddedPictureDecodes)
{
    const QList<QByteArray> formats = QImageReader::supportedImageFormats();
    QStringList unreadable;
    int pictures = 0;
    QDirIterator it(":/", QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Leaves out Qt's own resources, which share the same tree, and files whose suffix no
        // installed image plugin lists. The suffix is put in lower case to match the names Qt
        // returns.
        if (path.startsWith(":/qt-project.org/") || !formats.contains(QFileInfo(path).suffix().toLower().toLatin1()))
            continue;
        ++pictures;
        QImageReader reader(path);
        // Reads the whole picture instead of asking canRead(), which can succeed on data that
        // later fails to decode.
        if (reader.read().isNull())
            unreadable << QString("%1 (%2)").arg(path, reader.errorString());
    }
    ASSERT_GT(pictures, 0);
    EXPECT_TRUE(unreadable.isEmpty()) << unreadable.join("\n").toStdString();
}

} // namespace
