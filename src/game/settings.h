#pragma once
// The settings store: what survives a run, kept per user under the application
// name "KVRSud2" (QSettings, organisation and application "KVRSud2", file KVRSud2.conf),
// as INI text in the format of settings_format.h, which writes a file whole or not at all.
//
//   section     keys                                            values
//   Colors      BColor<i>, FColor<i> (i = 0..3, 6..9)           palette label colours
//               HColor<i> (i = 0..8)                            HintColors
//   Options     Dimmed PencilmarksOff Pencilmarks Wells Sounds  "True" / "False"
//               HintWindow TimeOn Logfiles
//   Technique   OnOff<i> Halt<i> Order<i> (i = 0..39)           decimal
//   Version     Main Sub                                        "2", "6"
//   Sudoku      Level                                           last level, 0 = none
//
// Colours are 32-bit signed 0xBBGGRR values written as decimal; system colours
// (top bit set, e.g. 0x80000005 window background) are written negative.
// Indexed keys carry the index in decimal without leading zeros.
//
// Reading is forgiving: a missing key gives its default, and so does a value that is
// not a number, a flag other than True/False, a colour that is neither 0..0xFFFFFF nor
// a system colour, a switch or halt value other than 0/1, or a last level outside 0..9.
#include <QSettings>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>

#include "core/technique_settings.h"

namespace kvr {

// The seven option flags (menu Options and Pencilmarks), with their defaults.
struct Options {
    bool Dimmed = false;
    bool PencilmarksOff = false;
    bool Pencilmarks = true;  // automatic pencilmarks
    bool Wells = true;
    bool Sounds = false;
    bool HintWindow = false;
    bool TimeOn = true;
    bool operator==(const Options&) const = default;
};

// Colours of the paint palette LabelColor(0..9); entries 4 ("Off") and 5 ("Clr") are not stored.
struct PaletteColors {
    std::array<int32_t, 10> Back{};  // BColor
    std::array<int32_t, 10> Fore{};  // FColor
    static PaletteColors defaults();  // the palette's design colours
    bool operator==(const PaletteColors&) const = default;
};

// HintColors roles: 0 base candidates, 1 chain candidates, 2 attacking candidates,
// 3 attacked candidates, 4 pattern cell, 5 base cell, 6 chain cell, 7 attacking cell,
// 8 attacked cell.
using HintColorArray = std::array<int32_t, 9>;
HintColorArray defaultHintColors();

inline constexpr int32_t kSysWindowBackground = int32_t(0x80000005u);
inline constexpr int32_t kSysWindowText = int32_t(0x80000008u);

// Everything loadSettings reads and saveSettings writes. A default Settings is exactly
// what an empty store reads as (techniques 0..2, the consistency checks, always halt).
struct Settings {
    Settings() {
        for (int t = 0; t < 3; ++t) Techniques.Halt[size_t(t)] = 1;
    }
    PaletteColors Palette = PaletteColors::defaults();
    HintColorArray HintColors = defaultHintColors();
    Options options;
    bool Logfiles = false;  // the save files of all levels exist
    TechniqueSettings Techniques;
    bool operator==(const Settings&) const = default;
};

// Text access to one settings store. A store whose file is not a regular file (a pipe, a
// device, a folder) reads as empty and cannot be written.
class SettingsStore {
public:
    SettingsStore();                                // the user's store ("KVRSud2")
    explicit SettingsStore(const QString& iniFile);  // an explicit file (tests, tools)
    ~SettingsStore();

    // The stored text, or `def` when the key is missing.
    QString read(const QString& section, const QString& key, const QString& def) const;
    void write(const QString& section, const QString& key, const QString& text);
    // Writes the file anew, whole or not at all; false when the values written did not
    // reach it (the file then stays as it was, and they go with the next sync).
    bool sync();
    QString fileName() const;

private:
    SettingsStore(const QString& iniFile, bool userStore);
    std::unique_ptr<QSettings> open() const;

    QString file_;
    bool userStore_;
    std::unique_ptr<QSettings> s_;  // none when the file is not usable
};

// The run's store. Tests may point it at a file of their own.
SettingsStore& settingsStore();
void setSettingsStoreFile(const QString& iniFile);  // empty = the user's store again

// The run's settings values (module-level state shared by all windows).
Settings& settings();

// loadSettings: reads Colors, Options (with Logfiles) and Technique. Technique 0..7 are
// forced on, 0..2 forced to halt, order entries 0..7 and 39 forced to their own index;
// an order that is then not a permutation (a value outside 0..39 or a repeat) falls
// back to the built-in order.
Settings loadSettings(const SettingsStore& store);
// saveSettings: saveColors, then the seven options (not Logfiles), then Technique.
bool saveSettings(SettingsStore& store, const Settings& s);
bool saveColors(SettingsStore& store, const PaletteColors& palette, const HintColorArray& hint);
// saveVersion: "Main" and "Sub" of "Version" (2 and 6).
bool saveVersion(SettingsStore& store, int versionMain = 2, int versionSub = 6);
// saveLogfilesOption: "Logfiles" of "Options".
bool saveLogfilesOption(SettingsStore& store, bool logfiles);
// loadLastLevel: "Level" of "Sudoku"; 0 = none (also for anything outside 0..9).
int loadLastLevel(const SettingsStore& store);
// SaveLastLevel: writes LevelNumber as "Level" of "Sudoku".
bool SaveLastLevel(SettingsStore& store, int levelNumber);

// Conversions used by the reader (Qt-free in spirit; exposed for tests).
bool parseFlag(const QString& text, bool def);
int32_t parseColor(const QString& text, int32_t def);
int parseInt(const QString& text, int def, int lo, int hi);
QString flagText(bool b);  // "True" / "False"

}  // namespace kvr
