#include "game/main_window.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QIcon>

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>

#include "checker/checker_window.h"
#include "core/geometry.h"
#include "game/board_model.h"
#include "game/board_view.h"
#include "game/data_files.h"
#include "game/help.h"
#include "game/model/level_stats.h"
#include "game/settings.h"
#include "platform/paths.h"
#include "platform/sound.h"
#include "generator/generator_window.h"
#include "windows/colour_window.h"
#include "windows/print_window.h"
#include "windows/log_window.h"
#include "windows/revision_window.h"
#include "windows/technique_manager.h"

namespace kvr {

namespace {

constexpr int px(int twips) { return (twips + 7) / 15; }

// Status bar panels: width in twips and the sample text the bar is built with.
struct PanelSpec {
    int width;
    const char* builtWith;
};
constexpr std::array<PanelSpec, 5> kPanels = {{
    {1650, "Level: Kamikaze"},
    {1600, "Number: 99999"},
    {1850, "Time to Beat: 59:59"},
    {2100, "Level Best Time: 59:59"},
    {2400, "Level Average Time: 59:59"},
}};

const char* const kLevelCaptions[10] = {"",         "&1 Easy",    "&2 Medium",  "&3 Hard",   "&4 Crazy",
                                        "&5 Insane", "&6 Kamikaze", "&7 Extreme", "&8 Mayhem", "&9 Outlaw"};

QString levelItemName(int level) { return QStringLiteral("mnuLevelNr(%1)").arg(level); }

// Whether `text` fits a status bar panel `width` pixels wide, its margins included.
constexpr int kPanelMargins = 10;
bool fitsPanel(const QFont& font, const QString& text, int width) {
    return QFontMetrics(font).horizontalAdvance(text) + kPanelMargins <= width;
}

}  // namespace

QString formatTime(int minutes, int seconds) { return QString::fromStdString(minutesSecondsText(minutes, seconds)); }

QString levelPanelText(int level) { return QStringLiteral("Level: ") + levelName(level); }

// ------------------------------------------------------------------ construction

MainWindow::MainWindow(UiServices& ui, StartupLocations locations, QWidget* parent)
    : QMainWindow(parent), ui_(ui), locations_(std::move(locations)) {
    setObjectName("Main");
    setWindowTitle("KVR Sudoku 2.6");
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    board_.log = &solveLog_;
    boardView_ = new BoardView(board_, this);
    boardView_->setFixedSize(BoardView::kWidthPixels, BoardView::kHeightPixels);
    setCentralWidget(boardView_);
    connectPlay();
    connectFiles();

    buildMenus();
    buildStatusBar();
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // The technique manager lives, hidden, for the whole run; the settings fill it.
    techniqueManager_ = new TechniqueManagerWindow(settings().Techniques, this);
    connectAutosolve();

    connectHints();
    connectMaking();
}

MainWindow::~MainWindow() {
    // These views hold on to members (the log, the board) that go before QWidget
    // would delete its children.
    delete logWindow_.data();
    delete boardView_;
}

BoardModel& MainWindow::boardModel() { return boardView_->model(); }

QMenu* MainWindow::addMenu(QMenu* parent, const char* name, const char* caption) {
    QMenu* m = parent ? parent->addMenu(QString::fromLatin1(caption)) : menuBar()->addMenu(QString::fromLatin1(caption));
    m->setObjectName(QString::fromLatin1(name));
    m->menuAction()->setObjectName(QString::fromLatin1(name));
    menus_.insert(QString::fromLatin1(name), m);
    return m;
}

QAction* MainWindow::addItem(QMenu* menu, const QString& name, const QString& caption, std::function<void()> handler,
                             bool enabled, bool checkable, bool checked) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(name);
    a->setEnabled(enabled);
    if (checkable) {
        a->setCheckable(true);
        a->setChecked(checked);
        marks_.insert(a, checked);
    }
    connect(a, &QAction::triggered, this, [this, a, handler = std::move(handler)] {
        // Choosing an item never changes its mark by itself; the handler decides.
        if (a->isCheckable()) a->setChecked(marks_.value(a));
        handler();
    });
    actions_.insert(name, a);
    return a;
}

