// The platform layer: the scripted UI double, the two folders, the sound player's
// rules, the help commands and the desktop implementation's non-modal parts.
#include <QApplication>
#include <QDialogButtonBox>
#include <QProxyStyle>
#include <QStyle>
#include <algorithm>
#include <memory>
#include <QImage>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QTemporaryDir>
#include <QtTest>

#include "game/help.h"
#include "game/settings.h"
#include "platform/paths.h"
#include "platform/scripted_ui.h"
#include "platform/sound.h"

using namespace kvr;

namespace {

// Records what the player is asked to hear.
class RecordingBackend : public SoundBackend {
public:
    // When false, SoundPlayer::Init_Sound is expected to give up without calling load at all, as
    // soundNotReadyLoadsNothing checks.
    bool isReady = true;
    QStringList loaded;
    std::vector<int> played;
    QStringList unloadable;  // file names that fail to load
    bool ready() override { return isReady; }
    // Every attempted path is recorded, failing ones too, so tests can check all ten slots were
    // tried. A path ending in any unloadable name gets -1. Otherwise the handle is the load count
    // plus 100: the first load returns 101 and the tenth 110, so each call gets a distinct handle.
    int load(const QString& path) override {
        loaded << path;
        for (const QString& bad : unloadable)
            if (path.endsWith(bad)) return -1;
        return int(loaded.size()) + 100;  // any non-negative handle
    }
    // Handles are kept in call order, so a test can compare the exact sequence that was played.
    void play(int handle) override { played.push_back(handle); }
};

// The buttons of a box as the player sees them, left to right.
QStringList captionsLeftToRight(QMessageBox& box) {
    // Pairs of the button's x offset and its caption. Sorting the pairs orders them by x first,
    // which gives the left-to-right reading.
    std::vector<std::pair<int, QString>> at;
    for (QPushButton* b : box.findChildren<QPushButton*>())
        if (b->isVisible()) at.emplace_back(b->mapTo(&box, QPoint(0, 0)).x(), b->text());
    std::sort(at.begin(), at.end());
    QStringList out;
    for (const auto& [x, text] : at) out << text;
    return out;
}

// A desktop whose dialogs order their buttons by the given layout.
class DesktopButtonLayout : public QProxyStyle {
public:
    // Built on Fusion so only the dialog button layout differs between runs, not the rest of the
    // platform look.
    explicit DesktopButtonLayout(int layout) : QProxyStyle(QStringLiteral("Fusion")), layout_(layout) {}
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override {
        // The value returned is a QDialogButtonBox layout constant, which decides how a button box
        // orders its roles.
        if (hint == SH_DialogButtonLayout) return layout_;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }

private:
    int layout_;
};

}  // namespace

// QTEST_MAIN runs each private slot in turn; a slot with a _data twin runs once per row added
// there.
class TestPlatform : public QObject {
    Q_OBJECT

private slots:
    // The double answers from its scripted lists in order. Once a list is used up, it falls back
    // to a default and counts the call as unscripted.
    void scriptedUiRecordsAndAnswers() {
        ScriptedUi s;
        s.answers = {MsgAnswer::No};
        s.inputs = {"42"};
        s.time = 3723;
        // From here on, ui() returns the double until setUi(nullptr) puts the desktop
        // implementation back.
        setUi(&s);
        QCOMPARE(ui().message("Do you really want to quit ?", "Quit KVR Sudoku", MsgButtons::YesNo, MsgIcon::Question),
                 MsgAnswer::No);
        QCOMPARE(ui().message("Two", "T", MsgButtons::YesNoCancel), MsgAnswer::Yes);  // unscripted: first button
        QCOMPARE(ui().input("Number ?", "Open", "7"), QString("42"));
        QCOMPARE(ui().input("Again ?", "Open"), QString());  // unscripted: as Cancel
        ui().beep();
        QCOMPARE(ui().secondsOfDay(), 3723);
        ui().yield();
        setUi(nullptr);

        // The five calls are two messages, two inputs and the beep. secondsOfDay and yield are not
        // recorded as calls; yields are only counted.
        QCOMPARE(s.calls.size(), size_t(5));
        QCOMPARE(s.calls[0].text, QString("Do you really want to quit ?"));
        QCOMPARE(s.calls[0].title, QString("Quit KVR Sudoku"));
        QCOMPARE(s.calls[0].buttons, MsgButtons::YesNo);
        QCOMPARE(s.calls[0].icon, MsgIcon::Question);
        QCOMPARE(s.calls[2].kind, ScriptedUi::Kind::Input);
        QCOMPARE(s.calls[2].defaultText, QString("7"));
        QCOMPARE(s.calls[4].kind, ScriptedUi::Kind::Beep);
        // messages() keeps only the message calls, calls 0 and 1.
        QCOMPARE(s.messages().size(), size_t(2));
        // The two unscripted calls are the second message and the second input.
        QCOMPARE(s.unscripted, 2);
        QCOMPARE(s.yields, 1);
        QVERIFY(&ui() != &s);  // the desktop implementation is back
    }

