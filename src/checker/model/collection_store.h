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
// after it. The save file is rebuilt with the same records kept (so that every saved slot
// stays with its sudoku), and the level log's LastNumber follows its sudoku to its new
// number; when that sudoku is gone, the saved flag is cleared and LastNumber points just
// before the place it held, so that Next continues there.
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

    // Where record `number` of a collection is after CollectionEdit::keep(keep): its new number
    // (kept true), or, when it was removed, the number of the last kept record before it,
    // 0 for none (kept false), so that the record after it comes next. A number outside
    // 1..keep.size() stays as it is.
    static int renumber(int number, const std::vector<bool>& keep, bool& kept);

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
    // Keeps the records whose keep[n-1] is true (keep.size() == count(level)), in order;
    // the save slots follow, and the level log's LastNumber follows its sudoku. Keeping
    // every record changes nothing; keeping none removes the collection. False when the
    // vector does not fit or the files cannot be read.
    bool keep(int level, const std::vector<bool>& keep);
    // Whether the edit would change any file.
    bool changed() const;

    // Writes every change at once (FileChange): Done, Failed (no file changed), or
    // Unfinished (the change is made by the next finishPendingChange, at the latest at the
    // next start of the program). The edit is empty afterwards.
    FileChange::Result commit();

private:
    struct Level {
        bool readable = false;
        bool collectionChanged = false, saveChanged = false;
        bool hasSave = false;
        std::vector<uint8_t> collection, save;  // whole records only
    };
    // The level's files in memory; null when they cannot be read.
    Level* level(int level);
    const CollectionStore& store_;
    std::map<int, Level> levels_;
    std::optional<std::vector<uint8_t>> log_;  // the level log, once a keep has read it
    bool logChanged_ = false;
};

}  // namespace kvr