void MainWindow::addSeparator(QMenu* menu, int number) {
    QAction* s = menu->addSeparator();
    const QString name = QStringLiteral("mnuSudokuSeparator%1").arg(number, 2, 10, QLatin1Char('0'));
    s->setObjectName(name);
    actions_.insert(name, s);
}

void MainWindow::buildMenus() {
    using W = MainWindow;
    auto h = [this](void (W::*f)()) { return [this, f] { (this->*f)(); }; };

    QMenu* sudoku = addMenu(nullptr, "mnuSudoku", "&Sudoku");
    addItem(sudoku, "mnuSudokuNext", "&Next", h(&W::mnuSudokuNext_Click));
    addItem(sudoku, "mnuSudokuOpen", "&Open...", h(&W::mnuSudokuOpen_Click));
    addItem(sudoku, "mnuSudokuSave", "&Save", [this] { mnuSudokuSave_Click(); }, false);
    addSeparator(sudoku, 1);
    addItem(sudoku, "mnuSudokuMake", "&Make", h(&W::mnuSudokuMake_Click));
    addItem(sudoku, "mnuSudokuValidate", "&Validate", h(&W::mnuSudokuValidate_Click), false);
    addItem(sudoku, "mnuSudokuCheck", "&Check and Import...", h(&W::mnuSudokuCheck_Click));
    addItem(sudoku, "mnuSudokuGenerator", "&Generator...", h(&W::mnuSudokuGenerator_Click));
    addSeparator(sudoku, 2);
    addItem(sudoku, "mnuSudokuPrint", "&Print...", h(&W::mnuSudokuPrint_Click));
    addSeparator(sudoku, 3);
    addItem(sudoku, "mnuSudokuExit", "E&xit", h(&W::mnuSudokuExit_Click));

    QMenu* level = addMenu(nullptr, "mnuLevel", "&Level");
    for (int i = 1; i <= 9; ++i)
        addItem(level, levelItemName(i), QString::fromLatin1(kLevelCaptions[i]), [this, i] { mnuLevelNr_Click(i); },
                true, true, i == 2);

    QMenu* solve = addMenu(nullptr, "mnuSolve", "Sol&ve");
    addItem(solve, "mnuSolveRestart", "&Restart", h(&W::mnuSolveRestart_Click), false);
    addItem(solve, "mnuSolveUndo", "&Undo", h(&W::mnuSolveUndo_Click), false);
    addItem(solve, "mnuSolveRedo", "Re&do", h(&W::mnuSolveRedo_Click), false);
    addItem(solve, "mnuSolveResetCell", "Reset &Cell", h(&W::mnuSolveResetCell_Click), false);
    addSeparator(solve, 4);
    addItem(solve, "mnuSolveHint", "&Hint", h(&W::mnuSolveHint_Click), false);
    addItem(solve, "mnuSolveShowMe", "Show &Me", h(&W::mnuSolveShowMe_Click), false);
    addItem(solve, "mnuSolveSolution", "&Solution", h(&W::mnuSolveSolution_Click), false);
    addSeparator(solve, 5);
    addItem(solve, "mnuSolveManager", "Solve Tech &Manager...", h(&W::mnuSolveManager_Click));
    addItem(solve, "mnuSolveLog", "&Log...", h(&W::mnuSolveLog_Click));
    addItem(solve, "mnuSolveAutoSolve", "&Autosolve", h(&W::mnuSolveAutoSolve_Click), false);
    addItem(solve, "mnuSolveScan", "Sc&an...", h(&W::mnuSolveScan_Click));
    addItem(solve, "mnuSolveStop", "S&top Scanning", h(&W::mnuSolveStop_Click), false);

    QMenu* options = addMenu(nullptr, "mnuOptions", "&Options");
    addItem(options, "mnuPencilmarksMode(1)", "&Auto Pencilmarks", [this] { mnuPencilmarksMode_Click(1); }, true, true,
            true);
    addItem(options, "mnuPencilmarksMode(2)", "&Manual Pencilmarks", [this] { mnuPencilmarksMode_Click(2); }, true,
            true, false);
    addSeparator(options, 6);
    addItem(options, "mnuPencilmarksOff", "Pencilmarks &off in first 3 levels", h(&W::mnuPencilmarksOff_Click), true,
            true, false);
    addItem(options, "mnuPencilmarksDimmed", "&Dimmed Pencilmarks", h(&W::mnuPencilmarksDimmed_Click), true, true,
            false);
    addSeparator(options, 7);
    QMenu* erase = addMenu(options, "mnuOptionsErase", "Erase Time");
    addItem(erase, "mnuEraseSudokuTime", "Current &Sudoku", h(&W::mnuEraseSudokuTime_Click));
    addItem(erase, "mnuEraseLevelTime", "Current &Level", h(&W::mnuEraseLevelTime_Click));
    addItem(erase, "mnuEraseAllTime", "&All Levels", h(&W::mnuEraseAllTime_Click));
    addItem(options, "mnuOptionsTimer", "&Timer", h(&W::mnuOptionsTimer_Click), true, true, true);
    addItem(options, "mnuOptionsSounds", "&Sounds", h(&W::mnuOptionsSounds_Click), true, true, true);
    addItem(options, "mnuOptionsWells", "&Wells", h(&W::mnuOptionsWells_Click), true, true, true);
    addItem(options, "mnuOptionsSmallWindow", "Small Hint &Window", h(&W::mnuOptionsSmallWindow_Click), true, true,
            false);
    addSeparator(options, 8);
    addItem(options, "mnuOptionsColors", "&Hint Colors...", h(&W::mnuOptionsColors_Click));

    QMenu* help = addMenu(nullptr, "mnuHelp", "&Help");
    addItem(help, "mnuHelpContents", "&Contents...", h(&W::mnuHelpContents_Click));
    addSeparator(help, 9);
    addItem(help, "mnuHelpWeb", QString::fromLatin1(kHelpWebCaption), h(&W::mnuHelpWeb_Click));
    addSeparator(help, 10);
    addItem(help, "mnuHelpRevision", "Revision &History...", h(&W::mnuHelpRevision_Click));
}

