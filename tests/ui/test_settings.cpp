// The settings store: exact sections, keys and value texts, the defaults of an empty
// store, the forced technique values and the fallbacks for damaged values; the file's
// text against QSettings' own INI reader and writer, a write that does not fit, and a
// pipe in place of the store's file.
#include <QRect>
#include <random>
#include <utility>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include "file_size_limit.h"
#include "pipe_watch.h"
#include "game/settings.h"
#include "game/settings_format.h"

using namespace kvr;
using kvrtest::FileSizeLimit;
using kvrtest::makePipe;
using kvrtest::PipeWatch;

class TestSettings : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    QTemporaryDir config_;
    QString ini() const { return dir_.filePath("store.ini"); }
    // Writes raw texts into the store file as a hand-edited or foreign file would hold them.
    void put(const QString& sectionKey, const QString& text) {
        QSettings raw(ini(), QSettings::IniFormat);
        raw.setValue(sectionKey, text);
    }
    // A file name not used before in this run: QSettings keeps what it read of a file for
    // the whole process, so a file's text is read through a name it has never seen.
    QString freshFile() { return dir_.filePath(QString("fresh%1.ini").arg(++files_)); }
    int files_ = 0;
    QString withText(const QByteArray& text) {
        const QString path = freshFile();
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size()) qFatal("cannot write %s", qPrintable(path));
        return path;
    }
    static QByteArray textOf(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
    }
    // What a store of `format` holds of `text`: every key QSettings lists, with its value.
    QSettings::SettingsMap readThrough(QSettings::Format format, const QByteArray& text) {
        QSettings store(withText(text), format);
        QSettings::SettingsMap out;
        for (const QString& k : store.allKeys()) out.insert(k, k.isEmpty() ? QVariant("(an empty key)") : store.value(k));
        return out;
    }
    QSettings::SettingsMap readByQt(const QByteArray& text) { return readThrough(QSettings::IniFormat, text); }
    QSettings::SettingsMap readByUs(const QByteArray& text) { return readThrough(settingsFileFormat(), text); }
    // A map for a failure message.
    static QString describe(const QSettings::SettingsMap& values) {
        QString out;
        QDebug(&out) << values;
        return out;
    }
    // Values of Qt's own types are kept as their text by our reader: they compare as their
    // kind only. Text, lists and no value compare as they are.
    static QVariant kindOnly(const QVariant& v) {
        switch (v.typeId()) {
            case QMetaType::UnknownType:
            case QMetaType::QString:
            case QMetaType::QStringList: return v;
            case QMetaType::QVariantList: {
                QVariantList items;
                for (const QVariant& item : v.toList()) items << kindOnly(item);
                return items;
            }
            default: return QStringLiteral("(a value of Qt's own types)");
        }
    }
    static QSettings::SettingsMap kindsOnly(QSettings::SettingsMap values) {
        for (QVariant& v : values) v = kindOnly(v);
        return values;
    }
    static QList<std::pair<QString, QVariant>> entriesOf(const QSettings::SettingsMap& values) {
        QList<std::pair<QString, QVariant>> entries;
        for (auto it = values.cbegin(); it != values.cend(); ++it) entries.append({it.key(), it.value()});
        return entries;
    }
    // The text QSettings' IniFormat writes for `values`, set in the order given.
    QByteArray writtenByQt(const QList<std::pair<QString, QVariant>>& values) {
        const QString path = freshFile();
        {
            QSettings qt(path, QSettings::IniFormat);
            for (const auto& [k, v] : values) qt.setValue(k, v);
        }
        return textOf(path);
    }

