#pragma once
// The checker's access to the nine level collections of one data folder, and the
// rebuilds that keep a collection, its save file and the level log in step.
//
//   Sudoku_<Level>.sds   PuzzleRecord   the collection (record n = sudoku n)
//   Sudoku_<Level>.sdl   ProgressRecord the saved game slots, slot n belongs to sudoku n
//   LevelsLog.ksl        LevelRecord    record L: LastNumber (the sudoku last played) and
//                                       SavedFlag (-1 = a game of sudoku LastNumber is saved)
//
// A change never rewrites a file in place record by record. The commands gather their
// changes of collections, save files and the level log in a CollectionEdit and commit them
// all at once (FileChange: new files under temporary names, a journal, the renames), so that
// a failed write or a kill at any moment leaves every level as before the command or as
// after it.
//
// A save slot belongs to its sudoku and goes where the sudoku goes:
// - a rebuild keeps the slots of the records it keeps, and the level log's LastNumber follows
//   its sudoku to its new number; when that sudoku is gone, the saved flag is cleared and
//   LastNumber points just before the place it held, so that Next continues there;
// - a duplicate that goes hands its saved game to the copy that stays when that copy has none
//   (the level's game to continue first, then the highest-numbered copy that has one), and a
//   level log naming it names the copy that stays;
// - a sudoku moved to another level takes its saved game to its new slot there; when it was
//   its level's game to continue, it becomes the new level's one unless a game waits there
//   already (the saved game then simply lies beside its sudoku).
//
// The level log is needed by every change that can move a saved game away from the number the
// log names: a keep() that removes records, a move() that takes a saved game along, and any
// change of the log itself. A missing log is an empty one. A log that is there but cannot be
// read (a folder under its name, no read access) cannot follow its games: a change that needs
// it is refused whole (commit() changes no file and fails), and levelLogUnreadable() says so.
//
// Counts are whole records (a partial last record is not counted) in 32 bits.
#include <cstdint>
#include <filesystem>
#include <string>
#include <map>
#include <optional>
#include <vector>

#include "core/file_change.h"
#include "core/records.h"

namespace kvr {

// Which records of a collection a rebuild keeps, in their order.
struct KeptRecords {
    std::vector<bool> keep;   // keep[n-1]: record n stays
    // Empty, or for each record that goes the record (old number) that stays as the same
    // sudoku, 0 for none: it takes over the saved game and the level log's mark.
    std::vector<int> sameAs;

    // Where record `number` is after the rebuild: its new number, or that of the copy that
    // stays in its place (kept true); when it is gone, the number of the last kept record
    // before it, 0 for none (kept false), so that the record after it comes next. A number
    // outside 1..keep.size() stays as it is.
    int renumber(int number, bool& kept) const;
    // The copy that stays for record n (1-based): n itself when it stays, 0 for none.
    int survivor(int n) const;
};

class CollectionStore {
public:
    explicit CollectionStore(std::filesystem::path dataPath) : dir_(std::move(dataPath)) {}
    const std::filesystem::path& dataPath() const { return dir_; }

    std::filesystem::path collectionPath(int level) const;
    std::filesystem::path savePath(int level) const;
    std::filesystem::path levelLogPath() const { return dir_ / files::kLevelLog; }

    // Whole records of the level's collection; 0 when it is missing or unreadable.
    int count(int level) const;
    // Record n (1..count) of the level's collection. False for any other n or a failed read;
    // never creates a file.
    bool read(int level, int n, PuzzleRecord& out) const;
    // Rewrites existing record n in place (never extends the file).
    bool writeInPlace(int level, int n, const PuzzleRecord& r) const;
    // Finishes a change that a kill or a failure left unfinished (see FileChange). Run at
    // the start of the program; false when it could not be finished.
    bool finishPendingChange() const;

private:
    std::filesystem::path dir_;
};

// Changes of the collections, their save files and the level log, gathered in memory and
// written all at once by commit(). Reads see the changes gathered so far. A level's files
// are read when the edit first touches the level.
class CollectionEdit {
public:
    explicit CollectionEdit(const CollectionStore& store) : store_(store) {}
    const CollectionStore& store() const { return store_; }

    // Whole records of the level after the changes so far.
    int count(int level);
    // Record n (1..count) after the changes so far; false for any other n or a level whose
    // files cannot be read.
    bool read(int level, int n, PuzzleRecord& out);
    // Rewrites record n (1..count) of the level.
    bool overwrite(int level, int n, const PuzzleRecord& r);
    // Appends after the last whole record (a missing collection is created). Any save slot
    // that already lies at the new number is cleared, so the new sudoku starts with no saved
    // game. Returns the new number, 0 when the level's files cannot be read.
    int append(int level, const PuzzleRecord& r);
    // Appends r, the checked copy of record n of `source`, to `target` and takes the record's
    // saved game with it (see the top of this file). The record itself stays in `source`
    // until a keep() of the same edit drops it. Returns the new number, 0 when a level's
    // files cannot be read.
    int move(int source, int n, int target, const PuzzleRecord& r);
    // Keeps the records whose keep[n-1] is true (keep.size() == count(level)), in order;
    // the save slots follow, and the level log's LastNumber follows its sudoku. Keeping
    // every record changes nothing; keeping none removes the collection. False when the
    // vector does not fit or the files cannot be read.
    bool keep(int level, const KeptRecords& kept);
    bool keep(int level, const std::vector<bool>& keep) { return this->keep(level, KeptRecords{keep, {}}); }
    // Whether the edit would change any file.
    bool changed() const;
    // Reads the level log for a change about to need it (a record that will leave its level);
    // false, with levelLogUnreadable() set, when the log is there but cannot be read.
    bool needLevelLog();
    // Whether a change gathered since the last commit needed the level log while it is there
    // but cannot be read; commit() then refuses every change of the edit.
    bool levelLogUnreadable() const { return logUnreadable_; }

    // Writes every change at once (FileChange): Done, Failed (no file changed, also when the
    // level log was needed but could not be read), or Unfinished (the change is made by the
    // next finishPendingChange, at the latest at the next start of the program). The edit is
    // empty afterwards.
    FileChange::Result commit();
    // After a commit that Failed: the file that could not be written or read (see
    // FileChange::failed(); the level log when it was needed but could not be read).
    const std::filesystem::path& failedFile() const { return failed_; }

private:
    struct Level {
        bool readable = false;
        bool collectionChanged = false, saveChanged = false;
        bool hasSave = false;
        std::vector<uint8_t> collection, save;  // whole records only
    };
    // The level's files in memory; null when they cannot be read.
    Level* level(int level);
    // The level's record of the level log, read at first use and changed in memory. A level
    // the log does not reach yet (no log, a short one) has an empty record, which writeLog()
    // adds with empty records before it. False when the log cannot be read (or is no file):
    // then it is left alone, and the edit is refused at its commit.
    bool readLog(int level, LevelRecord& out);
    void writeLog(int level, const LevelRecord& r);
    const CollectionStore& store_;
    std::map<int, Level> levels_;
    std::optional<std::vector<uint8_t>> log_;  // the level log, once read
    bool logReadable_ = false;
    bool logChanged_ = false;
    bool logUnreadable_ = false;  // a change needed the log, which could not be read
    std::filesystem::path failed_;
};

}  // namespace kvr
