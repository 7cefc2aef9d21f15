// The settings store: exact sections, keys and value texts, the defaults of an empty
// store, the forced technique values and the fallbacks for damaged values.
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include "game/settings.h"

using namespace kvr;

class TestSettings : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    QString ini() const { return dir_.filePath("store.ini"); }
    // Writes raw texts into the store file as a hand-edited or foreign file would hold them.
    void put(const QString& sectionKey, const QString& text) {
        QSettings raw(ini(), QSettings::IniFormat);
        raw.setValue(sectionKey, text);
    }

private slots:
    void init() { QFile::remove(ini()); }

    void emptyStoreGivesDefaults() {
        SettingsStore store(ini());
        const Settings s = loadSettings(store);
        QCOMPARE(s.Palette, PaletteColors::defaults());
        QCOMPARE(s.HintColors, (HintColorArray{65280, 16776960, 65535, 255, 8421376, 65535, 33023, 16711935, 65280}));
        QCOMPARE(s.options, Options{});
        QVERIFY(!s.options.Dimmed && !s.options.PencilmarksOff && s.options.Pencilmarks && s.options.Wells &&
                !s.options.Sounds && !s.options.HintWindow && s.options.TimeOn);
        QVERIFY(!s.Logfiles);
        for (int t = 0; t < 40; ++t) {
            QCOMPARE(s.Techniques.OnOff[t], 1);
            QCOMPARE(s.Techniques.Halt[t], t < 3 ? 1 : 0);
            QCOMPARE(s.Techniques.Order[t], t);
        }
        QCOMPARE(loadLastLevel(store), 0);
        const PaletteColors p = PaletteColors::defaults();
        QCOMPARE(p.Back[7], 33023);
        QCOMPARE(p.Fore[7], 16777215);
    }

    void writesExactKeysAndTexts() {
        Settings s;
        s.options.Dimmed = true;
        s.options.Wells = false;
        s.Palette.Back[0] = kSysWindowBackground;  // a system colour is stored negative
        s.HintColors[8] = 123456;
        s.Techniques.OnOff[12] = 0;
        s.Techniques.Halt[20] = 1;
        std::swap(s.Techniques.Order[10], s.Techniques.Order[38]);
        {
            SettingsStore store(ini());
            QVERIFY(saveSettings(store, s));
            QVERIFY(saveVersion(store));
            QVERIFY(saveLogfilesOption(store, true));
            QVERIFY(SaveLastLevel(store, 7));
        }
        QSettings raw(ini(), QSettings::IniFormat);
        const QStringList groups = raw.childGroups();
        QCOMPARE(QSet<QString>(groups.begin(), groups.end()),
                 (QSet<QString>{"Colors", "Options", "Technique", "Version", "Sudoku"}));
        struct Case {
            const char* key;
            const char* text;
        };
        const Case cases[] = {
            {"Colors/BColor0", "-2147483643"}, {"Colors/FColor7", "16777215"}, {"Colors/BColor9", "65280"},
            {"Colors/HColor8", "123456"},      {"Options/Dimmed", "True"},     {"Options/PencilmarksOff", "False"},
            {"Options/Wells", "False"},        {"Options/TimeOn", "True"},     {"Options/Logfiles", "True"},
            {"Technique/OnOff12", "0"},        {"Technique/Halt20", "1"},      {"Technique/Halt0", "1"},
            {"Technique/Order10", "38"},       {"Technique/Order38", "10"},    {"Technique/Order39", "39"},
            {"Version/Main", "2"},             {"Version/Sub", "6"},           {"Sudoku/Level", "7"},
        };
        for (const Case& c : cases) QCOMPARE(raw.value(c.key).toString(), QString(c.text));
        // The "Off" and "Clr" palette entries have no keys; indices carry no leading zeros.
        raw.beginGroup("Colors");
        QCOMPARE(raw.childKeys().size(), 8 + 8 + 9);
        QVERIFY(!raw.contains("BColor4") && !raw.contains("FColor5") && !raw.contains("HColor9"));
        raw.endGroup();
        raw.beginGroup("Technique");
        QCOMPARE(raw.childKeys().size(), 120);
        QVERIFY(raw.contains("Order0") && !raw.contains("Order00") && !raw.contains("Order40"));
        raw.endGroup();
        raw.beginGroup("Options");
        QCOMPARE(raw.childKeys().size(), 8);
        raw.endGroup();

        // And everything reads back as written.
        SettingsStore store(ini());
        Settings back = loadSettings(store);
        s.Logfiles = true;
        QCOMPARE(back, s);
        QCOMPARE(loadLastLevel(store), 7);
    }

    void logfilesIsNotWrittenWithTheOptions() {
        SettingsStore store(ini());
        saveLogfilesOption(store, true);
        Settings s;  // Logfiles false in memory
        saveSettings(store, s);
        QVERIFY(loadSettings(store).Logfiles);
    }

    void forcedTechniqueValues() {
        put("Technique/OnOff3", "0");
        put("Technique/Halt1", "0");
        put("Technique/Halt5", "1");
        put("Technique/OnOff9", "0");
        put("Technique/Order5", "20");  // forced back to 5; not a collision afterwards
        put("Technique/Order39", "8");
        SettingsStore store(ini());
        const TechniqueSettings t = loadSettings(store).Techniques;
        QCOMPARE(t.OnOff[3], 1);
        QCOMPARE(t.Halt[1], 1);
        QCOMPARE(t.Halt[5], 1);
        QCOMPARE(t.OnOff[9], 0);
        for (int i = 0; i < 40; ++i) QCOMPARE(t.Order[i], i);
    }

    void techniqueOrder_data() {
        QTest::addColumn<QStringList>("stored");  // "index=value" pairs
        QTest::addColumn<bool>("kept");
        QTest::newRow("swap 10 and 38") << QStringList{"10=38", "38=10"} << true;
        QTest::newRow("rotation of three") << QStringList{"8=9", "9=10", "10=8"} << true;
        QTest::newRow("value 40") << QStringList{"10=38", "38=10", "12=40"} << false;
        QTest::newRow("value -1") << QStringList{"8=-1"} << false;
        QTest::newRow("two at one position") << QStringList{"8=9"} << false;
        QTest::newRow("position of a fixed technique") << QStringList{"8=3", "3=8"} << false;
        QTest::newRow("position 39") << QStringList{"8=39"} << false;
        QTest::newRow("not a number") << QStringList{"10=x", "38=10"} << false;
        QTest::newRow("beyond 16 bits") << QStringList{"20=70000"} << true;  // unreadable: its default
    }
    void techniqueOrder() {
        QFETCH(QStringList, stored);
        QFETCH(bool, kept);
        std::array<int, 40> expect{};
        for (int i = 0; i < 40; ++i) expect[i] = i;
        for (const QString& pair : stored) {
            const QStringList kv = pair.split('=');
            put("Technique/Order" + kv[0], kv[1]);
            bool ok = false;
            const int v = kv[1].toInt(&ok);
            if (ok && v <= 39) expect[kv[0].toInt()] = v;
        }
        SettingsStore store(ini());
        const TechniqueSettings t = loadSettings(store).Techniques;
        QVERIFY(t.orderValid());
        for (int i = 0; i < 40; ++i) QCOMPARE(t.Order[i], kept ? expect[i] : i);
    }

    void damagedValuesFallBack_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::newRow("flag text") << "Options/Pencilmarks" << "Yes";
        QTest::newRow("flag empty") << "Options/TimeOn" << "";
        QTest::newRow("colour not a number") << "Colors/BColor1" << "blue";
        QTest::newRow("colour above 24 bits") << "Colors/HColor4" << "16777216";
        QTest::newRow("colour negative, not a system colour") << "Colors/FColor0" << "-5";
        QTest::newRow("switch 2") << "Technique/OnOff20" << "2";
        QTest::newRow("halt -1") << "Technique/Halt20" << "-1";
        QTest::newRow("level 10") << "Sudoku/Level" << "10";
        QTest::newRow("level -1") << "Sudoku/Level" << "-1";
        QTest::newRow("level text") << "Sudoku/Level" << "Hard";
        QTest::newRow("list value") << "Colors/HColor0" << "1,2";
    }
    void damagedValuesFallBack() {
        QFETCH(QString, key);
        QFETCH(QString, text);
        {
            // Write the bare text line, as a hand-edited file would hold it.
            QFile f(ini());
            QVERIFY(f.open(QIODevice::WriteOnly));
            const QStringList sk = key.split('/');
            f.write(QString("[%1]\n%2=%3\n").arg(sk[0], sk[1], text).toUtf8());
        }
        SettingsStore store(ini());
        QCOMPARE(loadSettings(store), Settings{});
        QCOMPARE(loadLastLevel(store), 0);
    }

    void acceptedValues() {
        put("Colors/BColor2", "-2147483640");  // window text system colour
        put("Options/Sounds", "True");
        put("Options/HintWindow", "false");
        put("Sudoku/Level", "9");
        SettingsStore store(ini());
        const Settings s = loadSettings(store);
        QCOMPARE(s.Palette.Back[2], kSysWindowText);
        QVERIFY(s.options.Sounds);
        QVERIFY(!s.options.HintWindow);
        QCOMPARE(loadLastLevel(store), 9);
    }

    void versionIsAlwaysRewritten() {
        put("Version/Main", "9");
        put("Version/Sub", "99");
        SettingsStore store(ini());
        saveVersion(store);
        QSettings raw(ini(), QSettings::IniFormat);
        QCOMPARE(raw.value("Version/Main").toString(), QString("2"));
        QCOMPARE(raw.value("Version/Sub").toString(), QString("6"));
    }

    void unwritableStoreIsReported() {
        // A store whose folder cannot exist: its parent is a plain file.
        const QString plain = dir_.filePath("plain");
        QFile f(plain);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        SettingsStore store(plain + "/store.ini");
        QVERIFY(!SaveLastLevel(store, 3));
        QVERIFY(!saveSettings(store, Settings{}));
    }
};

QTEST_GUILESS_MAIN(TestSettings)
#include "test_settings.moc"
