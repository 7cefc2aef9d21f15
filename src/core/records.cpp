#include "core/records.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <limits>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace kvr {

namespace {

// Little-endian field writers and readers over a record's bytes.
class Out {
public:
    explicit Out(std::span<uint8_t> b) : b_(b) {}
    void u8(int v) { b_[at_++] = uint8_t(std::clamp(v, 0, 255)); }
    void i16(int v) {
        const auto x = uint16_t(int16_t(std::clamp(v, -32768, 32767)));
        b_[at_++] = uint8_t(x & 0xFF);
        b_[at_++] = uint8_t(x >> 8);
    }
    void i32(int v) {
        const auto x = uint32_t(v);
        for (int i = 0; i < 4; ++i) b_[at_++] = uint8_t(x >> (8 * i));
    }
    size_t at() const { return at_; }

private:
    std::span<uint8_t> b_;
    size_t at_ = 0;
};

class In {
public:
    explicit In(std::span<const uint8_t> b) : b_(b) {}
    int u8() { return b_[at_++]; }
    int i16() {
        const auto x = uint16_t(b_[at_] | (b_[at_ + 1] << 8));
        at_ += 2;
        return int16_t(x);
    }
    int i32() {
        uint32_t x = 0;
        for (int i = 0; i < 4; ++i) x |= uint32_t(b_[at_++]) << (8 * i);
        return int32_t(x);
    }

private:
    std::span<const uint8_t> b_;
    size_t at_ = 0;
};

bool inRange(int v, int lo, int hi) { return v >= lo && v <= hi; }

template <size_t N> bool allDigits(const std::array<uint8_t, N>& a) {
    return std::all_of(a.begin(), a.end(), [](uint8_t v) { return v <= 9; });
}

// A move-history step as stored: digit placed (1..9), candidate removed (-9..-1),
// cell reset (10 + previous digit 0..9).
bool validAction(int a) { return inRange(a, 1, 9) || inRange(a, -9, -1) || inRange(a, 10, 19); }

// Opens a record file as a stdio stream, but only a regular file: a pipe, a device or a
// folder in its place is never waited on (the open itself does not block) and fails as a
// file that cannot be opened (errno EINVAL, so it is never taken for a missing file).
// `flags` are the open(2) flags matching the stdio `mode`.
std::FILE* openRegular(const std::filesystem::path& path, int flags, const char* mode) {
    const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) return nullptr;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = EINVAL;
        return nullptr;
    }
    const int status = ::fcntl(fd, F_GETFL);
    if (status == -1 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) == -1) {
        ::close(fd);
        return nullptr;
    }
    std::FILE* f = ::fdopen(fd, mode);
    if (!f) ::close(fd);
    return f;
}

struct File {
    std::FILE* f = nullptr;
    ~File() {
        if (f) std::fclose(f);
    }
    bool close() {
        std::FILE* p = std::exchange(f, nullptr);
        return !p || std::fclose(p) == 0;
    }
};

}  // namespace

// ---------------------------------------------------------------- PuzzleRecord

std::array<uint8_t, PuzzleRecord::kSize> PuzzleRecord::encode() const {
    std::array<uint8_t, kSize> b{};
    Out o(b);
    for (uint8_t v : Givens) o.u8(v);
    for (uint8_t v : Solution) o.u8(v);
    o.i16(BestMinutes);
    o.i16(BestSeconds);
    return b;
}

PuzzleRecord PuzzleRecord::decode(std::span<const uint8_t, kSize> bytes) {
    PuzzleRecord r;
    In i(bytes);
    for (auto& v : r.Givens) v = uint8_t(i.u8());
    for (auto& v : r.Solution) v = uint8_t(i.u8());
    r.BestMinutes = i.i16();
    r.BestSeconds = i.i16();
    return r;
}

bool PuzzleRecord::valid() const {
    return allDigits(Givens) && allDigits(Solution) && BestMinutes >= 0 && inRange(BestSeconds, 0, 59);
}

