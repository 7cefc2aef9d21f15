#pragma once
// The checker's access to the nine level collections of one data folder, and the
// rebuilds that keep a collection, its save file and the level log in step.
//
//   Sudoku_<Level>.sds   PuzzleRecord   the collection (record n = sudoku n)
//   Sudoku_<Level>.sdl   ProgressRecord the saved game slots, slot n belongs to sudoku n
//   LevelsLog.ksl        LevelRecord    record L: LastNumber (the sudoku last played) and
//                                       SavedFlag (-1 = a game of sudoku LastNumber is saved)
//
// A collection is never rewritten in place record by record: keeping a subset of its
// records writes a temporary file and renames it over the old one, so a failed write
// leaves the old collection whole. The save file is rebuilt with the same records kept
// (so that every saved slot stays with its sudoku), and the level log's LastNumber follows
// its sudoku to its new number; when that sudoku is gone, the saved flag is cleared and
// LastNumber points just before the place it held, so that Next continues there.
//
// Counts are whole records (a partial last record is not counted) in 32 bits.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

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
    // Appends after the last whole record; a missing file is created. Any save slot that
    // already lies at the new number is cleared first, so the new sudoku starts with no
    // saved game. Returns the new number, 0 when nothing could be written (the collection
    // is then as it was).
    int append(int level, const PuzzleRecord& r) const;
    // Cuts the collection back to `records` whole records (undoing an append).
    bool truncate(int level, int records) const;

    // Keeps the records whose keep[n-1] is true (keep.size() == count(level)), in order.
    // Keeping every record changes nothing. An empty result deletes the collection. The save file and the level log follow.
    // False when a file could not be written: the collection and its save file are then
    // as they were.
    bool keepRecords(int level, const std::vector<bool>& keep) const;

    // Where record `number` of a collection is after keepRecords(keep): its new number
    // (kept true), or, when it was removed, the number of the last kept record before it,
    // 0 for none (kept false), so that the record after it comes next. A number outside
    // 1..keep.size() stays as it is.
    static int renumber(int number, const std::vector<bool>& keep, bool& kept);

private:
    std::filesystem::path dir_;
};

}  // namespace kvr
