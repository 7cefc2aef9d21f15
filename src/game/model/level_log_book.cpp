#include "game/model/level_log_book.h"

#include <algorithm>
#include <array>

#include "game/model/level_stats.h"

namespace kvr {

LevelRecord withEndedGames(LevelRecord stored, const std::vector<EndedGame>& games) {
    for (const EndedGame& g : games) {
        if (g.timed) addSolve(stored, g.seconds);
        const bool keptNamed = g.keepsNamedGame && stored.namesSavedGame(g.number);
        if (g.slotEmptied && !keptNamed) stored = levelRecordAfterGame(stored, stored, g.number, true);
    }
    return stored;
}

std::filesystem::path LevelLogBook::logPath() const { return folder_ / files::kLevelLog; }

bool LevelLogBook::read(int level, LevelRecord& raw, LevelRecord& stored) {
    if (level < 1 || level > 9 || !LevelLogFile(logPath()).read(level, raw)) return false;
    stored = raw.valid() ? raw : LevelRecord{};
    lastRead_[level] = stored;
    notify(level);
    return true;
}

void LevelLogBook::notify(int level) {
    if (!observer_) return;
    if (const auto counted = lastCounted(level)) observer_(level, *counted);
}

std::optional<LevelRecord> LevelLogBook::lastCounted(int level) const {
    const auto it = lastRead_.find(level);
    if (it == lastRead_.end()) return std::nullopt;
    return withEndedGames(it->second, waitingAt(level));
}

const std::vector<EndedGame>& LevelLogBook::waitingAt(int level) const {
    static const std::vector<EndedGame> none;
    const auto it = waiting_.find(level);
    return it == waiting_.end() ? none : it->second;
}

std::optional<LevelRecord> LevelLogBook::countedNow(int level) {
    LevelRecord raw, stored;
    if (!read(level, raw, stored)) return std::nullopt;
    return withEndedGames(stored, waitingAt(level));
}

std::optional<LevelRecord> LevelLogBook::counted(int level) {
    if (const auto now = countedNow(level)) return now;
    return lastCounted(level);
}

LogWrite LevelLogBook::update(int level, const std::function<void(LevelRecord&)>& change,
                              const RecordWriter& writeRecord) {
    LogWrite out;
    if (!writeTimesToBeat(level)) out.othersFailed = true;
    LevelRecord raw, stored;
    if (!read(level, raw, stored)) {
        // Only what was asked of the record or waits for it is refused; the slots wait on.
        if (change || writeRecord || waiting_.count(level)) out.written = false;
        if (slotsToEmpty_.count(level)) out.othersFailed = true;
        return out;
    }
    LevelRecord record = withEndedGames(stored, waitingAt(level));
    if (change) change(record);
    // A record already on disk as it should be is not written again (a damaged one always is),
    // unless a change of other files takes it along.
    const bool written = writeRecord ? writeRecord(level, record)
                                     : raw == record || LevelLogFile(logPath()).write(level, record);
    if (!written) {
        out.written = false;
        if (slotsToEmpty_.count(level)) out.othersFailed = true;
        return out;
    }
    lastRead_[level] = record;
    if (const auto it = waiting_.find(level); it != waiting_.end()) {
        // The log no longer names these slots: they are emptied now.
        for (const EndedGame& g : it->second)
            if (g.slotEmptied) slotsToEmpty_[level][g.number] = g.emptySlot;
        waiting_.erase(it);
    }
    notify(level);
    if (!emptySlots(level, record)) out.othersFailed = true;
    return out;
}

namespace {

// Writes what waits at `level` in `byLevel` (sudoku -> what to write), one entry at a time:
// `write(number, value)` true drops the entry, false keeps it waiting. False when one waits on.
template <class ByLevel, class Write> bool writeEach(ByLevel& byLevel, int level, const Write& write) {
    const auto here = byLevel.find(level);
    if (here == byLevel.end()) return true;
    bool all = true;
    auto& pending = here->second;
    for (auto it = pending.begin(); it != pending.end();) {
        if (write(it->first, it->second)) {
            it = pending.erase(it);
        } else {
            all = false;
            ++it;
        }
    }
    if (pending.empty()) byLevel.erase(here);
    return all;
}

}  // namespace

bool LevelLogBook::writeTimesToBeat(int level) {
    const PuzzleFile collection(folder_ / files::collectionName(level));
    return writeEach(timesToBeat_, level, [&collection](int number, int seconds) {
        RecordFileBase::Kept now;
        if (!collection.keep(number, now)) return false;  // the collection cannot be read: it waits
        std::array<uint8_t, PuzzleRecord::kSize> bytes{};
        if (now.bytes.size() != bytes.size()) return true;  // the record is gone
        std::copy(now.bytes.begin(), now.bytes.end(), bytes.begin());
        PuzzleRecord r = PuzzleRecord::decode(bytes);
        r.clearDamagedBestTime();
        // A damaged record takes no time, nor one that holds as good a time by now.
        if (!r.valid() || !beatTimeToBeat(r, seconds)) return true;
        const auto time = r.encode();
        std::copy(time.begin() + PuzzleRecord::kBestTimeAt, time.end(), bytes.begin() + PuzzleRecord::kBestTimeAt);
        return collection.writeRaw(number, bytes);
    });
}

bool LevelLogBook::emptySlots(int level, const LevelRecord& record) {
    const ProgressFile slots(folder_ / files::saveName(level));
    return writeEach(slotsToEmpty_, level, [&](int number, const ProgressRecord& empty) {
        // The slot the record names holds a game saved since: it stays.
        return record.namesSavedGame(number) || slots.write(number, empty);
    });
}

PuzzleRecord LevelLogBook::withTimeToBeat(int level, int number, PuzzleRecord stored) const {
    const auto here = timesToBeat_.find(level);
    if (here == timesToBeat_.end()) return stored;
    if (const auto it = here->second.find(number); it != here->second.end()) beatTimeToBeat(stored, it->second);
    return stored;
}

bool LevelLogBook::waiting() const { return !waiting_.empty() || !timesToBeat_.empty() || !slotsToEmpty_.empty(); }

bool LevelLogBook::waiting(int level) const {
    return waiting_.count(level) != 0 || timesToBeat_.count(level) != 0 || slotsToEmpty_.count(level) != 0;
}

LogWrite LevelLogBook::saveGame(int level, int number, const ProgressRecord& game) {
    LogWrite out;
    const ProgressFile slots(folder_ / files::saveName(level));
    // What the save file held there, to put back when the level log will not name the game.
    RecordFileBase::Kept kept;
    if (!slots.keep(number, kept) || !slots.write(number, game)) {
        out.written = false;
        return out;
    }
    out = update(level, [number](LevelRecord& r) {
        r.LastNumber = number;
        r.SavedFlag = -1;
    });
    if (!out.written) slots.putBack(kept);
    return out;
}

LogWrite LevelLogBook::eraseTimes(int level, int number, const std::function<void(LevelRecord&)>& change) {
    if (level < 1 || level > 9) return LogWrite{false, false};
    // The times waiting to be written that this erase takes: back when it is refused.
    std::map<int, int> erasedWaiting;
    if (const auto here = timesToBeat_.find(level); here != timesToBeat_.end()) {
        if (number == 0) {
            erasedWaiting.swap(here->second);
        } else if (const auto it = here->second.find(number); it != here->second.end()) {
            erasedWaiting.insert(*it);
            here->second.erase(it);
        }
        if (here->second.empty()) timesToBeat_.erase(here);
    }
    const PuzzleFile collection(folder_ / files::collectionName(level));
    const LogWrite out = update(level, change, [&](int, const LevelRecord& record) {
        // The records whose time to beat goes, as they are now.
        std::vector<uint8_t> bytes;
        if (!readWholeFile(collection.path(), bytes)) {
            std::error_code ec;
            if (std::filesystem::exists(std::filesystem::symlink_status(collection.path(), ec))) return false;
            bytes.clear();
        }
        struct Kept {
            int number;
            std::span<const uint8_t> bytes;
        };
        std::vector<Kept> timed;
        const int count = int(bytes.size() / PuzzleRecord::kSize);
        for (int n = 1; n <= count; ++n) {
            if (number != 0 && n != number) continue;
            const std::span<const uint8_t> r(bytes.data() + size_t(n - 1) * PuzzleRecord::kSize, PuzzleRecord::kSize);
            const auto time = r.subspan(PuzzleRecord::kBestTimeAt);
            if (std::any_of(time.begin(), time.end(), [](uint8_t b) { return b != 0; })) timed.push_back({n, r});
        }
        // Each record is written whole or not at all; a refusal puts back those erased before it.
        std::vector<const Kept*> erased;
        const auto putBack = [&] {
            for (auto it = erased.rbegin(); it != erased.rend(); ++it) collection.writeRaw((*it)->number, (*it)->bytes);
            return false;
        };
        for (const Kept& k : timed) {
            std::array<uint8_t, PuzzleRecord::kSize> cleared;
            std::copy(k.bytes.begin(), k.bytes.end(), cleared.begin());
            std::fill(cleared.begin() + PuzzleRecord::kBestTimeAt, cleared.end(), uint8_t(0));
            if (!collection.writeRaw(k.number, cleared)) return putBack();
            erased.push_back(&k);
        }
        if (!LevelLogFile(logPath()).write(level, record)) return putBack();
        return true;
    });
    if (!out.written)
        for (const auto& [n, seconds] : erasedWaiting) timesToBeat_[level].emplace(n, seconds);
    return out;
}

LogWrite LevelLogBook::writeWaiting() {
    std::set<int> levels;
    for (const auto& entry : waiting_) levels.insert(entry.first);
    for (const auto& entry : timesToBeat_) levels.insert(entry.first);
    for (const auto& entry : slotsToEmpty_) levels.insert(entry.first);
    LogWrite out;
    for (int level : levels) out += update(level);
    return out;
}

LogWrite LevelLogBook::endGame(int level, const EndedGame& game) {
    if (level >= 1 && level <= 9 && game.number >= 1) {
        if (game.timed && game.newTimeToBeat) {
            auto [it, added] = timesToBeat_[level].emplace(game.number, game.seconds);
            if (!added) it->second = std::min(it->second, game.seconds);
        }
        if (game.timed || game.slotEmptied) {
            EndedGame g = game;
            g.keepsNamedGame = g.keepsNamedGame || owesOffer(level);
            waiting_[level].push_back(g);
        }
    }
    return writeWaiting();
}

void LevelLogBook::followRecords(const std::function<int(int, int, bool&)>& follow) {
    for (auto& [level, games] : waiting_) {
        for (EndedGame& g : games) {
            bool stays = true;
            const int now = follow(level, g.number, stays);
            if (stays) {
                g.number = now;
            } else {
                // Its sudoku went to another level (or is gone): the solve still counts here,
                // the slot is no longer this level's.
                g.slotEmptied = false;
            }
        }
    }
    // The times and slots waiting follow their sudokus; those of a sudoku that left the level
    // are no longer this level's.
    const auto followKeys = [&follow](auto& byLevel) {
        for (auto it = byLevel.begin(); it != byLevel.end();) {
            const int level = it->first;
            std::remove_reference_t<decltype(it->second)> followed;
            for (auto& [number, value] : it->second) {
                bool stays = true;
                const int now = follow(level, number, stays);
                if (stays) followed.emplace(now, std::move(value));
            }
            it->second = std::move(followed);
            it = it->second.empty() ? byLevel.erase(it) : std::next(it);
        }
    };
    followKeys(timesToBeat_);
    followKeys(slotsToEmpty_);
    // The records last read follow their sudokus as the log on disk did; the next read takes
    // whatever else the checker changed.
    for (auto& [level, record] : lastRead_) {
        if (record.LastNumber < 1) continue;
        bool stays = true;
        const int now = follow(level, record.LastNumber, stays);
        if (stays) {
            record.LastNumber = now;
        } else {
            record.LastNumber = 0;
            record.SavedFlag = 0;
        }
    }
}

}  // namespace kvr
