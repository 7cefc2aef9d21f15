#pragma once
// The two folders the program works with, fixed once at start-up for the whole run.
//
//   AppPath   the application folder: the "assets" folder next to the executable
//             (level collections to install, wave files, cursor, pictures, help)
//   DataPath  the per-user data folder: <GenericDataLocation>/KVRSud2/
//             (level collections in use, save files, level log, screenshots)
//
// Both always end in exactly one "/", so a file path is the folder + the bare name.
#include <QString>

namespace kvr {

// Returns `path` with one trailing "/" added when it has none.
QString addSlash(const QString& path);

// The assets folder next to the running executable, ending in "/".
QString locateAppPath();

// Works out the per-user data folder and creates it when missing. On success returns
// the folder (ending in "/") and leaves `error` empty. When the platform gives no base
// folder, or the folder cannot be created or is not a folder, returns "" and puts a
// message for the player into `error`; nothing is written anywhere else then. A folder
// that exists but cannot be written is returned: writing is checked where it happens.
// `base` overrides the platform's data location (tests); empty = the platform's.
QString makeDataPath(QString& error, const QString& base = {});

// A file size limit must make a write fail (and be reported) instead of ending the program:
// the signal the system sends for a write beyond the limit is ignored from here on.
void ignoreFileSizeSignal();

// The run's values. Start-up sets them; tests point them at temporary folders.
const QString& AppPath();
const QString& DataPath();
void setAppPath(const QString& path);   // stored with a trailing "/"
void setDataPath(const QString& path);  // stored with a trailing "/"

}  // namespace kvr