void MainWindow::buildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName("StatusBar");
    bar->setSizeGripEnabled(false);
    bar->setFixedSize(px(9705), px(255));
    // The panels keep their widths; the font shrinks until the widest text each panel
    // is built for fits (the desktop's font may be wider than the one they were made for).
    QFont font = bar->font();
    for (int size = 11; size > 7; --size) {
        font.setPixelSize(size);
        bool fits = true;
        for (const auto& p : kPanels) fits = fits && fitsPanel(font, QString::fromLatin1(p.builtWith), px(p.width));
        if (fits) break;
    }
    bar->setFont(font);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->setStyleSheet(QStringLiteral("QStatusBar::item { border: 0px; }"));
    // One strip holds the five panels side by side, without the bar's own spacing.
    auto* strip = new QWidget(bar);
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    bar->addWidget(strip, 1);
    for (int i = 0; i < 5; ++i) {
        auto* panel = new QLabel(QString::fromLatin1(kPanels[size_t(i)].builtWith), strip);
        panel->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setFixedWidth(px(kPanels[size_t(i)].width));
        panel->setFont(font);
        row->addWidget(panel);
        panels_[size_t(i)] = panel;
    }
}

void MainWindow::setMark(QAction* item, bool checked) {
    if (!item) return;
    marks_.insert(item, checked);
    item->setChecked(checked);
}

void MainWindow::setEnabled(const QString& name, bool enabled) {
    if (QAction* a = action(name)) a->setEnabled(enabled);
}

QString MainWindow::panelText(int panel) const {
    if (panel < 1 || panel > 5) return {};
    return panels_[size_t(panel - 1)]->text();
}

void MainWindow::setPanelText(int panel, const QString& text) {
    if (panel < 1 || panel > 5) return;
    QLabel* label = panels_[size_t(panel - 1)];
    // A text longer than the panel was built for (a time of a thousand minutes or more)
    // is shown whole in a smaller font.
    label->setFont(fontFitting(statusBar()->font(), text, label->width() - kPanelMargins));
    label->setText(text);
}

