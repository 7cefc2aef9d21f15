#pragma once
// The level collection files and the first-run save files in the data folder.
//
//   Sudoku_<Level>.sds   PuzzleRecord   166 bytes each, shipped in AppPath, copied when missing
//   Sudoku_<Level>.sdl   ProgressRecord 1449 bytes each, one all-zero slot per whole
//                        collection record, made on the first run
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

// createSaveFiles: the save files, on the first run and whenever the settings do not show that
// they were made. A save file that is whole (a regular file of whole records, at least one
// per whole collection record) holds the player's saved games and is kept as it is. When
// every file is whole nothing is shown or written. Otherwise the first-run notice is
// shown, then for levels 1..9 in order a missing file is made with one all-zero slot per
// whole collection record, and a damaged one keeps its whole records and gets empty slots
// up to that number (written under a temporary name, then renamed over it). A missing or
// empty collection, or a save file that cannot be written, is reported with its message
// and ends the creation: returns false.
bool createSaveFiles(const QString& dataPath);

// Finishes a change of the level files that a kill or a failure left unfinished (see
// FileChange: the journal "Rebuild.journal"), and removes the temporary files ("2" + the
// name of a level collection, save file or the level log) that a change killed before its
// journal left. Runs at start-up before anything reads the level files. When the change
// cannot be finished (the folder cannot be written) the player is told, and false returned.
bool finishInterruptedChanges(const QString& dataPath);

}  // namespace kvr
