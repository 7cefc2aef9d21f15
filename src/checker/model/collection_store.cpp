#include "checker/model/collection_store.h"

#include <algorithm>
#include <system_error>

namespace kvr {

namespace fs = std::filesystem;

fs::path CollectionStore::collectionPath(int level) const { return dir_ / files::collectionName(level); }
fs::path CollectionStore::savePath(int level) const { return dir_ / files::saveName(level); }

int CollectionStore::count(int level) const {
    if (level < 1 || level > 9) return 0;
    return PuzzleFile(collectionPath(level)).count();
}

bool CollectionStore::read(int level, int n, PuzzleRecord& out) const {
    if (n < 1 || n > count(level)) return false;
    return PuzzleFile(collectionPath(level)).read(n, out);
}

bool CollectionStore::writeInPlace(int level, int n, const PuzzleRecord& r) const {
    if (n < 1 || n > count(level)) return false;
    return PuzzleFile(collectionPath(level)).overwrite(n, r);
}

int CollectionStore::append(int level, const PuzzleRecord& r) const {
    if (level < 1 || level > 9) return 0;
    const PuzzleFile file(collectionPath(level));
    const int n = file.count() + 1;
    const ProgressFile save(savePath(level));
    if (save.count() >= n && !save.overwrite(n, ProgressRecord{})) return 0;
    std::error_code ec;
    const auto before = fs::exists(file.path(), ec) ? fs::file_size(file.path(), ec) : 0;
    if (file.write(n, r)) return n;
    // A partly written record must not stay behind.
    if (!ec) fs::resize_file(file.path(), before, ec);
    return 0;
}

bool CollectionStore::truncate(int level, int records) const {
    std::error_code ec;
    if (records <= 0) return fs::remove(collectionPath(level), ec) && !ec;
    fs::resize_file(collectionPath(level), uintmax_t(records) * PuzzleRecord::kSize, ec);
    return !ec;
}

namespace {

template <class R> std::vector<uint8_t> keptBytes(const std::vector<uint8_t>& all, const std::vector<bool>& keep) {
    std::vector<uint8_t> out;
    const size_t whole = all.size() / R::kSize;
    for (size_t i = 0; i < whole; ++i)
        if (i >= keep.size() || keep[i]) out.insert(out.end(), all.begin() + long(i * R::kSize), all.begin() + long((i + 1) * R::kSize));
    return out;
}

}  // namespace

int CollectionStore::renumber(int number, const std::vector<bool>& keep, bool& kept) {
    kept = true;
    if (number < 1 || size_t(number) > keep.size()) return number;
    int before = 0;  // kept records before `number`
    for (size_t i = 0; i + 1 < size_t(number); ++i) before += keep[i] ? 1 : 0;
    kept = keep[size_t(number) - 1];
    return kept ? before + 1 : before;
}

bool CollectionStore::keepRecords(int level, const std::vector<bool>& keep) const {
    const fs::path sds = collectionPath(level), sdl = savePath(level);
    std::vector<uint8_t> collection;
    if (!readWholeFile(sds, collection)) return false;
    const size_t whole = collection.size() / PuzzleRecord::kSize;
    if (keep.size() != whole) return false;
    if (std::find(keep.begin(), keep.end(), false) == keep.end()) return true;  // nothing to remove
    const auto newCollection = keptBytes<PuzzleRecord>(collection, keep);

    // The save file first: it can be put back as it was should the collection fail.
    std::error_code ec;
    std::vector<uint8_t> save;
    const bool hasSave = fs::is_regular_file(sdl, ec) && readWholeFile(sdl, save);
    if (hasSave && !rebuildFile(sdl, keptBytes<ProgressRecord>(save, keep))) return false;

    bool ok;
    if (newCollection.empty()) {
        ok = fs::remove(sds, ec) && !ec;
    } else {
        ok = rebuildFile(sds, newCollection);
    }
    if (!ok) {
        if (hasSave) rebuildFile(sdl, save);
        return false;
    }

    // The level log follows the sudoku it names.
    const LevelLogFile log(levelLogPath());
    LevelRecord lr;
    if (log.count() >= level && log.read(level, lr) && lr.LastNumber >= 1) {
        LevelRecord fixed = lr;
        bool kept = true;
        fixed.LastNumber = renumber(lr.LastNumber, keep, kept);
        if (!kept) fixed.SavedFlag = 0;
        if (!(fixed == lr)) log.overwrite(level, fixed);
    }
    return true;
}

}  // namespace kvr
