/*
 * Checks a made sudoku's clues against the making rules and turns a text or a dropped file into
 * clues. SudMeetRestrictions returns at the first rule that fails, so makeRuleMessage shows one
 * message at a time. readDroppedSudoku judges the dropped items before it opens anything. It
 * passes at most the file's first 81 bytes to cluesOfText, the same reader used for pasted text,
 * and dropMessage gives the text of its verdict.
 */
#include "game/model/make_rules.h"

#include "core/geometry.h"

#include <fstream>
#include <system_error>

namespace kvr {

MakeRule SudMeetRestrictions(const Clues& values) {
    auto isClue = [](uint8_t v) { return v >= 1 && v <= 9; };

    // seen is indexed by digit, so distinct counts each digit once however often it appears.
    bool seen[10] = {};
    int distinct = 0, clues = 0;
    for (uint8_t v : values) {
        if (!isClue(v)) continue;
        ++clues;
        if (!seen[v]) {
            seen[v] = true;
            ++distinct;
        }
    }
    // Example: clues that use only seven digits fail here even when there are 30 of them; a fully
    // filled grid passes the first two checks and stops at Solved.
    if (distinct < 8) return MakeRule::Digits;
    if (clues < 17) return MakeRule::Clues;
    if (clues == 81) return MakeRule::Solved;

    // Band b holds rows 3b..3b+2, stack b columns 3b..3b+2; bit r of a mask = its r-th line
    // holds a clue. A mask of 0 or of one bit means two or three empty lines.
    for (int b = 0; b < 3; ++b) {
        int rows = 0, cols = 0;
        for (int r = 0; r < 3; ++r)
            for (int i = 0; i < 9; ++i) {
                // One pass reads both row 3b+r and column 3b+r, with cell i along each.
                if (isClue(values[size_t(9 * (3 * b + r) + i)])) rows |= 1 << r;
                if (isClue(values[size_t(9 * i + 3 * b + r)])) cols |= 1 << r;
            }
        for (int r = 0; r < 3; ++r) {
            // Example: band 0 with clues only in row 1 gives rows = 2, which equals 1 << 1 and
            // fails; rows = 5 (rows 0 and 2) passes.
            if (rows == 0 || rows == 1 << r) return MakeRule::EmptyRow;
            if (cols == 0 || cols == 1 << r) return MakeRule::EmptyColumn;
        }
    }

    int filledBoxes = 0;
    for (int box = 0; box < 9; ++box) {
        // Each box is read as the 3x3 cells from BoxFirstCell onward, and the reading stops at the
        // box's first clue.
        const int first = BoxFirstCell[size_t(box)];
        bool any = false;
        for (int i = 0; i < 3 && !any; ++i)
            for (int j = 0; j < 3 && !any; ++j) any = isClue(values[size_t(first + 9 * i + j)]);
        filledBoxes += any;
    }
    // Five or more boxes without a clue fail; four pass.
    if (9 - filledBoxes > 4) return MakeRule::EmptyBoxes;
    return MakeRule::Met;
}

const char* makeRuleMessage(MakeRule rule) {
    switch (rule) {
        case MakeRule::Met: return "";
        case MakeRule::Digits: return "A minimum of 8 different numbers among the clues is required !";
        case MakeRule::Clues: return "A minimum of 17 clues is required !";
        case MakeRule::Solved: return "The sudoku is allready solved !";
        case MakeRule::EmptyRow: return "More than one empty row in the same band is not allowed !";
        case MakeRule::EmptyColumn: return "More than one empty column in the same stack is not allowed !";
        case MakeRule::EmptyBoxes: return "More than four empty boxes are not allowed !";
    }
    return "";
}

Clues cluesOfText(std::string_view text) {
    Clues out{};
    const size_t n = text.size() < 81 ? text.size() : 81;
    for (size_t k = 0; k < n; ++k)
        if (text[k] >= '1' && text[k] <= '9') out[k] = uint8_t(text[k] - '0');
    return out;
}

namespace {

bool endsWithTxt(const std::filesystem::path& p) {
    const std::string name = p.filename().string();
    if (name.size() < 4) return false;
    // Only the last four characters of the file name are compared, ASCII letters folded to lower
    // case, so "A.TXT" passes.
    const std::string_view tail(name.data() + name.size() - 4, 4);
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    const char* want = ".txt";
    for (size_t i = 0; i < 4; ++i)
        if (lower(tail[i]) != want[i]) return false;
    return true;
}

}  // namespace

DropResult readDroppedSudoku(const std::vector<std::filesystem::path>& items) {
    DropResult out;
    // Two or more items are refused before any of them is looked at, even when none is a local
    // file.
    if (items.size() >= 2) {
        out.verdict = DropVerdict::TooMany;
        return out;
    }
    if (items.empty() || items.front().empty()) return out;  // NoFile
    const std::filesystem::path& path = items.front();

    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    // An error from status is not taken as a folder; such a path goes on to the name check and,
    // with a .txt name, ends as Unreadable.
    if (!ec && std::filesystem::is_directory(status)) {
        out.verdict = DropVerdict::Folder;
        return out;
    }
    if (!endsWithTxt(path)) {
        out.verdict = DropVerdict::NotTxt;
        return out;
    }
    // Only a plain file is opened: a pipe or a device named ".txt" could block or never end.
    if (ec || !std::filesystem::is_regular_file(status)) {
        out.verdict = DropVerdict::Unreadable;
        return out;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        out.verdict = DropVerdict::Unreadable;
        return out;
    }
    char buf[81];
    in.read(buf, sizeof buf);
    // A file shorter than 81 bytes sets only the fail bit at its end, which is not refused here.
    // gcount() then gives the bytes read, so a 30-byte file yields 30 characters and 51 empty
    // cells.
    if (in.bad()) {
        out.verdict = DropVerdict::Unreadable;
        return out;
    }
    out.clues = cluesOfText(std::string_view(buf, size_t(in.gcount())));
    out.verdict = DropVerdict::Read;
    return out;
}

const char* dropMessage(DropVerdict verdict) {
    switch (verdict) {
        case DropVerdict::Read:
        case DropVerdict::NoFile: return "";
        case DropVerdict::TooMany: return "KVR Sudoku only allows 1 file at a time to drop!";
        case DropVerdict::Folder: return "KVR Sudoku don't allow maps to be dropped";
        case DropVerdict::NotTxt: return "This file is not a txt-file (*.txt)";
        case DropVerdict::Unreadable: return "This file could not be opened or read.";
    }
    return "";
}

}  // namespace kvr