void MainWindow::setOptionMarks() {
    const Options& o = settings().options;
    setMark("mnuOptionsTimer", o.TimeOn);
    setMark("mnuOptionsSounds", o.Sounds);
    setMark("mnuOptionsWells", o.Wells);
    setMark("mnuOptionsSmallWindow", o.HintWindow);
    setMark("mnuPencilmarksOff", o.PencilmarksOff);
    setMark("mnuPencilmarksDimmed", o.Dimmed);
    setMark("mnuPencilmarksMode(1)", o.Pencilmarks);
    setMark("mnuPencilmarksMode(2)", !o.Pencilmarks);
}

// ------------------------------------------------------------------ start-up

bool MainWindow::Form_Load() {
    // Centre the window on the screen.
    adjustSize();
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect r = screen->geometry();
        move((r.width() - width()) / 2, (r.height() - height()) / 2);
    }

    ignoreFileSizeSignal();

    // The application folder and the per-user data folder.
    setAppPath(locations_.appPath.isEmpty() ? locateAppPath() : locations_.appPath);
    QString error;
    const QString data = makeDataPath(error, locations_.dataBase);
    if (data.isEmpty()) {
        ui_.message(error + QStringLiteral("\nKVR Sudoku can't continue."), QStringLiteral("Initiation failed"),
                    MsgButtons::Ok, MsgIcon::Critical);
        return false;
    }
    setDataPath(data);
    levelLog_.setFolder(DataPath().toStdString());
    // Whenever the current level's record is read or written, the panels show it as counted.
    levelLog_.setObserver([this](int level, const LevelRecord& counted) {
        if (level == game_.LevelNumber) showLevelStatistics(counted);
    });
    boardView_->setBackgroundPicture(AppPath() + QStringLiteral("background.png"));
    setWindowIcon(QIcon(AppPath() + QStringLiteral("KVRSudoku.ico")));

    finishInterruptedChanges(DataPath());
    InstallLevelFiles(AppPath(), DataPath());
    InitConversionArrays();

    // Settings: palette and hint colours, options, technique manager.
    setSettingsStoreFile(locations_.settingsFile);
    settings() = loadSettings(settingsStore());
    BoardModel& model = boardModel();
    for (int i = 0; i <= 9; ++i) {
        if (i == 4 || i == 5) continue;
        model.setBackColor(LabelRef::labelColor(i), OleColor(settings().Palette.Back[size_t(i)]));
        model.setForeColor(LabelRef::labelColor(i), OleColor(settings().Palette.Fore[size_t(i)]));
    }
    techniqueManager_->applySettings();
    setOptionMarks();

    // Without an audio output this run plays nothing; the player's Sounds option is kept
    // as stored, for the runs that have one.
    if (!sounds().Init_Sound(AppPath())) {
        setMark("mnuOptionsSounds", false);
        setEnabled("mnuOptionsSounds", false);
    }

    saveVersion(settingsStore(), kVersionMain, kVersionSub);

    // First run: the save files of every level. The files already there and whole are
    // kept, so settings that were lost or cannot be written never cost a saved game.
    if (!settings().Logfiles) {
        settings().Logfiles = createSaveFiles(DataPath());
        if (!settings().Logfiles) {
            ui_.message(QStringLiteral("Failed to write sudoku logfiles, program can't continue."),
                        QStringLiteral("Initiation failed"), MsgButtons::Ok, MsgIcon::None);
            return false;
        }
        if (!saveLogfilesOption(settingsStore(), true))
            ui_.message(QStringLiteral("The settings file ") + QDir::toNativeSeparators(settingsStore().fileName()) +
                            QStringLiteral(" cannot be written. Options, colours and the last level will not be kept "
                                           "when KVR Sudoku ends; your sudokus and saved games are not affected."),
                        QStringLiteral("Settings not saved"), MsgButtons::Ok, MsgIcon::Warning);
    }

    // No game in progress.
    game_.ClockPaused = false;
    game_.MakeMode = false;
    game_.SelectedColumn = 9;
    game_.SelectedRow = 9;
    board_.HintMode = false;
    board_.NoUndoMode = false;
    game_.PaintMode = false;
    game_.SudokuSolved = true;
    board_.AutoSolveUsed = false;
    board_.AutoSolveBusy = board_.ScanBusy = board_.ValidateBusy = false;
    game_.LevelNumber = 2;
    game_.SudokuNumber = 0;
    game_.MenuLevel = 2;
    game_.StrongLinkMode = game_.WeakLinkMode = false;
    game_.StrongLinkCount = game_.WeakLinkCount = 0;
    // The print choices start afresh (the level is set at every Print); the print window
    // is made now, hidden.
    PrintHandOver& print = printHandOver();
    print.settings = PrintChoices{.LevelIndex = print.settings.LevelIndex};
    print.picturePath = AppPath().toStdString();
    print.collectionPath = DataPath().toStdString();
    if (!findChild<PrintWindow*>(QStringLiteral("FormPrint"), Qt::FindDirectChildrenOnly)) new PrintWindow(ui_, this);

    ClearGrid();
    DisableGrid();
    ClearSudokuData();
    game_.HoverMark = 729;
    if (settings().options.Dimmed)
        for (int cell = 0; cell < 81; ++cell)
            for (int d = 1; d <= 9; ++d) model.setForeColor(LabelRef::mark(d, cell), kDimmedText);

    setPanelText(1, "Level: Medium");
    setPanelText(2, "Number: none");
    setPanelText(3, "Time to Beat: 00:00");
    setPanelText(4, "Level Best Time: 00:00");
    setPanelText(5, "Level Average Time: 00:00");

    show();

    // Back to the level of the last run, with its saved game.
    game_.LastLevel = loadLastLevel(settingsStore());
    if (game_.LastLevel > 0) {
        game_.LevelNumber = game_.LastLevel;
        game_.MenuLevel = game_.LastLevel;
        PrepareLevel();
        bool continued = false;
        ContinueLastBusy(continued);
    }
    return true;
}

