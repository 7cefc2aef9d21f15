#include "game/model/level_log_book.h"

#include "game/model/level_stats.h"

namespace kvr {

LevelRecord withEndedGames(LevelRecord stored, const std::vector<EndedGame>& games) {
    for (const EndedGame& g : games) {
        if (g.timed) addSolve(stored, g.seconds);
        if (g.slotEmptied) stored = levelRecordAfterGame(stored, stored, g.number, true);
    }
    return stored;
}

std::filesystem::path LevelLogBook::logPath() const { return folder_ / files::kLevelLog; }

bool LevelLogBook::read(int level, LevelRecord& raw, LevelRecord& stored) {
    if (level < 1 || level > 9 || !LevelLogFile(logPath()).read(level, raw)) return false;
    stored = raw.valid() ? raw : LevelRecord{};
    lastRead_[level] = stored;
    return true;
}

const std::vector<EndedGame>& LevelLogBook::waitingAt(int level) const {
    static const std::vector<EndedGame> none;
    const auto it = waiting_.find(level);
    return it == waiting_.end() ? none : it->second;
}

std::optional<LevelRecord> LevelLogBook::counted(int level) {
    LevelRecord raw, stored;
    if (!read(level, raw, stored)) {
        const auto it = lastRead_.find(level);
        if (it == lastRead_.end()) return std::nullopt;
        stored = it->second;
    }
    return withEndedGames(stored, waitingAt(level));
}

LogWrite LevelLogBook::update(int level, const std::function<void(LevelRecord&)>& change) {
    LogWrite out;
    LevelRecord raw, stored;
    if (!read(level, raw, stored)) {
        out.written = false;
        return out;
    }
    LevelRecord record = withEndedGames(stored, waitingAt(level));
    if (change) change(record);
    // A record already on disk as it should be is not written again (a damaged one always is).
    if (!(raw == record) && !LevelLogFile(logPath()).write(level, record)) {
        out.written = false;
        return out;
    }
    lastRead_[level] = record;
    const auto it = waiting_.find(level);
    if (it == waiting_.end()) return out;
    const std::vector<EndedGame> games = std::move(it->second);
    waiting_.erase(it);
    // The log no longer names these slots: they are emptied now.
    const ProgressFile slots(folder_ / files::saveName(level));
    for (const EndedGame& g : games) {
        if (!g.slotEmptied || (record.SavedFlag != 0 && record.LastNumber == g.number)) continue;
        if (!slots.write(g.number, g.emptySlot)) out.slotsFailed = true;
    }
    return out;
}

LogWrite LevelLogBook::writeWaiting() {
    std::vector<int> levels;
    for (const auto& entry : waiting_) levels.push_back(entry.first);
    LogWrite out;
    for (int level : levels) out += update(level);
    return out;
}

LogWrite LevelLogBook::endGame(int level, const EndedGame& game) {
    if (level >= 1 && level <= 9 && game.number >= 1 && (game.timed || game.slotEmptied))
        waiting_[level].push_back(game);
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
    forgetLastRead();
}

}  // namespace kvr
