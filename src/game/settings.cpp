#include "game/settings.h"

#include "game/settings_format.h"
#include "platform/sound.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardPaths>

namespace kvr {
namespace {

const QString kColors = QStringLiteral("Colors");
const QString kOptions = QStringLiteral("Options");
const QString kTechnique = QStringLiteral("Technique");
const QString kVersion = QStringLiteral("Version");
const QString kSudoku = QStringLiteral("Sudoku");

QString key(const char* stem, int i) { return QString::fromLatin1(stem) + QString::number(i); }
QString num(long long v) { return QString::number(v); }

bool hasPaletteKeys(int i) { return i != 4 && i != 5; }

// Options in their stored order, paired with the field they fill.
struct OptionKey {
    const char* name;
    bool Options::*field;
};
constexpr OptionKey kOptionKeys[] = {
    {"Dimmed", &Options::Dimmed}, {"PencilmarksOff", &Options::PencilmarksOff},
    {"Pencilmarks", &Options::Pencilmarks}, {"Wells", &Options::Wells},
    {"Sounds", &Options::Sounds}, {"HintWindow", &Options::HintWindow},
    {"TimeOn", &Options::TimeOn}};

std::unique_ptr<SettingsStore> g_store;

}  // namespace

PaletteColors PaletteColors::defaults() {
    PaletteColors p;
    p.Back = {65280, 16776960, 65535, 255, kSysWindowBackground, kSysWindowBackground, 65535, 33023, 16711935, 65280};
    p.Fore = {0, 0, 0, 0, kSysWindowText, kSysWindowText, 0, 16777215, 0, 0};
    return p;
}

HintColorArray defaultHintColors() { return {65280, 16776960, 65535, 255, 8421376, 65535, 33023, 16711935, 65280}; }

// ---- conversions ---------------------------------------------------------------

QString flagText(bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); }

bool parseFlag(const QString& text, bool def) {
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
    return def;
}

int parseInt(const QString& text, int def, int lo, int hi) {
    bool ok = false;
    const long long v = text.trimmed().toLongLong(&ok, 10);
    if (!ok || v < lo || v > hi) return def;
    return int(v);
}

int32_t parseColor(const QString& text, int32_t def) {
    bool ok = false;
    const long long v = text.trimmed().toLongLong(&ok, 10);
    if (!ok) return def;
    if (v >= 0 && v <= 0xFFFFFF) return int32_t(v);
    // System colours: top bit set and a system colour index 0..30 in the low byte.
    if (v >= int32_t(0x80000000u) && v <= int32_t(0x8000001Eu)) return int32_t(v);
    return def;
}

// ---- the store -----------------------------------------------------------------

namespace {
// Where QSettings keeps the user's store of organisation and application "KVRSud2".
QString userStoreFile() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/KVRSud2/KVRSud2.conf");
}
// QSettings reads its file as soon as it is made, and would wait for ever on a pipe or a
// device under that name: only a regular file, or none yet, is handed to it.
bool usableStoreFile(const QString& file) {
    const QFileInfo info(file);
    return !info.exists() || info.isFile();
}
}  // namespace

SettingsStore::SettingsStore(const QString& iniFile, bool userStore) : file_(iniFile), userStore_(userStore) {
    if (usableStoreFile(file_)) s_ = open();
}

SettingsStore::SettingsStore() : SettingsStore(userStoreFile(), true) {}

SettingsStore::SettingsStore(const QString& iniFile) : SettingsStore(iniFile, false) {}

std::unique_ptr<QSettings> SettingsStore::open() const {
    if (userStore_)
        return std::make_unique<QSettings>(settingsFileFormat(), QSettings::UserScope, QStringLiteral("KVRSud2"),
                                           QStringLiteral("KVRSud2"));
    return std::make_unique<QSettings>(file_, settingsFileFormat());
}

SettingsStore::~SettingsStore() = default;

QString SettingsStore::read(const QString& section, const QString& k, const QString& def) const {
    if (!s_) return def;
    const QVariant v = s_->value(section + QLatin1Char('/') + k);
    // Only text is one of our values: not a list (an unquoted comma in a hand-edited file),
    // nor a value of Qt's own types.
    if (v.typeId() != QMetaType::QString) return def;
    return v.toString();
}

void SettingsStore::write(const QString& section, const QString& k, const QString& text) {
    if (s_) s_->setValue(section + QLatin1Char('/') + k, text);
}

bool SettingsStore::sync() {
    if (!s_) return false;
    if (s_->status() != QSettings::NoError) {
        // QSettings keeps the first error it met for good: a store that met one is made anew
        // for this write. The values that did not reach the file wait in it still (the stores
        // of one file share them), and making it writes them. (The new store is made before
        // the old one goes, so that they are not dropped in between.)
        s_ = open();
    }
    s_->sync();
    // A failed write leaves the file as it was (see settings_format.h).
    if (s_->status() != QSettings::NoError) return false;
    // A settings folder that cannot be made is not reported by QSettings: then no file exists.
    return QFileInfo(s_->fileName()).isFile();
}