// ------------------------------------------------------------------ level selection

void MainWindow::showLevelStatistics() { showLevelStatistics(levelLog_.counted(game_.LevelNumber)); }

void MainWindow::showLevelStatistics(const std::optional<LevelRecord>& counted) {
    if (!counted) {
        // Never a figure that may not be true: the level log could not be read in this run.
        setPanelText(4, "Level Best Time: cannot be read");
        setPanelText(5, "Level Average Time: cannot be read");
        return;
    }
    // The statistics in memory are those counted; the game to continue in memory stays.
    game_.levelRecord = withStatistics(game_.levelRecord, *counted);
    const LevelRecord& r = *counted;
    if (r.LevelBestMinutes > 0 || r.LevelBestSeconds > 0) {
        setPanelText(4, "Level Best Time: " + formatTime(r.LevelBestMinutes, r.LevelBestSeconds));
        setPanelText(5, "Level Average Time: " + formatTime(r.AverageMinutes, r.AverageSeconds));
    } else {
        setPanelText(4, "Level Best Time: 00:00");
        setPanelText(5, "Level Average Time: 00:00");
    }
}

void MainWindow::PrepareLevel() {
    for (int i = 1; i <= 9; ++i) setMark(levelItemName(i), false);
    setMark(levelItemName(game_.LevelNumber), true);
    setPanelText(1, levelPanelText(game_.LevelNumber));
    readCurrentLevelRecord();
}

void MainWindow::mnuLevelNr_Click(int index) {
    if (busy() || index < 1 || index > 9) return;
    if (marks_.value(action(levelItemName(index)))) return;
    for (int i = 1; i <= 9; ++i) setMark(levelItemName(i), false);
    setMark(levelItemName(index), true);
    game_.MenuLevel = index;

    if (game_.SudokuNumber > 0 && game_.SudokuSolved) {
        ClearGrid();
        DisableGrid();
        ClearSudokuData();
        game_.SudokuNumber = 0;
    }
    if (game_.SudokuNumber == 0) {
        game_.LevelNumber = game_.MenuLevel;
        // A level change is a chance to write what the level log refused.
        writeWaitingLevelRecords();
        setPanelText(1, levelPanelText(game_.LevelNumber));
        setPanelText(2, "Number: none");
        setPanelText(3, "Time to Beat: 00:00");
        readCurrentLevelRecord();
        bool continued = false;
        ContinueLastBusy(continued);
    } else {
        ui_.message("Statusbar will be updated after completion of the current sudoku", "Changed level", MsgButtons::Ok,
                    MsgIcon::None);
    }
}

