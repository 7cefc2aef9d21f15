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

bool CollectionStore::finishPendingChange() const { return kvr::finishPendingChange(dir_, files::dataFileNames()); }

namespace {

template <class R> std::vector<uint8_t> keptBytes(const std::vector<uint8_t>& all, const std::vector<bool>& keep) {
    std::vector<uint8_t> out;
    const size_t whole = all.size() / R::kSize;
    for (size_t i = 0; i < whole; ++i)
        if (i >= keep.size() || keep[i]) out.insert(out.end(), all.begin() + long(i * R::kSize), all.begin() + long((i + 1) * R::kSize));
    return out;
}

// Record n (1-based) of a file's bytes; empty when the bytes end before it.
template <class R> std::span<uint8_t> recordAt(std::vector<uint8_t>& bytes, int n) {
    const size_t at = size_t(n - 1) * R::kSize;
    if (n < 1 || bytes.size() < at + R::kSize) return {};
    return {bytes.data() + at, size_t(R::kSize)};
}

// The same, the bytes first lengthened with empty records up to record n where they end
// before it (a cut-off last record counts as none).
template <class R> std::span<uint8_t> grownRecordAt(std::vector<uint8_t>& bytes, int n) {
    if (n >= 1 && recordAt<R>(bytes, n).empty()) {
        bytes.resize(bytes.size() - bytes.size() % R::kSize);
        bytes.resize(size_t(n) * R::kSize, 0);
    }
    return recordAt<R>(bytes, n);
}

// Slot n (1-based) of a save file's bytes; empty when the file is shorter.
std::span<uint8_t> slot(std::vector<uint8_t>& save, int n) { return recordAt<ProgressRecord>(save, n); }

bool holdsGame(std::span<const uint8_t> s) {
    return std::any_of(s.begin(), s.end(), [](uint8_t b) { return b != 0; });
}

}  // namespace

int KeptRecords::survivor(int n) const {
    if (n < 1 || size_t(n) > keep.size()) return 0;
    if (keep[size_t(n - 1)]) return n;
    const int other = size_t(n) <= sameAs.size() ? sameAs[size_t(n - 1)] : 0;
    return other >= 1 && size_t(other) <= keep.size() && keep[size_t(other - 1)] ? other : 0;
}

int KeptRecords::renumber(int number, bool& kept) const {
    kept = true;
    if (number < 1 || size_t(number) > keep.size()) return number;
    const int stays = survivor(number);
    kept = stays != 0;
    const int upTo = kept ? stays : number;  // the records before this one that stay
    int before = 0;
    for (size_t i = 0; i + 1 < size_t(upTo); ++i) before += keep[i] ? 1 : 0;
    return kept ? before + 1 : before;
}

CollectionEdit::Level* CollectionEdit::level(int level) {
    if (level < 1 || level > 9) return nullptr;
    auto [it, fresh] = levels_.try_emplace(level);
    Level& l = it->second;
    if (fresh) {
        std::error_code ec;
        const fs::path sds = store_.collectionPath(level), sdl = store_.savePath(level);
        // A missing collection is an empty one; anything else under its name that cannot be
        // read (a folder, no read access) makes the level unusable for this edit.
        l.readable = !fs::exists(fs::symlink_status(sds, ec)) || readWholeFile(sds, l.collection);
        l.collection.resize(l.collection.size() - l.collection.size() % PuzzleRecord::kSize);
        // A save file that is there must be read whole; something other than a file there is none.
        l.hasSave = fs::is_regular_file(sdl, ec);
        if (l.hasSave && !readWholeFile(sdl, l.save)) l.readable = false;
        l.save.resize(l.save.size() - l.save.size() % ProgressRecord::kSize);
    }
    return l.readable ? &l : nullptr;
}

int CollectionEdit::count(int lv) {
    const Level* l = level(lv);
    return l ? int(l->collection.size() / PuzzleRecord::kSize) : 0;
}

bool CollectionEdit::read(int lv, int n, PuzzleRecord& out) {
    const Level* l = level(lv);
    if (!l || n < 1 || n > count(lv)) return false;
    out = PuzzleRecord::decode(std::span<const uint8_t, PuzzleRecord::kSize>(
        l->collection.data() + size_t(n - 1) * PuzzleRecord::kSize, PuzzleRecord::kSize));
    return true;
}

bool CollectionEdit::overwrite(int lv, int n, const PuzzleRecord& r) {
    Level* l = level(lv);
    if (!l || n < 1 || n > count(lv)) return false;
    const auto bytes = r.encode();
    const auto at = l->collection.begin() + long(size_t(n - 1) * PuzzleRecord::kSize);
    if (!std::equal(bytes.begin(), bytes.end(), at)) {
        std::copy(bytes.begin(), bytes.end(), at);
        l->collectionChanged = true;
    }
    return true;
}

int CollectionEdit::append(int lv, const PuzzleRecord& r) {
    Level* l = level(lv);
    if (!l) return 0;
    const int n = count(lv) + 1;
    const auto bytes = r.encode();
    l->collection.insert(l->collection.end(), bytes.begin(), bytes.end());
    l->collectionChanged = true;
    const auto s = slot(l->save, n);
    if (holdsGame(s)) {
        std::fill(s.begin(), s.end(), uint8_t(0));
        l->saveChanged = true;
    }
    return n;
}