bool PuzzleRecord::solutionSolvesGivens() const {
    std::array<uint16_t, 9> rows{}, columns{}, boxes{};
    for (int c = 0; c < 81; ++c) {
        const int d = Solution[size_t(c)];
        if (d < 1 || d > 9) return false;
        if (Givens[size_t(c)] != 0 && Givens[size_t(c)] != d) return false;
        const uint16_t bit = uint16_t(1u << d);
        const int r = c / 9, k = c % 9, b = r / 3 * 3 + k / 3;
        if ((rows[size_t(r)] | columns[size_t(k)] | boxes[size_t(b)]) & bit) return false;
        rows[size_t(r)] |= bit;
        columns[size_t(k)] |= bit;
        boxes[size_t(b)] |= bit;
    }
    return true;
}

// ---------------------------------------------------------------- ProgressRecord

std::array<uint8_t, ProgressRecord::kSize> ProgressRecord::encode() const {
    std::array<uint8_t, kSize> b{};
    Out o(b);
    for (uint8_t v : CellValues) o.u8(v);
    o.i16(SavedMinutes);
    o.i16(SavedSeconds);
    for (int v : SavedMarks) o.i16(v);
    o.i16(SavedStepCount);
    for (const auto* list : {&SavedAction, &SavedCell, &SavedCellMask, &SavedColumnMask, &SavedRowMask, &SavedBoxMask})
        for (int v : *list) o.i16(v);
    return b;
}

ProgressRecord ProgressRecord::decode(std::span<const uint8_t, kSize> bytes) {
    ProgressRecord r;
    In i(bytes);
    for (auto& v : r.CellValues) v = uint8_t(i.u8());
    r.SavedMinutes = i.i16();
    r.SavedSeconds = i.i16();
    for (auto& v : r.SavedMarks) v = i.i16();
    r.SavedStepCount = i.i16();
    for (auto* list : {&r.SavedAction, &r.SavedCell, &r.SavedCellMask, &r.SavedColumnMask, &r.SavedRowMask,
                       &r.SavedBoxMask})
        for (int& v : *list) v = i.i16();
    return r;
}

bool ProgressRecord::valid() const {
    if (!allDigits(CellValues) || SavedMinutes < 0 || !inRange(SavedSeconds, 0, 59)) return false;
    if (!inRange(SavedStepCount, 0, kSteps)) return false;
    for (int m : SavedMarks)
        if (m & ~1022) return false;
    for (int k = 0; k < SavedStepCount; ++k) {
        if (!validAction(SavedAction[k]) || !inRange(SavedCell[k], 0, 80)) return false;
        for (int m : {SavedCellMask[k], SavedColumnMask[k], SavedRowMask[k], SavedBoxMask[k]})
            if (!inRange(m, 0, 511)) return false;
    }
    return true;
}

// ---------------------------------------------------------------- LevelRecord

std::array<uint8_t, LevelRecord::kSize> LevelRecord::encode() const {
    std::array<uint8_t, kSize> b{};
    Out o(b);
    o.i32(LastNumber);
    o.i16(SavedFlag);
    o.i16(LevelBestMinutes);
    o.i16(LevelBestSeconds);
    o.i32(SolveCount);
    o.i32(TotalMinutes);
    o.i32(TotalSeconds);
    o.i16(AverageMinutes);
    o.i16(AverageSeconds);
    return b;
}

LevelRecord LevelRecord::decode(std::span<const uint8_t, kSize> bytes) {
    LevelRecord r;
    In i(bytes);
    r.LastNumber = i.i32();
    r.SavedFlag = i.i16();
    r.LevelBestMinutes = i.i16();
    r.LevelBestSeconds = i.i16();
    r.SolveCount = i.i32();
    r.TotalMinutes = i.i32();
    r.TotalSeconds = i.i32();
    r.AverageMinutes = i.i16();
    r.AverageSeconds = i.i16();
    return r;
}

bool LevelRecord::valid() const {
    return LastNumber >= 0 && (SavedFlag == 0 || SavedFlag == -1) && LevelBestMinutes >= 0 &&
           inRange(LevelBestSeconds, 0, 59) && SolveCount >= 0 && TotalMinutes >= 0 && TotalSeconds >= 0 &&
           AverageMinutes >= 0 && inRange(AverageSeconds, 0, 59);
}

// ---------------------------------------------------------------- file names