// ------------------------------------------------------------------ board reset

void MainWindow::ClearGrid() {
    boardModel().ClearGrid();
    game_.ShowMeAvailable = false;
    setEnabled("mnuSolveHint", false);
    setEnabled("mnuSolveShowMe", false);
}

void MainWindow::DisableGrid() { boardModel().DisableGrid(); }
void MainWindow::EnableGrid() { boardModel().EnableGrid(); }
void MainWindow::ClearSudokuData() { kvr::ClearSudokuData(board_, game_.puzzle, game_.progress); }

// ------------------------------------------------------------------ quitting

bool MainWindow::askQuit() {
    return ui_.message("Do you really want to quit ?", "Quit KVR Sudoku", MsgButtons::YesNo, MsgIcon::Question) ==
           MsgAnswer::Yes;
}

void MainWindow::reportFailure(const QString& text, const QString& title) {
    // A failure that comes back with every sudoku of a scan is reported once per scan: a
    // box per sudoku would leave the player no moment to reach Stop.
    if (scanReportsOnce_) {
        if (reportedDuringScan_.contains(text)) return;
        reportedDuringScan_.insert(text);
    }
    ui_.message(text, title, MsgButtons::Ok, MsgIcon::Warning);
}

void MainWindow::storeLastLevel() {
    if (!SaveLastLevel(settingsStore(), game_.LevelNumber))
        reportFailure("The last level could not be stored in the settings.", "Settings not saved");
}

void MainWindow::writeSettings() {
    // The palette labels carry the paint colours the player may have changed.
    Settings& s = settings();
    for (int i = 0; i <= 9; ++i) {
        if (i == 4 || i == 5) continue;
        s.Palette.Back[size_t(i)] = int32_t(boardModel().backColor(LabelRef::labelColor(i)));
        s.Palette.Fore[size_t(i)] = int32_t(boardModel().foreColor(LabelRef::labelColor(i)));
    }
    if (!saveSettings(settingsStore(), s))
        ui_.message("The colours, options and technique settings could not be saved.", "Settings not saved",
                    MsgButtons::Ok, MsgIcon::Warning);
}

void MainWindow::endProgram() {
    ended_ = true;
    if (logWindow_) logWindow_->hide();
    if (revisionWindow_) revisionWindow_->hide();
    techniqueManager_->hide();
    close();
    emit programEnded();
}

void MainWindow::mnuSudokuExit_Click() {
    if (busy()) {
        ui_.message("Autosolve or Scan function busy, cannot quit KVR Sudoku now.", "Function in progress",
                    MsgButtons::Ok, MsgIcon::None);
        return;
    }
    if (!askQuit()) return;
    if (!leaveGame()) return;
    writeSettings();
    endProgram();
}

bool MainWindow::askQuitWithoutStatistics() {
    return ui_.message("The statistics of your solved sudoku could not be saved and will be lost. Do you want to "
                       "quit anyway ?",
                       "Quit KVR Sudoku", MsgButtons::YesNo, MsgIcon::Question) == MsgAnswer::Yes;
}

bool MainWindow::leaveGame() {
    // One refused write is said once on the way out: when ending the game or saving it was
    // refused already, the retry of what waits only asks.
    const int reported = writeErrorsReported_;
    // The game the autosolver touched ends only now that the player leaves it.
    if (board_.AutoSolveUsed) finishSolvedSudoku();
    if (game_.SudokuSolved || board_.history.StepNumber == 0) {
        storeLastLevel();
    } else if (!saveBeforeLeaving(true)) {  // the save stores the last level itself
        return false;  // the game stays on the board, to be saved once there is room
    }
    if (!levelLog_.writeWaiting().ok()) {
        if (writeErrorsReported_ == reported) fileWriteError();
        if (!askQuitWithoutStatistics()) return false;
    }
    return true;
}