QString SettingsStore::fileName() const { return s_ ? s_->fileName() : file_; }

SettingsStore& settingsStore() {
    if (!g_store) g_store = std::make_unique<SettingsStore>();
    return *g_store;
}

void setSettingsStoreFile(const QString& iniFile) {
    g_store = iniFile.isEmpty() ? std::make_unique<SettingsStore>() : std::make_unique<SettingsStore>(iniFile);
}

Settings& settings() {
    static Settings s;
    static const bool soundsPassed = (setSoundsOption(&s.options.Sounds), true);
    (void)soundsPassed;
    return s;
}

// ---- reading -------------------------------------------------------------------

Settings loadSettings(const SettingsStore& store) {
    Settings s;  // design colours, built-in hint colours, option defaults
    for (int i = 0; i <= 9; ++i) {
        if (hasPaletteKeys(i)) {
            s.Palette.Back[i] = parseColor(store.read(kColors, key("BColor", i), num(s.Palette.Back[i])), s.Palette.Back[i]);
            s.Palette.Fore[i] = parseColor(store.read(kColors, key("FColor", i), num(s.Palette.Fore[i])), s.Palette.Fore[i]);
        }
        if (i < 9) s.HintColors[i] = parseColor(store.read(kColors, key("HColor", i), num(s.HintColors[i])), s.HintColors[i]);
    }

    for (const OptionKey& o : kOptionKeys) {
        bool& f = s.options.*o.field;
        f = parseFlag(store.read(kOptions, QString::fromLatin1(o.name), flagText(f)), f);
    }
    s.Logfiles = parseFlag(store.read(kOptions, QStringLiteral("Logfiles"), flagText(false)), false);

    TechniqueSettings& t = s.Techniques;
    for (int i = 0; i < 40; ++i) {
        t.OnOff[i] = parseInt(store.read(kTechnique, key("OnOff", i), QStringLiteral("1")), 1, 0, 1);
        if (i < 8) t.OnOff[i] = 1;
        t.Halt[i] = parseInt(store.read(kTechnique, key("Halt", i), QStringLiteral("0")), 0, 0, 1);
        if (i < 3) t.Halt[i] = 1;
        t.Order[i] = parseInt(store.read(kTechnique, key("Order", i), num(i)), i, -32768, 32767);
        if (i < 8 || i > 38) t.Order[i] = i;
    }
    // A stored order survives only as a permutation of 8..38 over indices 8..38.
    if (!t.orderValid())
        for (int i = 0; i < 40; ++i) t.Order[i] = i;
    return s;
}

int loadLastLevel(const SettingsStore& store) {
    return parseInt(store.read(kSudoku, QStringLiteral("Level"), QStringLiteral("0")), 0, 0, 9);
}

// ---- writing -------------------------------------------------------------------

bool saveColors(SettingsStore& store, const PaletteColors& palette, const HintColorArray& hint) {
    for (int i = 0; i <= 9; ++i) {
        if (hasPaletteKeys(i)) {
            store.write(kColors, key("BColor", i), num(palette.Back[i]));
            store.write(kColors, key("FColor", i), num(palette.Fore[i]));
        }
        if (i < 9) store.write(kColors, key("HColor", i), num(hint[i]));
    }
    return store.sync();
}

bool saveSettings(SettingsStore& store, const Settings& s) {
    bool ok = saveColors(store, s.Palette, s.HintColors);
    for (const OptionKey& o : kOptionKeys) store.write(kOptions, QString::fromLatin1(o.name), flagText(s.options.*o.field));
    for (int i = 0; i < 40; ++i) {
        store.write(kTechnique, key("OnOff", i), num(s.Techniques.OnOff[i]));
        store.write(kTechnique, key("Halt", i), num(s.Techniques.Halt[i]));
        store.write(kTechnique, key("Order", i), num(s.Techniques.Order[i]));
    }
    return store.sync() && ok;
}

bool saveVersion(SettingsStore& store, int versionMain, int versionSub) {
    store.write(kVersion, QStringLiteral("Main"), num(versionMain));
    store.write(kVersion, QStringLiteral("Sub"), num(versionSub));
    return store.sync();
}

bool saveLogfilesOption(SettingsStore& store, bool logfiles) {
    store.write(kOptions, QStringLiteral("Logfiles"), flagText(logfiles));
    return store.sync();
}

bool SaveLastLevel(SettingsStore& store, int levelNumber) {
    store.write(kSudoku, QStringLiteral("Level"), num(levelNumber));
    return store.sync();
}

}  // namespace kvr
