#pragma once
// The program's sound player: ten short wave files, one per SoundSlot, played on
// request when the Sounds option is on.
//
//   SoundHandles[0..11]  handle of each slot; < 0 = the file did not load, never played
//                        (slots 10 and 11 are never filled)
//
// The audio itself goes through a SoundBackend; the application uses QSoundEffect,
// tests install a recording backend. A backend that is not ready (no audio output,
// as under the offscreen platform) loads nothing, and start-up then switches the
// Sounds option off and disables its menu item for the whole run.
#include <QString>
#include <array>
#include <memory>

namespace kvr {

// The sound slots and their wave files, in slot order.
inline constexpr std::array<const char*, 10> kSoundFiles = {
    "Applause.wav", "Discard.wav", "Assign.wav", "ResetCell.wav", "Solution.wav",
    "Label.wav",    "UndoRedo.wav", "Hint.wav",  "Error.wav",     "Giggle.wav"};

enum SoundSlot : int {
    SoundApplause = 0,
    SoundDiscard = 1,
    SoundAssign = 2,
    SoundResetCell = 3,
    SoundSolution = 4,
    SoundLabel = 5,
    SoundUndoRedo = 6,
    SoundHint = 7,
    SoundError = 8,
    SoundGiggle = 9,
};

class SoundBackend {
public:
    virtual ~SoundBackend() = default;
    virtual bool ready() = 0;                    // an audio output exists
    virtual int load(const QString& path) = 0;   // handle >= 0, or < 0 when not loaded
    virtual void play(int handle) = 0;
};

// QSoundEffect-based backend: ready when the system has an audio output and the program
// does not run on the offscreen platform.
std::unique_ptr<SoundBackend> makeQtSoundBackend();

class SoundPlayer {
public:
    explicit SoundPlayer(std::unique_ptr<SoundBackend> backend = nullptr);  // nullptr = Qt backend
    ~SoundPlayer();

    // Init_Sound: when the backend is ready, loads the ten files from `appPath` (ending in
    // "/") into slots 0..9 and returns true. When not ready, loads nothing and returns
    // false; the caller then switches Sounds off and disables mnuOptionsSounds.
    bool Init_Sound(const QString& appPath);

    // playSound: plays `slot` when `soundsOn` and the slot's file loaded; otherwise nothing.
    void playSound(int slot, bool soundsOn);

    bool isReady() const { return ready_; }
    int handle(int slot) const { return slot >= 0 && slot < 12 ? SoundHandles[size_t(slot)] : -1; }

private:
    std::unique_ptr<SoundBackend> backend_;
    bool ready_ = false;
    std::array<int, 12> SoundHandles{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
};

// The run's player (created on first use with the Qt backend). Tests may replace it.
SoundPlayer& sounds();
void setSounds(std::unique_ptr<SoundPlayer> player);

// The Sounds option that playSound(slot) follows: the game passes the address of its
// setting once (game/settings.cpp); until then nothing plays.
void setSoundsOption(const bool* soundsOn);
// playSound(slot) with the run's Sounds option.
void playSound(int slot);

}  // namespace kvr
