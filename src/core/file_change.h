#pragma once
// A change of several files of one folder, made all at once: after a failure or a kill at
// any moment, every file of the change is either as it was before or as it is after it.
//
// commit() takes these steps:
//   1. each new content is written beside its file under the temporary name ("2" + name,
//      see rebuildTemporaryPath), flushed and synced to the disk;
//   2. the journal is written as "2Rebuild.journal", synced, and renamed to
//      "Rebuild.journal": from this rename on the change counts as made;
//   3. each temporary file is renamed over its file, each file to remove is removed;
//   4. the journal is removed.
// A failure before the journal's rename removes the temporary files: nothing changed
// (Failed). A failure after it leaves the journal (Unfinished): the next call of
// finishPendingChange() - at the next start of the program, or before the next change -
// redoes step 3 from the journal (a temporary file still there is renamed, a file to remove
// is removed; both can be repeated any number of times) and then removes the journal. A
// kill before the journal's rename leaves temporary files only, which the next
// finishPendingChange() removes.
//
// The journal is text, one line each:
//   KVR Sudoku file change 1
//   replace Sudoku_Hard.sds
//   remove Sudoku_Medium.sds
//   end
// Only a journal that ends with "end" and names files the caller allows is acted on.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace kvr {

class FileChange {
public:
    enum class Result { Done, Failed, Unfinished };
    static constexpr const char* kJournal = "Rebuild.journal";

    explicit FileChange(std::filesystem::path folder) : folder_(std::move(folder)) {}
    // The file `name` of the folder gets these bytes (a missing file is created).
    void replace(const std::string& name, std::vector<uint8_t> bytes);
    // The file `name` of the folder is removed (a missing file stays missing).
    void remove(const std::string& name);
    bool empty() const { return entries_.empty(); }
    // Makes the change. `names` are the files of the folder a change may name (every name
    // of this change among them). An empty change is Done without touching any file. A
    // journal left by an earlier change is finished first; when it cannot be, nothing is
    // changed (Failed).
    Result commit(const std::vector<std::string>& names);
    // After a commit that Failed: the file that could not be written - a file of the change
    // (by its own name, not the temporary one), or the journal when the change could not be
    // noted in it or an earlier change it names could not be finished. Empty otherwise.
    const std::filesystem::path& failed() const { return failed_; }

    // For tests of the crash safety: called with the name of each step just before it is
    // taken, and halfway through each temporary file ("write half"); returning false makes
    // the step fail as a failed write would. Null in the program.
    static inline bool (*stepHook)(const char* step) = nullptr;

private:
    struct Entry {
        std::string name;
        bool remove = false;
        std::vector<uint8_t> bytes;
    };
    std::filesystem::path folder_;
    std::vector<Entry> entries_;
    std::filesystem::path failed_;
};

// Finishes the change a journal in `folder` names (names outside `allowed` are ignored), then
// removes the temporary files ("2" + name) of the allowed names `names` that a change left
// before its journal. False, with the journal left in place, when the change could not be
// finished (the folder cannot be written).
bool finishPendingChange(const std::filesystem::path& folder, const std::vector<std::string>& names);

}  // namespace kvr