namespace files {
namespace {
constexpr const char* kLevelNames[10] = {"",       "Easy",     "Medium",  "Hard",   "Crazy",
                                         "Insane", "Kamikaze", "Extreme", "Mayhem", "Outlaw"};
std::string fileName(int level, const char* extension) {
    if (level < 1 || level > 9) return {};
    std::string name = "Sudoku_";
    name.append(kLevelNames[level]);
    name.append(extension);
    return name;
}
}  // namespace
std::string levelName(int level) { return level >= 1 && level <= 9 ? kLevelNames[level] : ""; }
std::string collectionName(int level) { return fileName(level, ".sds"); }
std::string saveName(int level) { return fileName(level, ".sdl"); }
std::vector<std::string> dataFileNames() {
    std::vector<std::string> names{kLevelLog};
    for (int level = 1; level <= 9; ++level) {
        names.push_back(collectionName(level));
        names.push_back(saveName(level));
    }
    return names;
}
}  // namespace files

// ---------------------------------------------------------------- record access

int RecordFileBase::count() const {
    std::error_code ec;
    const auto len = std::filesystem::file_size(path_, ec);
    if (ec) return 0;
    const auto n = len / uintmax_t(size_);
    return n > uintmax_t(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max() : int(n);
}

bool RecordFileBase::readRaw(int n, std::span<uint8_t> out) const {
    std::fill(out.begin(), out.end(), uint8_t(0));
    if (n < 1 || out.size() != size_t(size_)) return false;
    File f;
    f.f = openRegular(path_, O_RDONLY, "rb");
    if (!f.f) {
        // Record access creates a missing file, empty; a record of it reads as zeros.
        if (errno != ENOENT) return false;
        File made;
        made.f = openRegular(path_, O_WRONLY | O_CREAT | O_APPEND, "ab");
        return made.f && made.close();
    }
    const off_t at = off_t(n - 1) * off_t(size_);
    if (fseeko(f.f, at, SEEK_SET) != 0) return false;
    std::fread(out.data(), 1, out.size(), f.f);  // a short read leaves zeros
    return !std::ferror(f.f);
}

namespace {

// Reads or writes `size` bytes at `at` whole (`transfer` is pread or pwrite); false at an
// error or a short transfer.
template <class Byte, class Transfer> bool transferAll(Transfer transfer, int fd, Byte* data, size_t size, off_t at) {
    while (size > 0) {
        const ssize_t n = transfer(fd, data, size, at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= size_t(n);
        at += off_t(n);
    }
    return true;
}
bool preadAll(int fd, uint8_t* data, size_t size, off_t at) { return transferAll(::pread, fd, data, size, at); }
bool pwriteAll(int fd, const uint8_t* data, size_t size, off_t at) { return transferAll(::pwrite, fd, data, size, at); }

using Kept = RecordFileBase::Kept;

// Keeps the bytes of the record at `at` (`size` long) the file holds, and its length.
bool keepAt(int fd, int64_t at, int size, Kept& kept) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return false;
    kept.missing = false;
    kept.length = st.st_size;
    kept.at = at;
    kept.bytes.assign(kept.length > at ? size_t(std::min<int64_t>(kept.length - at, size)) : 0, 0);
    return preadAll(fd, kept.bytes.data(), kept.bytes.size(), off_t(at));
}

// Whether the file holds exactly what was kept.
bool holdsKept(int fd, const Kept& kept) {
    struct stat st {};
    if (::fstat(fd, &st) != 0 || st.st_size != kept.length) return false;
    std::vector<uint8_t> now(kept.bytes.size());
    return preadAll(fd, now.data(), now.size(), off_t(kept.at)) && now == kept.bytes;
}

// Writes the kept bytes back, cuts off what was added past the old end, and reads the
// record back to check it. A write cut off by a file size limit or a quota changed only the
// bytes before the cut, and those can be written again.
bool putBackAt(int fd, const Kept& kept) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        pwriteAll(fd, kept.bytes.data(), kept.bytes.size(), off_t(kept.at));
        struct stat st {};
        if (::fstat(fd, &st) == 0 && st.st_size > kept.length) ::ftruncate(fd, off_t(kept.length));
        if (holdsKept(fd, kept)) return true;
    }
    return false;
}

}  // namespace