    void desktopServicesClockAndYield() {
        // Reads the clock before asking ui(). A second can tick over between the two reads, so the
        // answer may be the same second or one later, wrapped at midnight: before 86399 accepts
        // 86399 or 0.
        const int before = QTime::currentTime().msecsSinceStartOfDay() / 1000;
        const int now = ui().secondsOfDay();
        QVERIFY(now >= 0 && now < 86400);
        QVERIFY(now == before || now == (before + 1) % 86400);
        ui().yield();
        ui().yield();  // time-sliced: a second call right away is cheap and harmless
    }

    // The real boxes: a timer reads the open box and presses one of its buttons.
    void desktopMessageBox_data() {
        // Enums travel as int in the columns and are cast back in the test body.
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("press");  // a caption, or "Escape"
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("captions");  // left to right
        QTest::addColumn<int>("qtIcon");
        QTest::newRow("ok") << int(MsgButtons::Ok) << int(MsgIcon::None) << "OK" << int(MsgAnswer::Ok)
                            << QStringList{"OK"} << int(QMessageBox::NoIcon);
        QTest::newRow("yes/no, no") << int(MsgButtons::YesNo) << int(MsgIcon::Question) << "&No" << int(MsgAnswer::No)
                                    << QStringList{"&Yes", "&No"} << int(QMessageBox::Question);
        QTest::newRow("ok/cancel, cancel") << int(MsgButtons::OkCancel) << int(MsgIcon::Warning) << "Cancel"
                                           << int(MsgAnswer::Cancel) << QStringList{"OK", "Cancel"}
                                           << int(QMessageBox::Warning);
        QTest::newRow("yes/no/cancel, yes") << int(MsgButtons::YesNoCancel) << int(MsgIcon::Critical) << "&Yes"
                                            << int(MsgAnswer::Yes) << QStringList{"&Yes", "&No", "Cancel"}
                                            << int(QMessageBox::Critical);
        QTest::newRow("retry/cancel, retry") << int(MsgButtons::RetryCancel) << int(MsgIcon::Information) << "&Retry"
                                             << int(MsgAnswer::Retry) << QStringList{"&Retry", "Cancel"}
                                             << int(QMessageBox::Information);
        QTest::newRow("abort/retry/ignore, ignore")
            << int(MsgButtons::AbortRetryIgnore) << int(MsgIcon::None) << "&Ignore" << int(MsgAnswer::Ignore)
            << QStringList{"&Abort", "&Retry", "&Ignore"} << int(QMessageBox::NoIcon);
        // Escape on this set yields Abort, and on Yes/No it yields No (next row): each set answers
        // Escape with its own cancelling button.
        QTest::newRow("abort/retry/ignore, escape")
            << int(MsgButtons::AbortRetryIgnore) << int(MsgIcon::None) << "Escape" << int(MsgAnswer::Abort)
            << QStringList{"&Abort", "&Retry", "&Ignore"} << int(QMessageBox::NoIcon);
        QTest::newRow("yes/no, escape") << int(MsgButtons::YesNo) << int(MsgIcon::None) << "Escape"
                                        << int(MsgAnswer::No) << QStringList{"&Yes", "&No"} << int(QMessageBox::NoIcon);
    }
    void desktopMessageBox() {
        QFETCH(int, buttons);
        QFETCH(int, icon);
        QFETCH(QString, press);
        QFETCH(int, answer);
        QFETCH(QStringList, captions);
        QFETCH(int, qtIcon);
        QString seenTitle, seenText;
        QStringList seenCaptions;
        int seenIcon = -1;
        // ui().message blocks in the box's own modal loop, so this zero timer fires while the box
        // is open. It reads the active modal widget. Capturing by reference holds because
        // message() only returns after the lambda closes the box.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            seenTitle = box->windowTitle();
            seenText = box->text();
            seenIcon = int(box->icon());
            seenCaptions = captionsLeftToRight(*box);
            // Escape goes through the box's key handling, not a button click, so the answer comes
            // from the box's escape button.
            if (press == "Escape") {
                QTest::keyClick(box, Qt::Key_Escape);
                return;
            }
            // Captions match exactly, including the & mnemonic marker, so "&No" is pressed but
            // "No" would match nothing.
            for (QPushButton* b : box->findChildren<QPushButton*>())
                if (b->text() == press) b->click();
        });
        const MsgAnswer got = ui().message("Web Page not Opened", "URL Failed", MsgButtons(buttons), MsgIcon(icon));
        QCOMPARE(int(got), answer);
        QCOMPARE(seenTitle, QString("URL Failed"));
        QCOMPARE(seenText, QString("Web Page not Opened"));
        QCOMPARE(seenCaptions, captions);
        QCOMPARE(seenIcon, qtIcon);
    }

    // Whatever order the desktop gives dialog buttons (Windows, Mac, KDE, GNOME, Android),
    // the box shows its set's own order, the first button the default (No for a question
    // whose Yes gives something up).
    void messageBoxButtonOrderIsFixed() {
        // setStyle changes the style for the whole application, so the name is kept and restored
        // at the end. Otherwise later tests would run under the proxy.
        const QString appStyle = QApplication::style()->name();
        struct Set {
            MsgButtons set;
            QStringList order;
            QString defaultButton;
        };
        const std::vector<Set> sets = {
            {MsgButtons::AbortRetryIgnore, {"&Abort", "&Retry", "&Ignore"}, "&Abort"},
            {MsgButtons::YesNoCancel, {"&Yes", "&No", "Cancel"}, "&Yes"},
            {MsgButtons::YesNo, {"&Yes", "&No"}, "&Yes"},
            {MsgButtons::YesNoDefaultNo, {"&Yes", "&No"}, "&No"},
            {MsgButtons::OkCancel, {"OK", "Cancel"}, "OK"},
            {MsgButtons::RetryCancel, {"&Retry", "Cancel"}, "&Retry"},
        };
        for (int layout : {QDialogButtonBox::WinLayout, QDialogButtonBox::MacLayout, QDialogButtonBox::KdeLayout,
                           QDialogButtonBox::GnomeLayout, QDialogButtonBox::AndroidLayout}) {
            // QApplication takes ownership of the style passed to setStyle.
            QApplication::setStyle(new DesktopButtonLayout(layout));
            for (const auto& [set, order, defaultButton] : sets) {
                // captionsLeftToRight counts only visible buttons, so the box is shown and pending
                // events are processed to let the layout place the buttons before positions are
                // read.
                const std::unique_ptr<QMessageBox> box = makeMessageBox("text", "title", set, MsgIcon::None);
                box->show();
                QCoreApplication::processEvents();
                QCOMPARE(captionsLeftToRight(*box), order);
                // YesNoDefaultNo keeps the Yes/No order but makes No the default, so Enter does
                // not confirm the giving-up choice.
                QVERIFY(box->defaultButton() && box->defaultButton()->text() == defaultButton);
                box->hide();
            }
        }
        QApplication::setStyle(appStyle);
    }

    // Each line feed + carriage return pair is one line break; a lone carriage return (the
    // empty line before the question of "Make error") one more.
    void messageTextLineBreaks_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("LF CR") << "one\n\rtwo\n\rthree" << "one\ntwo\nthree";
        // "\n\r" is one break and the lone "\r" adds one more, so the question is separated by an
        // empty line.
        QTest::newRow("LF CR and CR") << "5) last rule\n\r\rDo you want" << "5) last rule\n\nDo you want";
        // The reverse pair, CR LF, also counts as a single break.
        QTest::newRow("CR LF") << "a\r\nb" << "a\nb";
        QTest::newRow("two LF CR") << "a\n\r\n\rb" << "a\n\nb";
        QTest::newRow("LF alone") << "a\nb" << "a\nb";
        QTest::newRow("none") << "plain" << "plain";
    }
    void messageTextLineBreaks() {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        // Both the plain conversion and the built box are checked, so the box must show the
        // converted text rather than the raw one.
        QCOMPARE(messageDisplayText(text), shown);
        const std::unique_ptr<QMessageBox> box = makeMessageBox(text, "Make error", MsgButtons::YesNo, MsgIcon::None);
        QCOMPARE(box->text(), shown);
    }

    void desktopInputBox() {
        for (bool accept : {true, false}) {
            QString seenLabel;
            QTimer::singleShot(0, [&] {
                auto* dlg = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
                QVERIFY(dlg);
                seenLabel = dlg->labelText();
                // The default text passed to input() is what the field shows first.
                QCOMPARE(dlg->textValue(), QString("1"));
                dlg->setTextValue("17");
                // The field is set to 17 either way. On reject the typed value is dropped and
                // input() returns an empty string.
                accept ? dlg->accept() : dlg->reject();
            });
            const QString got = ui().input("Enter a value between 1 and 40", "Sudoku number", "1");
            QCOMPARE(seenLabel, QString("Enter a value between 1 and 40"));
            QCOMPARE(got, accept ? QString("17") : QString());
        }
    }

    void addSlashAndFolders() {
        // addSlash appends a slash only when one is missing.
        QCOMPARE(addSlash("/a/b"), QString("/a/b/"));
        QCOMPARE(addSlash("/a/b/"), QString("/a/b/"));
        // The assets folder is looked up below the executable's own folder.
        QVERIFY(locateAppPath().endsWith("/assets/"));
        QVERIFY(locateAppPath().startsWith(QCoreApplication::applicationDirPath()));

        // setDataPath adds the trailing slash, while an app path that already ends in one is kept
        // as given.
        setDataPath("/x/y");
        QCOMPARE(DataPath(), QString("/x/y/"));
        setAppPath("/p/assets/");
        QCOMPARE(AppPath(), QString("/p/assets/"));
    }

    void dataFolderIsMadeOnce() {
        QTemporaryDir tmp;
        QString err;
        // With a base folder given, makeDataPath makes base/KVRSud2/ and returns it with a
        // trailing slash, leaving err empty on success.
        const QString p = makeDataPath(err, tmp.path());
        QVERIFY2(err.isEmpty(), qPrintable(err));
        QCOMPARE(p, tmp.path() + "/KVRSud2/");
        QVERIFY(QFileInfo(p).isDir());
        QFile keep(p + "keep.txt");
        QVERIFY(keep.open(QIODevice::WriteOnly));
        keep.close();
        // A second call on a folder that already exists succeeds, returns the same path and keeps
        // its contents.
        QCOMPARE(makeDataPath(err, tmp.path()), p);  // an existing folder is the normal case
        QVERIFY(err.isEmpty());
        QVERIFY(QFile::exists(p + "keep.txt"));
        // Only the file written by the test remains, so makeDataPath leaves no file of its own in
        // the folder.
        QCOMPARE(QDir(p).entryList(QDir::Files), QStringList{"keep.txt"});  // no probe left behind
    }

    void dataFolderFailureIsReported() {
        QTemporaryDir tmp;
        // "KVRSud2" exists as a plain file: the folder cannot be made.
        QFile f(tmp.filePath("KVRSud2"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QString err;
        // When the folder cannot be made, the result is an empty path and err carries the reason.
        QCOMPARE(makeDataPath(err, tmp.path()), QString());
        QVERIFY(!err.isEmpty());
    }

    void defaultDataFolderFollowsTheDataLocation() {
        QTemporaryDir tmp;
        // Without a base, makeDataPath uses the data location, which follows XDG_DATA_HOME here.
        // The variable is unset afterwards so later tests see the usual location.
        qputenv("XDG_DATA_HOME", tmp.path().toLocal8Bit());
        QString err;
        QCOMPARE(makeDataPath(err), tmp.path() + "/KVRSud2/");
        qunsetenv("XDG_DATA_HOME");
    }

    void soundLoadsTenFilesInSlotOrder() {
        auto backend = std::make_unique<RecordingBackend>();
        // A raw pointer is kept before ownership moves into the player; it stays valid as long as
        // the player lives.
        RecordingBackend* b = backend.get();
        b->unloadable = {"Hint.wav"};
        SoundPlayer player(std::move(backend));
        // Init_Sound reports success even though one of the ten files fails to load.
        QVERIFY(player.Init_Sound("/app/"));
        // One load per slot, in slot order: slot n loads kSoundFiles[n] under the given folder.
        QCOMPARE(b->loaded.size(), 10);
        for (int slot = 0; slot < 10; ++slot) QCOMPARE(b->loaded[slot], QString("/app/") + kSoundFiles[size_t(slot)]);
        QCOMPARE(b->loaded[0], QString("/app/Applause.wav"));
        QCOMPARE(b->loaded[9], QString("/app/Giggle.wav"));

        // The second argument is the sound option; when it is false nothing plays, whatever the
        // slot.
        player.playSound(SoundAssign, false);  // option off: silent
        QVERIFY(b->played.empty());
        player.playSound(SoundAssign, true);
        player.playSound(SoundHint, true);  // its file did not load: silent
        player.playSound(SoundGiggle, true);
        // Slots outside 0..9 are ignored rather than looked up.
        player.playSound(10, true);  // never filled
        player.playSound(-1, true);
        // Only Assign and Giggle reach the backend, in call order, each with the handle its load
        // returned.
        QCOMPARE(b->played, (std::vector<int>{player.handle(SoundAssign), player.handle(SoundGiggle)}));
        // A failed load leaves a negative handle in its slot, which is what keeps Hint silent.
        QVERIFY(player.handle(SoundHint) < 0);
    }

    void soundNotReadyLoadsNothing() {
        auto backend = std::make_unique<RecordingBackend>();
        RecordingBackend* b = backend.get();
        b->isReady = false;
        SoundPlayer player(std::move(backend));
        // A backend that is not ready makes Init_Sound return false before any file is loaded.
        QVERIFY(!player.Init_Sound("/app/"));
        QVERIFY(b->loaded.isEmpty());
        for (int slot = 0; slot < 10; ++slot) player.playSound(slot, true);
        QVERIFY(b->played.empty());
    }

    void globalPlaySoundFollowsTheSoundsOption() {
        auto backend = std::make_unique<RecordingBackend>();
        RecordingBackend* b = backend.get();
        // setSounds installs the global player that sounds() returns and playSound uses.
        setSounds(std::make_unique<SoundPlayer>(std::move(backend)));
        sounds().Init_Sound("/app/");
        // The global playSound reads settings().options.Sounds on every call. The option is set
        // back to false and the player removed at the end, so other tests are unaffected.
        settings().options.Sounds = false;
        playSound(SoundApplause);
        QVERIFY(b->played.empty());
        settings().options.Sounds = true;
        playSound(SoundApplause);
        QCOMPARE(b->played.size(), size_t(1));
        settings().options.Sounds = false;
        setSounds(nullptr);
    }

    void qtSoundsLoadTheShippedWaves() {
        // The shipped wave files are real RIFF/WAVE files.
        for (const char* name : kSoundFiles) {
            QFile f(QString(KVR_ASSETS_DIR) + name);
            QVERIFY2(f.open(QIODevice::ReadOnly), name);
            // The first 44 bytes cover a canonical WAVE header. Bytes 8 to 15 hold the "WAVE" form
            // tag followed by the "fmt " chunk id.
            const QByteArray head = f.read(44);
            QVERIFY(head.startsWith("RIFF") && head.mid(8, 8) == "WAVEfmt ");
        }
        // Under the offscreen platform of the test run the Qt backend is never ready.
        QCOMPARE(QGuiApplication::platformName(), QString("offscreen"));
        QVERIFY(!makeQtSoundBackend()->ready());
        // With the Qt backend not ready, Init_Sound returns false and the following play is made
        // with nothing loaded.
        SoundPlayer player;
        QVERIFY(!player.Init_Sound(KVR_ASSETS_DIR));
        player.playSound(SoundApplause, true);
    }

    void helpCommands_data() {
        QTest::addColumn<bool>("web");
        QTest::newRow("contents") << false;
        QTest::newRow("home page") << true;
    }
    void helpCommands() {
        QFETCH(bool, web);
        setAppPath("/opt/kvr/assets");
        // Each row runs one of the two help commands through the same checks.
        auto run = [&](bool busy) { web ? mnuHelpWeb_Click(busy) : mnuHelpContents_Click(busy); };
        // The app path was set without a trailing slash, yet the target has one between "assets"
        // and "help".
        const QUrl target = QUrl::fromLocalFile(web ? "/opt/kvr/assets/help/about.html" : "/opt/kvr/assets/help/index.html");
        ScriptedUi s;
        setUi(&s);

        // A busy flag stops the command before any UI call, so nothing is recorded.
        run(true);  // busy: nothing at all
        QVERIFY(s.calls.empty());

        run(false);  // opens the page, no message
        QCOMPARE(s.ofKind(ScriptedUi::Kind::OpenUrl).size(), size_t(1));
        QCOMPARE(s.ofKind(ScriptedUi::Kind::OpenUrl)[0].url, target);
        QVERIFY(s.messages().empty());

        // clear() drops the calls recorded so far. With no browser, the command warns instead of
        // opening the page.
        s.clear();
        s.browser = false;
        run(false);
        QVERIFY(s.ofKind(ScriptedUi::Kind::OpenUrl).empty());
        QCOMPARE(s.messages().size(), size_t(1));
        QCOMPARE(s.messages()[0].text, QString("Could not find associated Browser"));
        QCOMPARE(s.messages()[0].title, QString("Browser Not Found"));
        QCOMPARE(s.messages()[0].icon, MsgIcon::Warning);
        QCOMPARE(s.messages()[0].buttons, MsgButtons::Ok);

        s.clear();
        s.browser = true;
        // A browser is present but opening fails, which gives a different warning.
        s.openResult = false;
        run(false);
        QCOMPARE(s.messages().size(), size_t(1));
        QCOMPARE(s.messages()[0].text, QString("Web Page not Opened"));
        QCOMPARE(s.messages()[0].title, QString("URL Failed"));
        QCOMPARE(s.messages()[0].icon, MsgIcon::Warning);
        setUi(nullptr);
    }

    void helpRevision() {
        int shown = 0;
        // The callback runs only when not busy; a busy call leaves the count at 0.
        mnuHelpRevision_Click(true, [&] { ++shown; });
        QCOMPARE(shown, 0);
        mnuHelpRevision_Click(false, [&] { ++shown; });
        QCOMPARE(shown, 1);
    }

    void shippedAssetsLoad() {
        for (const char* page : {"help/index.html", "help/about.html"})
            QVERIFY2(QFileInfo(QString(KVR_ASSETS_DIR) + page).isFile(), page);
        const QImage brush(QString(KVR_ASSETS_DIR) + "Brush.ico");
        // The icon decodes to 32 by 32 with alpha. The top-left corner is fully transparent, and a
        // pixel near the bottom-left, where the tip is, is mostly opaque.
        QCOMPARE(brush.size(), QSize(32, 32));
        QVERIFY(brush.hasAlphaChannel());
        QCOMPARE(qAlpha(brush.pixel(0, 0)), 0);      // transparent around the brush
        QVERIFY(qAlpha(brush.pixel(3, 28)) > 128);  // the painting tip
        const QImage background(QString(KVR_ASSETS_DIR) + "background.png");
        QCOMPARE(background.size(), QSize(256, 256));
    }
};

// QTEST_MAIN builds the widget application and runs the slots. The moc include is needed because
// the Q_OBJECT class lives in this .cpp file.
QTEST_MAIN(TestPlatform)
#include "test_platform.moc"
