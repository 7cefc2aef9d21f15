#include "game/data_files.h"

#include <QFile>
#include <QFileInfo>
#include <array>
#include <span>
#include <vector>

#include "core/file_change.h"
#include "core/records.h"
#include "platform/ui_services.h"

namespace kvr {
namespace {

// The order in which the collections are installed.
constexpr std::array<int, 9> kInstallOrder = {1, 2, 3, 4, 7, 6, 5, 8, 9};

bool copyWhole(const QString& from, const QString& to) {
    // Written under a temporary name first (see rebuildFile), so that a failed copy never
    // leaves a short collection that the next start would take for a good one.
    QFile src(from);
    if (!src.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = src.readAll();
    if (src.error() != QFileDevice::NoError) return false;
    return rebuildFile(to.toStdString(),
                       std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size())));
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

namespace {

// A save file is whole when it is a regular file of whole records, one for every whole
// record of its collection at least. Such a file holds the player's saved games and is kept.
bool wholeSaveFile(const QString& path, int collectionCount) {
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile()) return false;
    const qint64 size = info.size();
    return size % ProgressRecord::kSize == 0 && size / ProgressRecord::kSize >= collectionCount;
}

// Makes the save file whole: the whole records it holds are kept (a partial last record is
// dropped), and empty slots are added up to the collection's count. A missing file, or
// something other than a regular file under its name, is made anew.
bool repairSaveFile(const QString& path, int collectionCount) {
    std::vector<uint8_t> bytes;
    if (QFileInfo(path).isFile() && !readWholeFile(path.toStdString(), bytes)) return false;
    bytes.resize(bytes.size() - bytes.size() % ProgressRecord::kSize);
    const size_t wanted = size_t(collectionCount) * ProgressRecord::kSize;
    if (bytes.size() < wanted) bytes.resize(wanted, 0);
    return rebuildFile(path.toStdString(), bytes);
}

}  // namespace

bool createSaveFiles(const QString& dataPath) {
    std::array<int, 10> counts{};
    bool allWhole = true;
    for (int level = 1; level <= 9; ++level) {
        counts[size_t(level)] = RecordFile<PuzzleRecord>((dataPath + collectionFileName(level)).toStdString()).count();
        allWhole = allWhole && counts[size_t(level)] > 0 &&
                   wholeSaveFile(dataPath + saveFileName(level), counts[size_t(level)]);
    }
    // Every save file is there and whole: nothing to make, nothing to tell.
    if (allWhole) return true;

    ui().message(QStringLiteral("A number of logfiles has to be created, normally this must be done only once on first run "
                                "of KVR Sudoku 2. Depend on the speed of your PC, this can take a few minutes."),
                 QStringLiteral("KVR Sudoku - 1st run initiation"), MsgButtons::Ok, MsgIcon::None);

    for (int level = 1; level <= 9; ++level) {
        const QString source = collectionFileName(level);
        const int count = counts[size_t(level)];
        if (count == 0) {
            ui().message(QStringLiteral("Could not open source file ") + source, QStringLiteral("Logfile creation failure"),
                         MsgButtons::Ok, MsgIcon::None);
            return false;
        }
        const QString target = saveFileName(level);
        if (wholeSaveFile(dataPath + target, count)) continue;  // the player's saved games stay
        // The new file replaces the old one only once it is completely written.
        if (!repairSaveFile(dataPath + target, count)) {
            ui().message(QStringLiteral("Error while processing file ") + target, QStringLiteral("Log creation failure"),
                         MsgButtons::Ok, MsgIcon::None);
            return false;
        }
    }
    return true;
}

bool finishInterruptedChanges(const QString& dataPath) {
    if (finishPendingChange(dataPath.toStdString(), files::dataFileNames())) return true;
    ui().message(QStringLiteral("A change of the level files in ") + dataPath +
                     QStringLiteral(" was interrupted and could not be finished now. It will be finished when KVR "
                                    "Sudoku starts next with that folder writable."),
                 QStringLiteral("Level files"), MsgButtons::Ok, MsgIcon::Warning);
    return false;
}

}  // namespace kvr