void MainWindow::closeEvent(QCloseEvent* e) {
    if (ended_) {
        e->accept();
        return;
    }
    if (!closePending_ && !askQuit()) {
        e->ignore();
        return;
    }
    if (busy()) {
        // A run (a hint's trials, Autosolve, Scan, Validate) is yielding underneath this
        // question, and the board may hold its trial digits: let it end first. A scan
        // stops after the sudoku in hand.
        e->ignore();
        if (board_.ScanBusy) mnuSolveStop_Click();
        if (!closePending_) {
            closePending_ = true;
            closeWhenIdle();
        }
        return;
    }
    if (!leaveGame()) {
        closePending_ = false;
        e->ignore();
        return;
    }
    writeSettings();
    e->accept();
    ended_ = true;
    if (logWindow_) logWindow_->hide();
    if (revisionWindow_) revisionWindow_->hide();
    techniqueManager_->hide();
    emit programEnded();
}

void MainWindow::closeWhenIdle() {
    QTimer::singleShot(20, this, [this] {
        if (ended_) return;
        if (busy())
            closeWhenIdle();
        else
            close();
    });
}

// ------------------------------------------------------------------ option and window commands

void MainWindow::mnuOptionsTimer_Click() {
    if (busy()) return;
    Options& o = settings().options;
    o.TimeOn = !o.TimeOn;
    setMark("mnuOptionsTimer", o.TimeOn);
    ui_.message("Switching Time on/off will take place on the next sudoku", "Time option changed", MsgButtons::Ok,
                MsgIcon::None);
}

void MainWindow::mnuOptionsSounds_Click() {
    if (busy() || !sounds().isReady()) return;
    Options& o = settings().options;
    o.Sounds = !o.Sounds;
    setMark("mnuOptionsSounds", o.Sounds);
}

void MainWindow::mnuOptionsSmallWindow_Click() {
    if (busy()) return;
    Options& o = settings().options;
    o.HintWindow = !o.HintWindow;
    setMark("mnuOptionsSmallWindow", o.HintWindow);
}

void MainWindow::mnuSolveManager_Click() {
    if (busy()) return;
    techniqueManager_->refresh();
    techniqueManager_->exec();
}

LogWindow& MainWindow::logWindow() {
    if (!logWindow_) logWindow_ = new LogWindow(solveLog_, this);
    return *logWindow_;
}

void MainWindow::mnuSolveLog_Click() {
    LogWindow& w = logWindow();
    w.show();
    w.raise();
}

RevisionWindow& MainWindow::revisionWindow() {
    if (!revisionWindow_) revisionWindow_ = new RevisionWindow(this);
    return *revisionWindow_;
}

void MainWindow::mnuHelpContents_Click() { kvr::mnuHelpContents_Click(busy()); }
void MainWindow::mnuHelpWeb_Click() { kvr::mnuHelpWeb_Click(busy()); }
void MainWindow::mnuHelpRevision_Click() {
    kvr::mnuHelpRevision_Click(busy(), [this] { revisionWindow().exec(); });
}

