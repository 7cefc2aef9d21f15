#pragma once
// The level log's bookkeeping: what the log holds, what waits for it, and the
// read-modify-write that adds what the games earned to the record as the log holds it.
//
//   LevelsLog.ksl    record L: LastNumber, SavedFlag (-1 = a game of LastNumber is saved)
//                    and the level's statistics
//   Sudoku_<L>.sdl   the save slots; a slot is emptied only once the log no longer names it
//
// What a game earns its level (an EndedGame: a timed solve, its emptied slot) is never
// turned into figures in memory that are then written over the log. It waits here, per
// level, in the order the games ended, and every write of a level's record reads the log
// first, adds what waits, applies the writer's own change (a save's game to continue, an
// erase) and writes the result. After the write the slots that waited are emptied.
//
// A log that cannot be read (a folder in its place, no permission to read it) is not an
// empty one: nothing of that level is written, what waits goes on waiting, and what the
// program shows of the level is the record as last read in this run with what waits added,
// or nothing at all when it was never read. A missing log, a record past its end and a
// damaged record are read as empty ones (the next write makes them whole).
//
// Beside the games, two kinds of write wait per level until they go through, each written at
// every chance after: a solve's new time to beat that its collection refused (written once,
// and only while it is still better than the record's; what is shown and what an erase takes
// off count it meanwhile), and a slot whose emptying was refused after the record stopped
// naming it.
//
// A level whose record could not be read when it was made current owes the player the offer
// of the saved game the record names. The debt is the level's, kept here: only the offer
// itself, the player's word to replace that game, or a record that names no saved game pays
// it; reading the record again for any other reason does not. While it is owed, a solve of
// the named sudoku keeps that game named.
//
// No Qt: the main window calls it, the tests drive it over a folder of their own.
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "core/records.h"

namespace kvr {

// What a game that ended earns its level.
struct EndedGame {
    int number = 0;            // the sudoku; it follows its sudoku through the checker
    bool timed = false;        // a timed solve: one more solve of `seconds`
    int seconds = 0;
    bool slotEmptied = false;  // its save slot is emptied once the log no longer names it
    ProgressRecord emptySlot;  // what that slot then gets
    bool newTimeToBeat = false;  // `seconds` beat the sudoku's time to beat: it is written too
    // The record's saved game of this sudoku was never offered to the player (the level owes
    // its offer): when the record names it, it stays named and its slot keeps it.
    bool keepsNamedGame = false;
};

// `stored` with the games added in order: each timed solve is counted (count, totals,
// average, level best), and each emptied slot moves the game to continue as
// levelRecordAfterGame says, but for a named game that is kept (keepsNamedGame).
LevelRecord withEndedGames(LevelRecord stored, const std::vector<EndedGame>& games);

// What a write of the level log came to.
struct LogWrite {
    bool written = true;        // every level record asked for is on disk
    bool othersFailed = false;  // a time to beat or a slot to empty could not be written: it waits
    bool ok() const { return written && !othersFailed; }
    LogWrite& operator+=(const LogWrite& o) {
        written = written && o.written;
        othersFailed = othersFailed || o.othersFailed;
        return *this;
    }
};

class LevelLogBook {
public:
    LevelLogBook() = default;
    explicit LevelLogBook(std::filesystem::path dataFolder) : folder_(std::move(dataFolder)) {}
    void setFolder(std::filesystem::path dataFolder) { folder_ = std::move(dataFolder); }

    // The record of `level` as counted: the log's record now, with what waits added. When the
    // log cannot be read, the record as last read in this run with what waits; nullopt when it
    // was never read.
    std::optional<LevelRecord> counted(int level);
    // The record of `level` as counted only when the log can be read now; nullopt otherwise.
    std::optional<LevelRecord> countedNow(int level);
    // The record as last read or written in this run, with what waits added, without reading
    // the log; nullopt when it was never read.
    std::optional<LevelRecord> lastCounted(int level) const;
    // Called with the level's record as counted whenever it is read or written.
    void setObserver(std::function<void(int level, const LevelRecord& counted)> observer) {
        observer_ = std::move(observer);
    }

