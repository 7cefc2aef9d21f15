#include "game/data_files.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <array>

#include "core/records.h"
#include "platform/ui_services.h"

namespace kvr {
namespace {

// The order in which the collections are installed.
constexpr std::array<int, 9> kInstallOrder = {1, 2, 3, 4, 7, 6, 5, 8, 9};

bool copyWhole(const QString& from, const QString& to) {
    // Write under a temporary name first, so that a failed copy never leaves a short
    // collection that the next start would take for a good one.
    QFile src(from);
    if (!src.open(QIODevice::ReadOnly)) return false;
    QSaveFile dst(to);
    if (!dst.open(QIODevice::WriteOnly)) return false;
    char buf[1 << 16];
    for (;;) {
        const qint64 n = src.read(buf, sizeof buf);
        if (n < 0) {
            dst.cancelWriting();
            return false;
        }
        if (n == 0) break;
        if (dst.write(buf, n) != n) {
            dst.cancelWriting();
            return false;
        }
    }
    return dst.commit();
}

}  // namespace

QString levelName(int level) { return QString::fromStdString(files::levelName(level)); }
QString collectionFileName(int level) { return QString::fromStdString(files::collectionName(level)); }
QString saveFileName(int level) { return QString::fromStdString(files::saveName(level)); }

QStringList InstallLevelFiles(const QString& appPath, const QString& dataPath) {
    QStringList missing;
    for (int level : kInstallOrder) {
        const QString name = collectionFileName(level);
        if (QFileInfo::exists(dataPath + name)) continue;  // never replaced
        if (!QFileInfo(appPath + name).isFile() || !copyWhole(appPath + name, dataPath + name)) missing << name;
    }
    if (!missing.isEmpty()) {
        ui().message(QStringLiteral("These level files could not be found or installed:\n") + missing.join(QLatin1Char('\n')) +
                         QStringLiteral("\n\nThose levels have no sudokus to play."),
                     QStringLiteral("Level files missing"), MsgButtons::Ok, MsgIcon::Warning);
    }
    return missing;
}

bool createSaveFiles(const QString& dataPath) {
    ui().message(QStringLiteral("A number of logfiles has to be created, normally this must be done only once on first run "
                                "of KVR Sudoku 2. Depend on the speed of your PC, this can take a few minutes."),
                 QStringLiteral("KVR Sudoku - 1st run initiation"), MsgButtons::Ok, MsgIcon::None);

    const QByteArray emptySlot(ProgressRecord::kSize, '\0');
    for (int level = 1; level <= 9; ++level) {
        const QString source = collectionFileName(level);
        const int count = RecordFile<PuzzleRecord>((dataPath + source).toStdString()).count();
        if (count == 0) {
            ui().message(QStringLiteral("Could not open source file ") + source, QStringLiteral("Logfile creation failure"),
                         MsgButtons::Ok, MsgIcon::None);
            return false;
        }
        const QString target = saveFileName(level);
        // The new file replaces the old one only once it is completely written.
        QSaveFile out(dataPath + target);
        bool ok = out.open(QIODevice::WriteOnly);
        for (int r = 0; ok && r < count; ++r) ok = out.write(emptySlot) == emptySlot.size();
        ok = ok && out.commit();
        if (!ok) {
            out.cancelWriting();
            ui().message(QStringLiteral("Error while processing file ") + target, QStringLiteral("Log creation failure"),
                         MsgButtons::Ok, MsgIcon::None);
            return false;
        }
    }
    return true;
}

}  // namespace kvr
