#include "core/file_change.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <sstream>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/records.h"

namespace kvr {

namespace fs = std::filesystem;

namespace {

constexpr const char* kJournalHeader = "KVR Sudoku file change 1";

bool step(const char* name) { return !FileChange::stepHook || FileChange::stepHook(name); }

// Removes a regular file (or a link) under `path`; a folder there is left alone.
void removeFile(const fs::path& path) {
    std::error_code ec;
    if (!fs::is_directory(fs::symlink_status(path, ec))) fs::remove(path, ec);
}

// Makes the folder's renames and removals durable.
void syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

struct JournalEntry {
    std::string name;
    bool remove = false;
};

std::string journalText(const std::vector<JournalEntry>& entries) {
    std::string text = std::string(kJournalHeader) + "\n";
    for (const auto& e : entries) text += (e.remove ? "remove " : "replace ") + e.name + "\n";
    return text + "end\n";
}

// The entries of a complete journal whose every name is allowed; false for anything else.
bool parseJournal(const std::string& text, const std::vector<std::string>& names, std::vector<JournalEntry>& out) {
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line) || line != kJournalHeader) return false;
    while (std::getline(in, line)) {
        if (line == "end") return true;
        JournalEntry e;
        if (line.rfind("replace ", 0) == 0) {
            e.name = line.substr(8);
        } else if (line.rfind("remove ", 0) == 0) {
            e.name = line.substr(7);
            e.remove = true;
        } else {
            return false;
        }
        if (std::find(names.begin(), names.end(), e.name) == names.end()) return false;
        out.push_back(e);
    }
    return false;  // no "end": not a whole journal
}

// Step 3 and 4: the temporary files renamed into place, the removals, the journal removed.
// Each step can be repeated: a temporary file that is gone was renamed already.
bool applyJournal(const fs::path& folder, const std::vector<JournalEntry>& entries) {
    for (const auto& e : entries) {
        const fs::path target = folder / e.name;
        std::error_code ec;
        if (e.remove) {
            if (!step("remove")) return false;
            fs::remove(target, ec);
            if (ec) return false;
            continue;
        }
        const fs::path tmp = rebuildTemporaryPath(target);
        if (!fs::is_regular_file(fs::symlink_status(tmp, ec))) continue;
        if (!step("rename")) return false;
        fs::rename(tmp, target, ec);
        if (ec) return false;
    }
    syncFolder(folder);
    if (!step("remove journal")) return false;
    std::error_code ec;
    fs::remove(folder / FileChange::kJournal, ec);
    if (ec) return false;
    syncFolder(folder);
    return true;
}

bool readText(const fs::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return !in.bad();
}

}  // namespace

void FileChange::replace(const std::string& name, std::vector<uint8_t> bytes) {
    entries_.push_back({name, false, std::move(bytes)});
}

void FileChange::remove(const std::string& name) { entries_.push_back({name, true, {}}); }

bool finishPendingChange(const fs::path& folder, const std::vector<std::string>& names) {
    const fs::path journal = folder / FileChange::kJournal;
    std::error_code ec;
    if (fs::is_regular_file(fs::symlink_status(journal, ec))) {
        std::string text;
        std::vector<JournalEntry> entries;
        if (readText(journal, text) && parseJournal(text, names, entries)) {
            if (!applyJournal(folder, entries)) return false;
        } else {
            // Not a journal this program wrote whole: there is no change to finish.
            fs::remove(journal, ec);
            if (ec) return false;
        }
    }
    // What a change left before its journal was made.
    removeFile(rebuildTemporaryPath(journal));
    for (const auto& name : names) removeFile(rebuildTemporaryPath(folder / name));
    return true;
}

FileChange::Result FileChange::commit(const std::vector<std::string>& names) {
    failed_.clear();
    if (entries_.empty()) return Result::Done;
    const fs::path journalPath = folder_ / kJournal;
    if (!finishPendingChange(folder_, names)) {
        failed_ = journalPath;
        return Result::Failed;
    }

    // 1. The new contents under their temporary names.
    std::vector<JournalEntry> journal;
    const auto dropTemporaries = [&] {
        for (const auto& e : entries_)
            if (!e.remove) removeFile(rebuildTemporaryPath(folder_ / e.name));
        removeFile(rebuildTemporaryPath(folder_ / kJournal));
    };
    for (const auto& e : entries_) {
        journal.push_back({e.name, e.remove});
        if (e.remove) continue;
        if (!step("write") || !writeNewFileSynced(rebuildTemporaryPath(folder_ / e.name), e.bytes, step)) {
            dropTemporaries();
            failed_ = folder_ / e.name;
            return Result::Failed;
        }
    }

    // 2. The journal: the change is made once it stands under its name.
    const std::string text = journalText(journal);
    if (!step("write journal") || !writeNewFileSynced(rebuildTemporaryPath(journalPath), std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), step)) {
        dropTemporaries();
        failed_ = journalPath;
        return Result::Failed;
    }
    std::error_code ec;
    if (step("rename journal")) fs::rename(rebuildTemporaryPath(journalPath), journalPath, ec);
    else ec = std::make_error_code(std::errc::io_error);
    if (ec) {
        dropTemporaries();
        failed_ = journalPath;
        return Result::Failed;
    }
    syncFolder(folder_);

    // 3 and 4.
    return applyJournal(folder_, journal) ? Result::Done : Result::Unfinished;
}

}  // namespace kvr