// Print: the board's sudoku and the level go to the print hand-over, then the print
// window opens (made afresh when its title-bar close button discarded it). The sudokus
// printed are those of the data folder, numbered as the player plays them.
void MainWindow::mnuSudokuPrint_Click() {
    if (busy()) return;
    PrintHandOver& h = printHandOver();
    h.settings.LevelIndex = game_.LevelNumber - 1;
    h.picturePath = AppPath().toStdString();
    h.collectionPath = DataPath().toStdString();
    h.currentNumber = game_.SudokuSolved ? 0 : game_.SudokuNumber;
    if (h.currentNumber > 0) {
        for (int cell = 0; cell < 81; ++cell) {
            h.givens[size_t(cell)] = game_.puzzle.Givens[size_t(cell)];
            h.solution[size_t(cell)] = game_.puzzle.Solution[size_t(cell)];
            h.values[size_t(cell)] = board_.CellValues[size_t(cell)];
            uint16_t marks = 0;
            for (int d = 1; d <= 9; ++d)
                if (board_.hasCandidate(d, cell)) marks = uint16_t(marks | (1u << d));
            h.marks[size_t(cell)] = marks;
        }
    }
    auto* w = findChild<PrintWindow*>(QStringLiteral("FormPrint"), Qt::FindDirectChildrenOnly);
    if (!w) w = new PrintWindow(ui_, this);
    w->openModal();
    if (w->closedByTitleBar()) delete w;
}
// The checker window lives from its first opening on, hidden between openings. The
// level of a game in progress is not rebuilt under the game's feet. Any other rebuild of
// the current level renumbers its sudokus: the level log on disk follows them there, and
// here the level's record in memory (which may be ahead of the disk's, as Next changes it
// without writing) and the finished sudoku on the board follow them too, so that Next
// goes on after the player's sudoku and no later write lands on another sudoku's record.
void MainWindow::mnuSudokuCheck_Click() {
    if (busy()) return;
    auto* w = findChild<CheckerWindow*>(QStringLiteral("FormCheck"), Qt::FindDirectChildrenOnly);
    if (!w) w = new CheckerWindow(DataPath(), settings().Techniques, &solveLog(), this);
    CheckerModel& checker = w->model();
    checker.lockedLevel = game_.SudokuSolved ? 0 : game_.LevelNumber;
    checker.forgetRebuilds();
    w->exec();

    // What waits for the level log follows its sudokus too; a slot whose sudoku left its level
    // went with it and is no longer this level's to empty. The log itself may have changed.
    levelLog_.followRecords(
        [&checker](int level, int number, bool& stays) { return checker.followRecord(level, number, stays); });

    const int level = game_.LevelNumber;
    if (level < 1 || level > 9) return;
    bool kept = true;
    LevelRecord& lr = game_.levelRecord;
    lr.LastNumber = checker.followRecord(level, lr.LastNumber, kept);
    if (!kept) lr.SavedFlag = 0;
    if (game_.SudokuNumber >= 1) {
        game_.SudokuNumber = checker.followRecord(level, game_.SudokuNumber, kept);
        if (kept) {
            showSudokuNumber();
        } else {
            // Its sudoku left the level: nothing on the board belongs to a record any more.
            game_.SudokuNumber = 0;
            setPanelText(2, "Number: none");
        }
    }
    checker.forgetRebuilds();
    // The checker may have read or rewritten the level log: the panels show it as it is now.
    showLevelStatistics();
}
// The generator window is made at its first opening and kept (Exit only hides it).
void MainWindow::mnuSudokuGenerator_Click() {
    if (busy()) return;
    auto* w = findChild<GeneratorWindow*>(QStringLiteral("FormGenerator"), Qt::FindDirectChildrenOnly);
    if (!w) w = new GeneratorWindow(ui_, DataPath(), this);
    w->exec();
}

// The colour window lives from its first opening on, hidden between openings, and
// shows the colours in use at every opening; a window closed by its title bar is
// discarded and made afresh next time.
void MainWindow::mnuOptionsColors_Click() {
    if (busy()) return;
    auto* w = findChild<ColourWindow*>(QStringLiteral("FormColors"), Qt::FindDirectChildrenOnly);
    if (!w) w = new ColourWindow(boardModel(), settings().HintColors, this);
    w->openModal();
    if (w->closedByTitleBar()) delete w;
}

// The commands of the game itself live beside this file, one file per area:
//   mw_files.cpp   Next, Open, Save, continuing, the solved sequence, clock, erasing times
//   mw_make.cpp    Make and Validate
//   mw_play.cpp    the board's mouse handling, pencilmark modes, wells, Undo/Redo/Restart/Reset Cell
//   hints/mw_hints.cpp      Hint, Show Me, the small hint window
//   hints/mw_autosolve.cpp  Solution, Autosolve, Scan, Stop

}  // namespace kvr
