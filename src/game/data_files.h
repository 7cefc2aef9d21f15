#pragma once
// The level collection files and the first-run save files in the data folder.
//
//   Sudoku_<Level>.sds   PuzzleRecord   166 bytes each, shipped in AppPath, copied when missing
//   Sudoku_<Level>.sdl   ProgressRecord 1449 bytes each, one all-zero slot per whole
//                        collection record, made once on the first run
#include <QString>
#include <QStringList>

namespace kvr {

// Level names 1..9 (index 0 unused): Easy ... Outlaw.
QString levelName(int level);
// "Sudoku_<Level>.sds" / "Sudoku_<Level>.sdl" for level 1..9.
QString collectionFileName(int level);
QString saveFileName(int level);

// InstallLevelFiles: copies each level collection that `dataPath` lacks from `appPath`,
// byte for byte (the copy is made writable). A file already in the data folder is never
// replaced. Returns the names of the collections that are still missing from the data
// folder afterwards (absent from both folders, or the copy failed); when there are any
// it tells the player once, and the program still starts.
QStringList InstallLevelFiles(const QString& appPath, const QString& dataPath);

// createSaveFiles: the first-run save files. Shows the first-run notice, then for levels 1..9
// in order writes a save file of (whole records of the collection) x 1449 zero bytes,
// replacing any old one. A missing or empty collection, or a save file that cannot be
// written, is reported with its message and ends the creation: returns false.
bool createSaveFiles(const QString& dataPath);

}  // namespace kvr