bool RecordFileBase::keep(int n, Kept& out) const {
    out = Kept{};
    if (n < 1) return false;
    File f;
    f.f = openRegular(path_, O_RDONLY, "rb");
    if (!f.f) {
        out.missing = errno == ENOENT;
        return out.missing;
    }
    return keepAt(fileno(f.f), int64_t(n - 1) * size_, size_, out);
}

bool RecordFileBase::putBack(const Kept& kept) const {
    if (kept.missing) return ::unlink(path_.c_str()) == 0 || errno == ENOENT;
    File f;
    f.f = openRegular(path_, O_RDWR, "r+b");
    return f.f && putBackAt(fileno(f.f), kept) && f.close();
}

bool RecordFileBase::writeRaw(int n, std::span<const uint8_t> bytes) const {
    if (n < 1 || bytes.size() != size_t(size_)) return false;
    // A record is written whole or the file stays byte for byte as it was: the bytes the
    // write covers are kept first and put back when the write fails part-way (a full disk,
    // a quota, a file size limit inside the record). The cost is one record's, whatever the
    // file's length.
    bool created = false;
    File f;
    f.f = openRegular(path_, O_RDWR, "r+b");
    if (!f.f && errno == ENOENT) {
        f.f = openRegular(path_, O_RDWR | O_CREAT | O_EXCL, "w+b");
        created = f.f != nullptr;
    }
    if (!f.f) return false;
    const int fd = fileno(f.f);
    const auto undoCreate = [&] {
        f.close();
        if (created) ::unlink(path_.c_str());
        return false;
    };
    Kept kept;
    // Writing past the end leaves the skipped records as zeros.
    if (!keepAt(fd, int64_t(n - 1) * size_, size_, kept)) return undoCreate();
    if (!pwriteAll(fd, bytes.data(), bytes.size(), off_t(kept.at))) {
        putBackAt(fd, kept);
        return undoCreate();
    }
    return f.close();
}

bool RecordFileBase::overwriteRaw(int n, std::span<const uint8_t> bytes) const {
    if (n < 1 || n > count()) return false;
    return writeRaw(n, bytes);
}

bool readWholeFile(const std::filesystem::path& path, std::vector<uint8_t>& out) {
    out.clear();
    File f;
    f.f = openRegular(path, O_RDONLY, "rb");
    if (!f.f) return false;
    uint8_t buf[65536];
    size_t got;
    while ((got = std::fread(buf, 1, sizeof buf, f.f)) > 0) out.insert(out.end(), buf, buf + got);
    return !std::ferror(f.f);
}

std::filesystem::path rebuildTemporaryPath(const std::filesystem::path& path) {
    // The temporary file sits in the same folder ("2" + name), so the rename stays on one file system.
    std::filesystem::path tmp = path;
    tmp.replace_filename("2" + path.filename().string());
    return tmp;
}

bool writeNewFileSynced(const std::filesystem::path& path, std::span<const uint8_t> bytes,
                        bool (*step)(const char* name)) {
    const auto removeLeftover = [&] {
        // A regular file or a link under the name goes; a folder stays (the write then fails).
        std::error_code ec;
        if (!std::filesystem::is_directory(std::filesystem::symlink_status(path, ec))) std::filesystem::remove(path, ec);
    };
    removeLeftover();
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) return false;
    const auto writeAll = [fd](const uint8_t* data, size_t size) {
        while (size > 0) {
            const ssize_t n = ::write(fd, data, size);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            data += n;
            size -= size_t(n);
        }
        return true;
    };
    const auto stepTaken = [step](const char* name) { return !step || step(name); };
    const size_t half = bytes.size() / 2;
    bool ok = writeAll(bytes.data(), half);
    ok = ok && stepTaken("write half") && writeAll(bytes.data() + half, bytes.size() - half);
    ok = ok && stepTaken("sync") && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (!ok) removeLeftover();
    return ok;
}

bool rebuildFile(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
    // A file a killed rebuild left under the temporary name is replaced.
    const std::filesystem::path tmp = rebuildTemporaryPath(path);
    if (!writeNewFileSynced(tmp, bytes)) return false;
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        std::filesystem::remove(tmp, ec);
        return false;
    }
    return true;
}

}  // namespace kvr