    // Writes the times to beat waiting at the level; then reads the level's record as the log
    // holds it, adds what waits, applies `change` (when given) and writes the result; then
    // the slots that waited for it are emptied, but for the one the record names as the game
    // to continue (saved since). When the log cannot be read or refuses the write the record
    // and the slots are not touched: what waits still waits. A failed write of a time or a
    // slot does not stop the others; it waits for the next chance.
    // `writeRecord`, when given, writes the record in place of a plain write of the log's
    // record (a change of several files that takes the record with it); false when refused.
    using RecordWriter = std::function<bool(int level, const LevelRecord& record)>;
    LogWrite update(int level, const std::function<void(LevelRecord&)>& change = {},
                    const RecordWriter& writeRecord = {});
    // A game in progress saved: sudoku `number`'s slot gets `game` whole, then the level's
    // record names it as the game to continue. When the slot or the record cannot be
    // written (the log cannot be read, a write is refused) the save file is put back byte
    // for byte as it was and `written` is false. Its cost does not grow with the level.
    LogWrite saveGame(int level, int number, const ProgressRecord& game);
    // Erases the time to beat of sudoku `number` of `level` (of every sudoku when 0) and
    // applies `change` to the level's record: whole, or the level (its record and its times
    // to beat) stays byte for byte as it was. A missing collection has no times to erase.
    LogWrite eraseTimes(int level, int number, const std::function<void(LevelRecord&)>& change);
    // Every level with something waiting is updated.
    LogWrite writeWaiting();
    // A game ended at `level`: it joins what waits there, then everything waiting is written.
    LogWrite endGame(int level, const EndedGame& game);

    // Anything waiting: a game for its level's record, a time to beat, a slot to empty.
    bool waiting() const;
    bool waiting(int level) const;
    // The games waiting for the level's record.
    const std::vector<EndedGame>& waitingAt(int level) const;
    // Sudoku `number`'s time to beat as counted: `stored` (the collection's) or the better
    // time waiting to be written.
    PuzzleRecord withTimeToBeat(int level, int number, PuzzleRecord stored) const;

    // The offer of the level's saved game is owed (see above). owe() when the record could
    // not be read as the level was made current; pay() on the offer, the player's word, or a
    // record read that names no saved game.
    void oweOffer(int level) { owed_.insert(level); }
    void payOffer(int level) { owed_.erase(level); }
    bool owesOffer(int level) const { return owed_.count(level) != 0; }

    // The checker renumbered records: `follow(level, number, stays)` gives each waiting
    // game's new number. A game whose sudoku left the level keeps its solve, but its slot is
    // no longer this level's to empty, nor its time to beat this level's to write. The times
    // and slots waiting and the records last read follow their sudokus too.
    void followRecords(const std::function<int(int level, int number, bool& stays)>& follow);

private:
    std::filesystem::path logPath() const;
    // The log's record of `level` now; false when the log cannot be read. `raw` is the record
    // as it stands (a damaged one included), `stored` the one that counts.
    bool read(int level, LevelRecord& raw, LevelRecord& stored);

    void notify(int level);
    // The times to beat waiting at `level` written where still better; false when one waits on.
    bool writeTimesToBeat(int level);
    // The slots waiting at `level` emptied but for the one `record` names; false when one waits on.
    bool emptySlots(int level, const LevelRecord& record);

    std::filesystem::path folder_;
    std::function<void(int, const LevelRecord&)> observer_;
    std::map<int, std::vector<EndedGame>> waiting_;
    std::map<int, std::map<int, int>> timesToBeat_;              // level -> sudoku -> seconds
    std::map<int, std::map<int, ProgressRecord>> slotsToEmpty_;  // level -> sudoku -> empty slot
    std::set<int> owed_;                                         // levels owing their offer
    std::map<int, LevelRecord> lastRead_;  // the record as the log held it at the last read or write
};

}  // namespace kvr
