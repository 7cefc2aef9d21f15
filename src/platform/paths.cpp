/*
 * Keeps the run's application and data folders in two file-local strings and works them out at
 * start-up. locateAppPath builds the path from the executable's folder, and makeDataPath builds it
 * from the platform's generic data location, creating the folder when it is missing. The setters
 * store each path with a trailing slash, so callers can join a folder and a bare file name.
 */
#include "platform/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <csignal>

namespace kvr {
namespace {
QString g_appPath;
QString g_dataPath;
}  // namespace

QString addSlash(const QString& path) {
    // "a/b" becomes "a/b/" and "a/b/" is returned unchanged; only the last character is checked.
    if (path.endsWith(QLatin1Char('/'))) return path;
    return path + QLatin1Char('/');
}

QString locateAppPath() {
    return addSlash(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("assets")));
}

QString makeDataPath(QString& error, const QString& base) {
    // Cleared first, so on success the caller sees an empty error even when it passed in an old
    // one.
    error.clear();
    QString root = base.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) : base;
    if (root.isEmpty()) {
        error = QStringLiteral("The folder for the program's data could not be determined.");
        return {};
    }
    const QString folder = addSlash(QDir(root).filePath(QStringLiteral("KVRSud2")));
    QDir dir(folder);
    // mkpath also creates any missing parent folders along the way.
    if (!dir.exists() && !QDir().mkpath(folder)) {
        error = QStringLiteral("The data folder %1 could not be created.").arg(QDir::toNativeSeparators(folder));
        return {};
    }
    const QFileInfo info(folder);
    if (!info.isDir()) {
        error = QStringLiteral("%1 is not a folder.").arg(QDir::toNativeSeparators(folder));
        return {};
    }
    // A folder that cannot be written is still played from: once the first run's files
    // are there, start-up writes nothing, and each later write reports its own failure.
    return folder;
}

// With SIGXFSZ ignored, a write beyond the size limit fails with an error the caller can report,
// instead of the signal's default action ending the process.
void ignoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }

const QString& AppPath() { return g_appPath; }
const QString& DataPath() { return g_dataPath; }
// An empty path stays empty rather than becoming "/".
void setAppPath(const QString& path) { g_appPath = path.isEmpty() ? QString() : addSlash(path); }
void setDataPath(const QString& path) { g_dataPath = path.isEmpty() ? QString() : addSlash(path); }

}  // namespace kvr
