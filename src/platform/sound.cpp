/*
 * Plays the program's sound effects through a backend that can be swapped. QtSoundBackend keeps
 * one QSoundEffect per loaded wave file, and a file's handle is its index. SoundPlayer asks the
 * backend once, in Init_Sound, whether it is ready, then maps each slot to a handle. Later
 * playSound calls go to the backend only for a loaded slot while the player is ready and sounds
 * are on. sounds() creates one player per process on first use, and the free playSound reads the
 * Sounds option through a pointer, playing nothing until setSoundsOption has given one.
 */
#include "platform/sound.h"

#include <QAudioDevice>
#include <QFile>
#include <QGuiApplication>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>
#include <vector>


namespace kvr {
namespace {

// A file that plainly is a RIFF/WAVE file; QSoundEffect loads asynchronously, so a
// handle is only handed out for files that look playable now.
bool looksLikeWave(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    // A file shorter than 12 bytes fails the size test; otherwise "RIFF" must open the file and
    // "WAVE" must sit at bytes 8 to 11.
    const QByteArray head = f.read(12);
    return head.size() == 12 && head.startsWith("RIFF") && head.mid(8, 4) == "WAVE";
}

class QtSoundBackend final : public SoundBackend {
public:
    ~QtSoundBackend() override {
        // The backend owns its effects through raw pointers, so they are deleted only here.
        for (QSoundEffect* e : effects_) delete e;
    }
    bool ready() override {
        // The offscreen platform is a headless run (tests, tools): no sound, whatever the machine has.
        if (QGuiApplication::platformName() == QLatin1String("offscreen")) return false;
        return !QMediaDevices::audioOutputs().isEmpty();
    }
    int load(const QString& path) override {
        if (!looksLikeWave(path)) return -1;
        auto* effect = new QSoundEffect();
        effect->setSource(QUrl::fromLocalFile(path));
        effects_.push_back(effect);
        // Each load appends a new effect, even for a path already loaded, so handles count up from
        // 0 and are never reused.
        return int(effects_.size()) - 1;
    }
    void play(int handle) override {
        if (handle < 0 || handle >= int(effects_.size())) return;
        QSoundEffect* e = effects_[size_t(handle)];
        // Only an effect in the Error state is skipped; one still loading is asked to play.
        if (e->status() == QSoundEffect::Error) return;
        e->play();
    }

private:
    std::vector<QSoundEffect*> effects_;
};

std::unique_ptr<SoundPlayer> g_player;

}  // namespace

std::unique_ptr<SoundBackend> makeQtSoundBackend() { return std::make_unique<QtSoundBackend>(); }

SoundPlayer::SoundPlayer(std::unique_ptr<SoundBackend> backend)
    : backend_(backend ? std::move(backend) : makeQtSoundBackend()) {}

SoundPlayer::~SoundPlayer() = default;

bool SoundPlayer::Init_Sound(const QString& appPath) {
    ready_ = backend_->ready();
    if (!ready_) return false;
    // Only slots 0 to 9 are loaded; slots 10 and 11 keep -1 and never play.
    for (size_t slot = 0; slot < kSoundFiles.size(); ++slot)
        SoundHandles[slot] = backend_->load(appPath + QString::fromLatin1(kSoundFiles[slot]));
    return true;
}

void SoundPlayer::playSound(int slot, bool soundsOn) {
    // Slots outside 0 to 11 are ignored.
    if (slot < 0 || slot >= int(SoundHandles.size())) return;
    const int h = SoundHandles[size_t(slot)];
    if (h >= 0 && soundsOn && ready_) backend_->play(h);
}

SoundPlayer& sounds() {
    if (!g_player) g_player = std::make_unique<SoundPlayer>();
    return *g_player;
}

// The previous player is destroyed, so any reference sounds() returned earlier no longer refers to
// a live player; passing nullptr makes the next sounds() build a fresh Qt player.
void setSounds(std::unique_ptr<SoundPlayer> player) { g_player = std::move(player); }

namespace {
const bool* g_soundsOn = nullptr;
}  // namespace

void setSoundsOption(const bool* soundsOn) { g_soundsOn = soundsOn; }

// While no option pointer has been set, soundsOn is false and nothing plays.
void playSound(int slot) { sounds().playSound(slot, g_soundsOn && *g_soundsOn); }

}  // namespace kvr