private slots:
    // The user's settings folder is one of this test's own, before any store looks for it.
    void initTestCase() { qputenv("XDG_CONFIG_HOME", config_.path().toLocal8Bit()); }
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

    // Text and lists, with every character the escaping deals with, in keys and values of
    // every kind of section: what either side writes, the other reads.
    void fileTextIsQtsIniText() {
        const QSettings::SettingsMap values = {
            {"Colors/BColor0", "-2147483643"},
            {"Options/Dimmed", "True"},
            {"Sudoku/Level", "7"},
            {"top", "a key without a section"},
            {"General/key", "a section called General"},
            {"Other/sub/key", "a key with a slash"},
            {QString::fromUtf8("Other/k\u20ACy %;=\u00E9"), "an odd key"},
            {"Other/blanks", "  blanks, commas; semicolons = equals  "},
            {"Other/escapes", QString("tab\tline\nreturn\rquote\"back\\slash") + QChar(1) + "1" + QChar(0) + "7"},
            {"Other/unicode", QString::fromUtf8("\u00E9\u20AC \U0001F600")},
            {"Other/at", "@not a type"},
            {"Other/atat", "@@two"},
            {"Other/empty", ""},
            {"Other/list", QStringList{"a", " b ", "@c", "d,e"}},
            {"Other/invalid", "@Invalid()"},
        };
        const QByteArray ours = settingsFileText(values);
        QCOMPARE(readByQt(ours), values);

        QSettings qt(freshFile(), QSettings::IniFormat);
        for (auto it = values.cbegin(); it != values.cend(); ++it) qt.setValue(it.key(), it.value());
        qt.sync();
        const QByteArray theirs = textOf(qt.fileName());
        QCOMPARE(parseSettingsFileText(theirs), values);
        QCOMPARE(ours, theirs);  // the very same text
    }

    // Values of Qt's own types, which this program never writes, come through a read and
    // a write of ours unchanged.
    void valuesOfOtherTypesAreKeptAsTheyStand() {
        const QByteArray theirs = writtenByQt({{"Other/rect", QRect(1, 2, 3, 4)},
                                               {"Other/bytes", QByteArray("\0\xFF(x)", 5)},
                                               {"Other/when", QDateTime(QDate(2026, 12, 14), QTime(3, 4, 5), Qt::UTC)},
                                               {"Sudoku/Level", "4"}});
        QCOMPARE(settingsFileText(parseSettingsFileText(theirs)), theirs);
        const QSettings::SettingsMap back = readByQt(settingsFileText(parseSettingsFileText(theirs)));
        QCOMPARE(back.value("Other/rect").toRect(), QRect(1, 2, 3, 4));
        QCOMPARE(back.value("Other/bytes").toByteArray(), QByteArray("\0\xFF(x)", 5));
        QCOMPARE(back.value("Other/when").toDateTime(), QDateTime(QDate(2026, 12, 14), QTime(3, 4, 5), Qt::UTC));
        // To the store they are not values of its own.
        SettingsStore store(withText(theirs));
        QCOMPARE(store.read("Other", "rect", "default"), QString("default"));
        QCOMPARE(store.read("Sudoku", "Level", "default"), QString("4"));
    }

    // Files written by hand or saved by an editor: comments, line ends, blanks, quotes,
    // byte-order marks and stray bytes read as QSettings reads them, and a line it cannot
    // place is skipped.
    void handWrittenFilesReadAsQtReadsThem_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("comments") << QByteArray("; a comment\n[Sudoku]\nLevel=3 ; the last level\n;Level=4\n");
        QTest::newRow("CR LF") << QByteArray("[Sudoku]\r\nLevel=3\r\n\r\n[Options]\r\nDimmed=True\r\n");
        QTest::newRow("CR, a comment first") << QByteArray("; a comment\r[Sudoku]\rLevel=3\r;Level=4\r[Options]\rDimmed=True\r");
        QTest::newRow("blanks") << QByteArray("  [ Sudoku ]  \n   Level   =   3   \n\tLast = \" 4 \" \n");
        QTest::newRow("lower-case general") << QByteArray("[general]\ntop=1\n[%General]\nkey=2\n");
        QTest::newRow("no section") << QByteArray("top=1\n[Sudoku]\nLevel=2\n");
        QTest::newRow("quoted specials") << QByteArray("[A]\nq=\"a;b=c,d\"\nlist=1, \"2,3\" ,4\n\"k=y\"=5\n");
        QTest::newRow("blanks after text after a quote")
            << QByteArray("[A]\nk=\"a\" b  \nlist=1, \"a\" b  ,2\nlast=1, \"a\" b  \n");
        QTest::newRow("escapes") << QByteArray("[A]\ne=\\x41\\102\\q\\\"x\\\\\nt=a\\t\nbig=\\x1F600\\7777777\n");
        QTest::newRow("continued line") << QByteArray("[A]\nlong=first \\\n  second\nnext=1\n");
        QTest::newRow("continued line, CR LF") << QByteArray("[A]\r\nlong=first \\\r\n  second\r\nnext=1\r\n");
        QTest::newRow("lone backslash or \\x at the end") << QByteArray("[A]\nj=b  \\x\nk=a  \\");
        QTest::newRow("percent keys") << QByteArray("[A%20B]\nk%3Dy=1\nk%U20ACy=2\nbad%zz=3\n");
        QTest::newRow("lines without a key") << QByteArray("[A]\njust words\nk=1\n[unclosed\nj=2\n");
        QTest::newRow("repeated key and section") << QByteArray("[A]\nk=1\nk=2\n[B]\nk=3\n[A]\nj=4\n");
        QTest::newRow("empty key") << QByteArray("=1\n[A]\n=2\n");
        QTest::newRow("quote closed on a later line") << QByteArray("[A]\nk=\"one\ntwo\"\nj=1\n");
        QTest::newRow("at-values") << QByteArray("[A]\na=@x\nb=@@y\nc=@Invalid()\nd=@String(\\0z)\ne=@x, @@y\n");
        QTest::newRow("byte-order mark, a section first") << QByteArray("\xEF\xBB\xBF[Colors]\nBColor0=4660\n");
        QTest::newRow("byte-order mark, a key first") << QByteArray("\xEF\xBB\xBFtop=1\n[A]\nk=2\n");
        QTest::newRow("byte-order mark, blanks first") << QByteArray("\xEF\xBB\xBF  top=1\n");
        QTest::newRow("byte-order mark in values")
            << QByteArray("[A]\na=\xEF\xBB\xBFx\nb=\"q\"\xEF\xBB\xBFy\nc=\\t\xEF\xBB\xBFz\nd=1,\xEF\xBB\xBF" "2\n");
        QTest::newRow("stray byte at a line's end") << QByteArray("[Sudoku]\nLevel=5\xC2\n[Options]\nDimmed=True\xE2\x82\n");
        QTest::newRow("cut sequence split by an escape") << QByteArray("[A]\na=\xC3\\n\xA9\nb=\xE2\x82\"\xAC\"\n");
        QTest::newRow("bytes that are not UTF-8") << QByteArray("[A]\nk\xFF=\xFF\xFE\nj=\xED\xA0\x80\n");
        QTest::newRow("empty") << QByteArray();
    }
    void handWrittenFilesReadAsQtReadsThem() {
        QFETCH(QByteArray, text);
        QCOMPARE(readByUs(text), readByQt(text));
    }

    // The one place where the reader reads better than QSettings: a quote opened and never
    // closed ends at its line, where QSettings takes the rest of the file into that value.
    // A quote closed on a later line still takes those lines in.
    void aQuoteNeverClosedEndsAtItsLine() {
        QCOMPARE(readByUs("[Options]\nDimmed=\"True\nWells=False\n[Sudoku]\nLevel=5\n"),
                 (QSettings::SettingsMap{{"Options/Dimmed", "True"}, {"Options/Wells", "False"}, {"Sudoku/Level", "5"}}));
        QCOMPARE(readByUs("[A]\nname=\"a\nb\" \"c\nLevel=5\n"),
                 (QSettings::SettingsMap{{"A/name", "a\nbc"}, {"A/Level", "5"}}));
    }

    // Our reader and writer against QSettings' IniFormat, over seeded random maps and texts.
    // Random maps, with the characters the escaping deals with in keys, sections and values,
    // are written by both: the same bytes. Those texts, the program's own file and their
    // mutations (inserted markup, byte-order marks, stray and cut UTF-8, line ends, cuts,
    // repeated lines) read alike through both formats, but for a quote never closed.
    void readsAndWritesAsQtOverRandomMapsAndTexts() {
        std::mt19937 rng(20261214);
        const auto below = [&rng](int n) { return int(rng() % unsigned(n)); };
        static const char16_t kChars[] = {'a',    'Z',    '0',    '7',    '_',    '-',    '.',    ' ',
                                          '\t',   '\n',   '\r',   '\a',   '\b',   '\f',   '\v',   0,
                                          1,      0x1F,   0x7F,   '"',    '\\',   ',',    ';',    '=',
                                          '@',    '%',    '[',    ']',    'x',    0xE9,   0xFF,   0x100,
                                          0x20AC, 0xFEFF, 0xD83D, 0xDE00};
        const auto randomText = [&](int maxLength, bool slash) {
            QString t;
            for (int n = below(maxLength + 1); n > 0; --n) {
                const char16_t c = kChars[below(int(std::size(kChars)))];
                if (c == 0xD83D && below(2)) t += QString::fromUtf8("\U0001F600");  // a whole pair
                else t += QChar(c);
            }
            if (!slash) t.replace('/', '|');
            return t;
        };
        const auto randomKey = [&] {
            static const char* const kSections[] = {"", "Colors", "General", "general", "GENERAL", "A.b", "A"};
            QString key = QString::fromLatin1(kSections[below(int(std::size(kSections)))]);
            for (int parts = 1 + below(2); parts > 0; --parts) {
                QString part = randomText(5, false).remove('/');
                if (part.isEmpty()) part = "k";
                key += (key.isEmpty() ? "" : "/") + part;
            }
            return key;
        };
        const auto randomValue = [&]() -> QVariant {
            if (below(4) > 0) return randomText(8, true);
            QStringList items;
            for (int n = below(4); n > 0; --n) items << randomText(4, true);
            return items;
        };

        // The seeds of the mutated texts: the program's own file, and what Qt writes below.
        std::vector<QByteArray> seeds;
        {
            const QString own = freshFile();
            SettingsStore store(own);
            Settings s;
            s.options.Dimmed = true;
            QVERIFY(saveSettings(store, s) && saveVersion(store) && saveLogfilesOption(store, true) &&
                    SaveLastLevel(store, 5));
            seeds.push_back(textOf(own));
        }
        for (int round = 0; round < 1500; ++round) {
            QList<std::pair<QString, QVariant>> entries;
            QSettings::SettingsMap values;
            for (int n = 1 + below(6); n > 0; --n) {
                const QString key = randomKey();
                if (values.contains(key)) continue;
                entries.append({key, randomValue()});
                values.insert(key, entries.back().second);
            }
            const QByteArray theirs = writtenByQt(entries);
            const QByteArray ours = settingsFileText(values);
            QVERIFY2(ours == theirs, qPrintable(QString("writing %1\n ours:   %2\n theirs: %3")
                                                    .arg(describe(values), QString::fromLatin1(ours.toPercentEncoding(" =[]\n")),
                                                         QString::fromLatin1(theirs.toPercentEncoding(" =[]\n")))));
            if (round % 3 == 0) seeds.push_back(theirs);
        }

        static const char* const kInserts[] = {
            "\"", "\"", "\\", "\\\r\n", "\\\n", "\r\n", "\n", "\r", ";", "=", ",", " ", "\t", "@", "@@",
            "%", "%U20AC", "%2", "[", "]", "[General]\n", "[%General]\n", "[general]\n", "[A]\n", "\xEF\xBB\xBF",
            "\xC2", "\xE2\x82", "\xFF", "\xED\xA0\x80", "\\x", "\\x4", "\\0", "\\t", "\\ ", "\\\"", "Level=5",
            "\n=", "x=\"", "@Invalid()", "@String(", ")"};
        int compared = 0;
        for (int round = 0; round < 3000; ++round) {
            QByteArray text = seeds[size_t(below(int(seeds.size())))];
            for (int n = 1 + below(4); n > 0; --n) {
                const int at = below(int(text.size()) + 1);
                switch (below(7)) {
                    case 0:
                    case 1:
                    case 2: text.insert(at, kInserts[below(int(std::size(kInserts)))]); break;
                    case 3: text.remove(at, 1 + below(8)); break;
                    case 4:
                        if (at < text.size()) text[at] = char(below(256));
                        break;
                    case 5: {  // a line repeated elsewhere
                        const qsizetype start = text.lastIndexOf('\n', at - 1) + 1;
                        const qsizetype end = text.indexOf('\n', at);
                        text.insert(below(int(text.size()) + 1), text.mid(start, end < 0 ? -1 : end - start + 1));
                        break;
                    }
                    default:
                        if (below(2)) text.replace("\n", "\r\n");
                        else text.prepend("\xEF\xBB\xBF");
                }
            }
            // A quote that QSettings never sees closed takes what follows into its line, there
            // and only there: a section after the text then goes unread.
            if (!readByQt(text + "\n\n[Probe]\nprobe=1\n").contains("Probe/probe")) continue;
            ++compared;
            const QSettings::SettingsMap ours = kindsOnly(readByUs(text));
            const QSettings::SettingsMap theirs = kindsOnly(readByQt(text));
            QVERIFY2(ours == theirs, qPrintable(QString("reading %1\n ours:   %2\n theirs: %3")
                                                    .arg(QString::fromLatin1(text.toPercentEncoding(" =[]\n")),
                                                         describe(ours), describe(theirs))));
        }
        QVERIFY(compared > 2000);
    }

    // A write that does not fit (a full disk) fails before it replaces the file: the file
    // stays byte for byte, no temporary file is left, and the values go with the next
    // write that fits, which then reports success.
    void aWriteThatDoesNotFitLeavesTheFileAsItWas_data() {
        QTest::addColumn<bool>("withFile");  // false: no settings file yet
        QTest::addColumn<int>("room");       // bytes the first new file may have, from its end
        QTest::newRow("all but its last byte") << true << -1;
        QTest::newRow("its first bytes") << true << -2000;
        QTest::newRow("nothing") << true << 0;
        QTest::newRow("no file yet, nothing") << false << 0;
    }
    void aWriteThatDoesNotFitLeavesTheFileAsItWas() {
        QFETCH(bool, withFile);
        QFETCH(int, room);
        QTemporaryDir folder;
        const QString file = folder.filePath("KVRSud2.conf");
        const QStringList nothing;
        Settings changed;
        changed.options.Dimmed = true;
        changed.Palette.Back[0] = kSysWindowBackground;  // a longer text: the new file is longer
        changed.Techniques.OnOff[30] = 0;
        if (withFile) {
            SettingsStore store(file);
            QVERIFY(saveSettings(store, Settings{}));
            QVERIFY(SaveLastLevel(store, 3));
        }
        const QByteArray before = withFile ? textOf(file) : QByteArray();
        // The sizes the new file has, from the same writes on a copy.
        const QString copy = withFile ? withText(before) : freshFile();
        qsizetype firstSize = 0;
        {
            SettingsStore store(copy);
            QVERIFY(saveSettings(store, changed));
            firstSize = textOf(copy).size();
            QVERIFY(SaveLastLevel(store, 5));
        }
        QVERIFY(firstSize > before.size());
        QVERIFY(textOf(copy).size() >= firstSize);
        const auto files = [&folder] { return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::System); };
        const QStringList asBefore = withFile ? QStringList{"KVRSud2.conf"} : nothing;

        SettingsStore store(file);
        {
            FileSizeLimit full(rlim_t(room == 0 ? 0 : firstSize + room));
            QVERIFY(!saveSettings(store, changed));
            QVERIFY(!SaveLastLevel(store, 5));  // and again: a store that failed once still says so
        }
        QCOMPARE(files(), asBefore);  // no file, nor a temporary one
        if (withFile) QCOMPARE(textOf(file), before);
        QCOMPARE(loadSettings(store), changed);  // kept in memory

        QVERIFY(SaveLastLevel(store, 5));  // a write that fits takes the waiting values along
        QCOMPARE(textOf(file), textOf(copy));
        QCOMPARE(files(), QStringList{"KVRSud2.conf"});
        SettingsStore disk(withText(textOf(file)));
        QCOMPARE(loadSettings(disk), changed);
        QCOMPARE(loadLastLevel(disk), 5);
    }

    // The program's own store is KVRSud2/KVRSud2.conf in the user's settings folder, read
    // and written through the format that checks its writes: a write that does not fit
    // leaves it as it was, and nothing else appears beside it.
    void theProgramsStoreIsKVRSud2ConfInTheSettingsFolder() {
        const QString folder = config_.filePath("KVRSud2");
        const QString file = folder + "/KVRSud2.conf";
        QVERIFY(QDir().mkpath(folder));
        const QByteArray before = "[Colors]\nBColor0=4660\n[Sudoku]\nLevel=5\n";
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(before) == before.size());
        f.close();

        setSettingsStoreFile(QString());  // the run's store: the user's
        SettingsStore& store = settingsStore();
        QCOMPARE(store.fileName(), file);
        QCOMPARE(loadSettings(store).Palette.Back[0], 4660);
        QCOMPARE(loadLastLevel(store), 5);
        {
            FileSizeLimit full(10);
            QVERIFY(!SaveLastLevel(store, 7));
        }
        QCOMPARE(textOf(file), before);
        QVERIFY(SaveLastLevel(store, 7));
        const QSettings::SettingsMap written = readByQt(textOf(file));
        QCOMPARE(written.value("Colors/BColor0"), QVariant("4660"));
        QCOMPARE(written.value("Sudoku/Level"), QVariant("7"));
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                 QStringList{"KVRSud2.conf"});
        QCOMPARE(QDir(config_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                 QStringList{"KVRSud2"});
    }

    // A named pipe at the user's store file: the store neither reads nor writes it, and so
    // never waits on it. It reads the defaults and reports its writes as failed, at once.
    void aPipeAtTheStoreFileIsNeitherReadNorWritten() {
        const QString folder = config_.filePath("KVRSud2");
        const QString file = folder + "/KVRSud2.conf";
        QVERIFY(QDir().mkpath(folder));
        makePipe(file);
        const auto removePipe = qScopeGuard([&file] { QFile::remove(file); });
        if (QTest::currentTestFailed()) return;

        PipeWatch watch(file);
        Settings read;
        int level = -1;
        bool settingsWritten = true, levelWritten = true;
        {
            SettingsStore store;  // the user's store
            read = loadSettings(store);
            level = loadLastLevel(store);
            Settings changed;
            changed.options.Dimmed = true;
            settingsWritten = saveSettings(store, changed);
            levelWritten = SaveLastLevel(store, 7);
        }
        QVERIFY2(!watch.stop(), "the store waited on a pipe");
        QCOMPARE(read, Settings{});
        QCOMPARE(level, 0);
        QVERIFY(!settingsWritten);
        QVERIFY(!levelWritten);
        QVERIFY(QFileInfo(file).exists() && !QFileInfo(file).isFile());
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                 QStringList{"KVRSud2.conf"});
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