int CollectionEdit::move(int source, int n, int target, const PuzzleRecord& r) {
    Level* from = level(source);
    Level* to = level(target);  // map nodes: both stay valid while the edit grows
    if (!from || !to) return 0;
    const int number = append(target, r);
    const auto game = slot(from->save, n);
    if (!holdsGame(game)) return number;

    std::copy(game.begin(), game.end(), grownRecordAt<ProgressRecord>(to->save, number).begin());
    to->hasSave = to->saveChanged = true;

    // The game to continue goes along where no game waits in the new level; the source's
    // log lets go of it when the record is dropped there.
    LevelRecord src, dst;
    if (readLog(source, src) && src.SavedFlag == -1 && src.LastNumber == n && readLog(target, dst) &&
        dst.SavedFlag != -1) {
        dst.LastNumber = number;
        dst.SavedFlag = -1;
        writeLog(target, dst);
    }
    return number;
}

bool CollectionEdit::readLog(int lv, LevelRecord& out) {
    if (!log_) {
        log_.emplace();
        std::error_code ec;
        const fs::path path = store_.levelLogPath();
        // No log yet is an empty one; a log that is there must be read whole, and anything
        // else under its name is left alone.
        logReadable_ = !fs::exists(fs::symlink_status(path, ec)) || readWholeFile(path, *log_);
        if (!logReadable_) log_->clear();
        logChanged_ = false;
    }
    if (!logReadable_) {
        logUnreadable_ = true;  // the change cannot follow its games: commit() refuses it
        return false;
    }
    if (lv < 1 || lv > 9) return false;
    // A level beyond the end of the log has had no game saved yet: its record is an empty one.
    const auto record = recordAt<LevelRecord>(*log_, lv);
    out = record.empty() ? LevelRecord{}
                         : LevelRecord::decode(std::span<const uint8_t, LevelRecord::kSize>(record.data(), record.size()));
    return true;
}

void CollectionEdit::writeLog(int lv, const LevelRecord& r) {
    LevelRecord now;
    if (!readLog(lv, now) || now == r) return;
    const auto bytes = r.encode();
    std::copy(bytes.begin(), bytes.end(), grownRecordAt<LevelRecord>(*log_, lv).begin());
    logChanged_ = true;
}

bool CollectionEdit::keep(int lv, const KeptRecords& kept) {
    Level* l = level(lv);
    const std::vector<bool>& keep = kept.keep;
    if (!l || keep.size() != size_t(count(lv))) return false;
    if (std::find(keep.begin(), keep.end(), false) == keep.end()) return true;  // nothing to remove

    LevelRecord lr;
    const bool logged = readLog(lv, lr);
    if (l->hasSave) {
        // A copy that stays without a saved game takes one of a copy that goes: the level's
        // game to continue first, then the highest-numbered one.
        const int toContinue = logged && lr.SavedFlag == -1 ? lr.LastNumber : 0;
        for (int n = int(keep.size()); n >= 1; --n) {
            const int stays = kept.survivor(n);
            if (stays == n || stays == 0 || holdsGame(slot(l->save, stays))) continue;
            const bool continued = toContinue != stays && kept.survivor(toContinue) == stays &&
                                   holdsGame(slot(l->save, toContinue));
            const int donor = continued ? toContinue : n;
            if (!holdsGame(slot(l->save, donor))) continue;
            const auto into = grownRecordAt<ProgressRecord>(l->save, stays);
            const auto from = slot(l->save, donor);
            std::copy(from.begin(), from.end(), into.begin());
        }
        l->save = keptBytes<ProgressRecord>(l->save, keep);
        l->saveChanged = true;
    }
    l->collection = keptBytes<PuzzleRecord>(l->collection, keep);
    l->collectionChanged = true;

    // The level log follows the sudoku it names.
    if (logged && lr.LastNumber >= 1) {
        LevelRecord fixed = lr;
        bool stays = true;
        fixed.LastNumber = kept.renumber(lr.LastNumber, stays);
        if (!stays) fixed.SavedFlag = 0;
        writeLog(lv, fixed);
    }
    return true;
}

bool CollectionEdit::needLevelLog() {
    LevelRecord any;
    readLog(1, any);
    return !logUnreadable_;
}

bool CollectionEdit::changed() const {
    if (logChanged_) return true;
    for (const auto& [lv, l] : levels_)
        if (l.collectionChanged || l.saveChanged) return true;
    return false;
}

FileChange::Result CollectionEdit::commit() {
    failed_.clear();
    if (logUnreadable_) {
        levels_.clear();
        log_.reset();
        logChanged_ = logUnreadable_ = false;
        failed_ = store_.levelLogPath();
        return FileChange::Result::Failed;
    }
    FileChange change(store_.dataPath());
    for (auto& [lv, l] : levels_) {
        if (l.collectionChanged) {
            if (l.collection.empty())
                change.remove(files::collectionName(lv));
            else
                change.replace(files::collectionName(lv), std::move(l.collection));
        }
        if (l.saveChanged) change.replace(files::saveName(lv), std::move(l.save));
    }
    if (logChanged_) change.replace(files::kLevelLog, std::move(*log_));
    levels_.clear();
    log_.reset();
    logChanged_ = false;
    const FileChange::Result result = change.commit(files::dataFileNames());
    failed_ = change.failed();
    return result;
}

}  // namespace kvr
