#pragma once
// What a made sudoku must satisfy before it is checked for uniqueness and rated, and how
// clues are read from a pasted text or a dropped text file.
//
//   clues   81 bytes, cell 0..80 row by row: 0 = empty, 1..9 = clue. Any other byte in
//           the input counts as empty.
//
// A sudoku text: its first 81 characters stand for the cells 0..80; "1".."9" is a clue,
// any other character (".", "0", a blank, a line break ...) an empty cell. Characters
// after the 81st are ignored; a shorter text leaves the missing cells empty.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace kvr {

using Clues = std::array<uint8_t, 81>;

// The five requirements in the order they are checked; Met when all hold.
enum class MakeRule : uint8_t {
    Met,
    Digits,       // at least 8 different digits
    Clues,        // at least 17 clues
    Solved,       // not all 81 cells filled
    EmptyRow,     // every band has clues in at least two of its rows
    EmptyColumn,  // every stack has clues in at least two of its columns
    EmptyBoxes,   // at most four boxes without a clue
};

// The first requirement the clues fail, or Met.
MakeRule SudMeetRestrictions(const Clues& values);
// The message of a failed requirement ("" for Met).
const char* makeRuleMessage(MakeRule rule);

// The clues of a sudoku text (see above).
Clues cluesOfText(std::string_view text);

// The outcome of dropping files onto the make box.
enum class DropVerdict : uint8_t {
    Read,        // one readable ".txt" file: its clues are in DropResult::clues
    NoFile,      // nothing that is a local file (dragged text, a web address): ignored
    TooMany,     // two or more items
    Folder,      // the one item is a folder
    NotTxt,      // the name does not end in ".txt" (any case)
    Unreadable,  // missing, not a plain file, or it could not be opened or read
};

struct DropResult {
    DropVerdict verdict = DropVerdict::NoFile;
    Clues clues{};
};

// Judges the dropped items and reads the clues of one text file. Only the first 81
// bytes are ever read, whatever the file's size. `items` holds the local paths of the
// dropped items; an empty path stands for an item that is not a local file.
DropResult readDroppedSudoku(const std::vector<std::filesystem::path>& items);
// The message of a refused drop ("" for Read and NoFile); its title is kDropErrorTitle.
const char* dropMessage(DropVerdict verdict);
inline constexpr const char* kDropErrorTitle = "Drag 'N' Drop Error";

}  // namespace kvr
