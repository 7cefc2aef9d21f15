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

}  // namespace

int CollectionStore::renumber(int number, const std::vector<bool>& keep, bool& kept) {
    kept = true;
    if (number < 1 || size_t(number) > keep.size()) return number;
    int before = 0;  // kept records before `number`
    for (size_t i = 0; i + 1 < size_t(number); ++i) before += keep[i] ? 1 : 0;
    kept = keep[size_t(number) - 1];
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
    const size_t slot = size_t(n - 1) * ProgressRecord::kSize;
    if (l->hasSave && l->save.size() >= slot + ProgressRecord::kSize) {
        const auto from = l->save.begin() + long(slot);
        if (std::any_of(from, from + ProgressRecord::kSize, [](uint8_t b) { return b != 0; })) {
            std::fill(from, from + ProgressRecord::kSize, uint8_t(0));
            l->saveChanged = true;
        }
    }
    return n;
}

bool CollectionEdit::keep(int lv, const std::vector<bool>& keep) {
    Level* l = level(lv);
    if (!l || keep.size() != size_t(count(lv))) return false;
    if (std::find(keep.begin(), keep.end(), false) == keep.end()) return true;  // nothing to remove
    l->collection = keptBytes<PuzzleRecord>(l->collection, keep);
    l->collectionChanged = true;
    if (l->hasSave) {
        l->save = keptBytes<ProgressRecord>(l->save, keep);
        l->saveChanged = true;
    }
    // The level log follows the sudoku it names.
    if (!log_) {
        log_.emplace();
        std::error_code ec;
        if (fs::is_regular_file(store_.levelLogPath(), ec) && !readWholeFile(store_.levelLogPath(), *log_)) log_->clear();
        logChanged_ = false;
    }
    const size_t at = size_t(lv - 1) * LevelRecord::kSize;
    if (log_->size() >= at + LevelRecord::kSize) {
        const auto span = std::span<uint8_t, LevelRecord::kSize>(log_->data() + at, LevelRecord::kSize);
        const LevelRecord lr = LevelRecord::decode(span);
        if (lr.LastNumber >= 1) {
            LevelRecord fixed = lr;
            bool kept = true;
            fixed.LastNumber = CollectionStore::renumber(lr.LastNumber, keep, kept);
            if (!kept) fixed.SavedFlag = 0;
            if (!(fixed == lr)) {
                const auto bytes = fixed.encode();
                std::copy(bytes.begin(), bytes.end(), span.begin());
                logChanged_ = true;
            }
        }
    }
    return true;
}

bool CollectionEdit::changed() const {
    if (logChanged_) return true;
    for (const auto& [lv, l] : levels_)
        if (l.collectionChanged || l.saveChanged) return true;
    return false;
}

FileChange::Result CollectionEdit::commit() {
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
    return change.commit(files::dataFileNames());
}

}  // namespace kvr
