/*
 * Builds a modal dialog over a CheckerModel and keeps it in step with that model. The constructor
 * first creates a WindowDialogs adapter and the model, then lays out the level buttons, two 9 x 9
 * grids, the record commands, the progress panel, the filters and the foreign-file side, and
 * finally fixes the window's size. Each click calls one model method. The model's onChange
 * callback, and every dialog, yield or pause that WindowDialogs serves, call refresh, which copies
 * the model's public fields into the widgets. buildPanel must run before buildForeignSide, which
 * places panel_ in its right column.
 */
#include "checker/checker_window.h"

#include <QCloseEvent>
#include <QButtonGroup>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

#include "checker/elided_label.h"
#include "platform/ui_services.h"

namespace kvr {

namespace {

// The model's dialogs through the program's UiServices.
class WindowDialogs : public CheckerDialogs {
public:
    // Holds a reference to the window that owns it, so the adapter never outlives the window.
    explicit WindowDialogs(CheckerWindow& w) : window_(w) {}
    void message(const std::string& text, const std::string& title, Icon icon) override {
        // Each dialog first refreshes, so the window behind the box shows the model's latest
        // state.
        window_.refresh();
        ui().message(QString::fromStdString(text), QString::fromStdString(title), MsgButtons::Ok,
                     icon == Icon::Exclamation ? MsgIcon::Warning : MsgIcon::None);
    }
    std::string input(const std::string& prompt, const std::string& title, const std::string& def) override {
        window_.refresh();
        return ui().input(QString::fromStdString(prompt), QString::fromStdString(title), QString::fromStdString(def))
            .toStdString();
    }
    void beep() override { ui().beep(); }
    void yield() override {
        window_.refresh();
        ui().yield();
    }
    std::string chooseFile() override {
        window_.refresh();
        // With no chooser set, the empty string is returned, which openForeign takes as a
        // cancelled choice.
        return window_.chooseFile ? window_.chooseFile().toStdString() : std::string();
    }
    // Waits without blocking the UI: events keep being processed, with a 5 ms sleep per pass so
    // the loop does not spin; a zero or negative ms only refreshes.
    void pause(int ms) override {
        window_.refresh();
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) {
            ui().yield();
            QThread::msleep(5);
        }
    }

private:
    CheckerWindow& window_;
};

// Shared tool tip of Check, Check All and Check m to n, which all take right releases through
// eventFilter.
constexpr const char* kSolveTip = "Rightclick this button for brute force solving";

// A widget that keeps its place in the layout while it is hidden.
void keepPlace(QWidget* w) {
    QSizePolicy p = w->sizePolicy();
    p.setRetainSizeWhenHidden(true);
    w->setSizePolicy(p);
}

}  // namespace

// Auto-default is off so that Enter in the dialog never clicks whichever button has focus.
QPushButton* CheckerWindow::button(const char* name, const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

QLayout* CheckerWindow::labelGrid(QLabel** cells, const QString& name, int first, const QString& caption,
                                  const QString& widest) {
    const QFontMetrics fm(font());
    // Every cell gets one size: the advance of `widest` plus 6 pixels, by the font height plus 4,
    // neither below 18; e.g. a 20-pixel "255" gives 26-pixel-wide cells.
    const QSize cell(std::max(18, fm.horizontalAdvance(widest) + 6), std::max(18, fm.height() + 4));
    auto* g = new QGridLayout;
    g->setSpacing(1);
    for (int i = 0; i < 81; ++i) {
        auto* l = new QLabel(caption, this);
        l->setObjectName(QStringLiteral("%1(%2)").arg(name).arg(first + i));
        l->setAlignment(Qt::AlignCenter);
        l->setFixedSize(cell);
        l->setFrameShape(QFrame::Box);
        // Cell i sits at row i / 9 and column i % 9, named name(first + i), so a second grid with
        // first = 81 is named 81 to 161.
        g->addWidget(l, i / 9, i % 9);
        cells[i] = l;
    }
    auto* column = new QVBoxLayout;
    column->addLayout(g);
    // The stretch keeps the fixed-size grid at the top of its column.
    column->addStretch();
    return column;
}

void CheckerWindow::buildPanel() {
    CheckerModel& m = *model_;
    panel_ = new QFrame(this);
    panel_->setObjectName(QStringLiteral("Picture1"));
    keepPlace(panel_);  // showing the panel never changes the window's size
    // Wide enough for the record counters of the progress texts; what follows them is shortened.
    panel_->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("Checking Sudoku : 32767 of 32767 from ")));
    auto* p = new QVBoxLayout(panel_);
    // No margins, so the panel's rows line up with the column it is placed in.
    p->setContentsMargins(0, 0, 0, 0);
    const auto label = [this](const char* name, const QString& text) {
        auto* l = new ElidedLabel(text, panel_);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    auto* head = new QHBoxLayout;
    label6_ = label("Label6", QStringLiteral("Sudoku Checking Progress"));
    head->addWidget(label6_, 1);
    auto* abort = button("CommandAbort", "Abort", panel_);
    // Abort is in neither idleOnly_ nor buttons_, so refresh never disables it and it stays usable
    // during a run.
    connect(abort, &QPushButton::clicked, this, [&m] { m.abort(); });
    head->addWidget(abort);
    p->addLayout(head);
    label4_ = label("Label4", QStringLiteral("Check :"));
    progress1_ = new QProgressBar(panel_);
    progress1_->setObjectName(QStringLiteral("ProgressBar1"));
    importProgress_ = label("LabelImportProgress", QString());
    label5_ = label("Label5", QStringLiteral("Solve :"));
    progress2_ = new QProgressBar(panel_);
    progress2_->setObjectName(QStringLiteral("ProgressBar2"));
    solvingLevel_ = label("LabelSolvingLevel", QString());
    // Rows from top to bottom: the check label and bar, the import progress text, then the solve
    // label, bar and level text.
    for (QWidget* w : std::initializer_list<QWidget*>{label4_, progress1_, importProgress_, label5_, progress2_, solvingLevel_})
        p->addWidget(w);
    // The solve row keeps its place when the scans hide it.
    for (QWidget* w : std::initializer_list<QWidget*>{label5_, progress2_, solvingLevel_}) keepPlace(w);
}

CheckerWindow::CheckerWindow(const QString& dataPath, const TechniqueSettings& techniques, SolveLog* log,
                             QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("FormCheck"));
    setModal(true);
    // dialogs_ must exist before the model, which keeps a reference to it; being declared after
    // dialogs_, model_ is also destroyed first.
    dialogs_ = std::make_unique<WindowDialogs>(*this);
    model_ = std::make_unique<CheckerModel>(*dialogs_, dataPath.toStdString(), techniques, log);
    model_->pacing = true;
    // Every change the model announces is shown at once.
    model_->onChange = [this] { refresh(); };
    CheckerModel& m = *model_;

    auto* top = new QHBoxLayout;
    // The level buttons, in a column.
    auto* levels = new QVBoxLayout;
    static const char* kLevels[] = {"Easy", "Medium", "Hard", "Crazy", "Insane", "Kamikaze", "Extreme", "Mayhem", "Outlaw"};
    for (int level = 1; level <= 9; ++level) {
        // Object names run Command1(1) to Command1(9); the level passed to openLevel is 1-based,
        // matching kLevels[level - 1].
        auto* b = button(QStringLiteral("Command1(%1)").arg(level).toLatin1().constData(), kLevels[level - 1], this);
        connect(b, &QPushButton::clicked, this, [this, level] { model_->openLevel(level); });
        levels->addWidget(b);
        // Level buttons act only while no run is going.
        idleOnly_.push_back(b);
    }
    levels->addStretch();
    top->addLayout(levels);

    // The two grids.
    // Their cells hold a digit, or a damaged byte as it is (up to "255").
    top->addLayout(labelGrid(givens_.data(), QStringLiteral("Label1"), 0, QStringLiteral("0"), QStringLiteral("255")));
    top->addLayout(labelGrid(solution_.data(), QStringLiteral("Label2"), 0, QStringLiteral("0"), QStringLiteral("255")));

    // The record commands.
    auto* commands = new QVBoxLayout;
    // Records each command under its model Button id so refresh can enable it from the model's
    // enabled array.
    const auto add = [&](CheckerModel::Button id, const char* name, const QString& caption, auto handler) {
        auto* b = button(name, caption, this);
        connect(b, &QPushButton::clicked, this, handler);
        buttons_[id] = b;
        return b;
    };
    // Two by two, as on the foreign side, so that the window stays narrow.
    auto* nav = new QGridLayout;
    nav->addWidget(add(CheckerModel::First, "CommandFirst", "First", [&m] { m.first(); }), 0, 0);
    nav->addWidget(add(CheckerModel::Previous, "CommandPrevious", "Prev", [&m] { m.previous(); }), 0, 1);
    nav->addWidget(add(CheckerModel::Next, "CommandNext", "Next", [&m] { m.next(); }), 1, 0);
    nav->addWidget(add(CheckerModel::Last, "CommandLast", "Last", [&m] { m.last(); }), 1, 1);
    commands->addLayout(nav);
    commands->addWidget(add(CheckerModel::GoTo, "CommandGoTo", "Go to...", [&m] { m.goTo(); }));
    solve_ = add(CheckerModel::Solve, "CommandSolve", "Check", [&m] { m.checkOne(); });
    solve_->setToolTip(kSolveTip);
    // The filter lets a right release on Check start the validity test instead.
    solve_->installEventFilter(this);
    commands->addWidget(solve_);
    // Both buttons are created first; the loop then gives each the tool tip and the right-click
    // filter.
    for (auto* b : {add(CheckerModel::CheckAll, "CommandCheckAll", "Check All", [&m] { m.checkAll(); }),
                    add(CheckerModel::CheckSome, "CommandCheckSome", "Check m to n", [&m] { m.checkSome(); })}) {
        b->setToolTip(kSolveTip);
        b->installEventFilter(this);
        commands->addWidget(b);
    }
    commands->addWidget(add(CheckerModel::Delete, "CommandDelete", "Delete", [&m] { m.deleteShown(); }));
    commands->addWidget(
        add(CheckerModel::RemoveDuplicates, "CommandRemoveDuplicates", "Remove Duplicates", [&m] { m.removeDuplicates(); }));
    commands->addStretch();
    auto* close = button("CommandClose", "Close", this);
    connect(close, &QPushButton::clicked, this, [this] {
        // The model may refuse to close, as during a run; refused, the window stays.
        if (model_->mayClose()) accept();
    });
    commands->addWidget(close);
    // Close is enabled only while idle, besides mayClose.
    idleOnly_.push_back(close);
    top->addLayout(commands);

    // The progress panel, shown by the runs (on the foreign side, beside the import buttons).
    buildPanel();

    // The filters, in one row.
    auto* filters = new QHBoxLayout;
    static const char* kFilters[] = {"180\u00b0 Rotational", "Max 500", "Max 200", "Max 100", "Max 28 clues", "Max 26 clues", "Max 24 clues"};
    for (int i = 1; i <= 7; ++i) {
        auto* b = button(QStringLiteral("Command2(%1)").arg(i).toLatin1().constData(), QString::fromUtf8(kFilters[i - 1]), this);
        connect(b, &QPushButton::clicked, this, [&m, i] { m.filter(i); });
        filters->addWidget(b);
        idleOnly_.push_back(b);
    }

    auto* outer = new QVBoxLayout(this);
    outer->addLayout(top);
    outer->addLayout(filters);
    // Must follow buildPanel: the foreign side's right column takes panel_.
    buildForeignSide(outer);
    // Default chooser for Open...; it is a public member, so another chooser can be set in its
    // place.
    chooseFile = [this] {
        return QFileDialog::getOpenFileName(this, tr("Open"), QString(), QStringLiteral("All files (*)"));
    };
    // Filled with the model's texts before the size hint is taken, so the fixed size fits them.
    refresh();
    // The size it is laid out at, for good: no text of a run makes it grow.
    setFixedSize(sizeHint());
}

CheckerWindow::~CheckerWindow() = default;

void CheckerWindow::refresh() {
    const CheckerModel& m = *model_;
    // The model's caption becomes the window title.
    setWindowTitle(QString::fromStdString(m.caption));
    for (size_t i = 0; i < 81; ++i) {
        givens_[i]->setText(QString::fromStdString(m.label1[i]));
        solution_[i]->setText(QString::fromStdString(m.label2[i]));
    }
    // During a run only Abort acts: everything else shows disabled.
    const bool idle = !m.CheckBusy;
    for (QWidget* w : idleOnly_) w->setEnabled(idle);
    for (int b = 0; b < CheckerModel::kButtonCount; ++b)
        if (buttons_[size_t(b)]) buttons_[size_t(b)]->setEnabled(idle && m.enabled[size_t(b)]);
    panel_->setVisible(m.panelVisible);
    // The maximum is at least 1, because a 0 to 0 range turns QProgressBar into a busy indicator;
    // the value is clamped to it, so max 0 and value 3 show as 1 of 1.
    progress1_->setMaximum(std::max(m.progress1Max, 1));
    progress1_->setValue(std::min(m.progress1Value, progress1_->maximum()));
    progress2_->setMaximum(std::max(m.progress2Max, 1));
    progress2_->setValue(std::min(m.progress2Value, progress2_->maximum()));
    label4_->setFullText(QString::fromStdString(m.label4));
    label6_->setFullText(QString::fromStdString(m.label6));
    label5_->setFullText(QString::fromStdString(m.label5));
    // Hiding the solve row keeps its place, since buildPanel kept it for these three widgets.
    label5_->setVisible(m.solveRowVisible);
    progress2_->setVisible(m.solveRowVisible);
    solvingLevel_->setVisible(m.solveRowVisible);
    importProgress_->setFullText(QString::fromStdString(m.labelImportProgress));
    // labelSolvingLevel is not const, hence the cast on the model reached through a const
    // reference.
    solvingLevel_->setFullText(QString::fromStdString(const_cast<CheckerModel&>(m).labelSolvingLevel()));
    refreshForeignSide();
}

void CheckerWindow::buildForeignSide(QLayout* into) {
    CheckerModel& m = *model_;
    auto* line = new QFrame(this);
    line->setObjectName(QStringLiteral("Line10"));
    line->setFrameShape(QFrame::HLine);
    into->addWidget(line);

    auto* side = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    auto* open = button("CommandOpen", "Open...", this);
    connect(open, &QPushButton::clicked, this, [&m] { m.openForeign(); });
    left->addWidget(open);
    idleOnly_.push_back(open);
    // Binary or Ascii filedump.
    dumpForm_ = new QButtonGroup(this);
    // Id 0 is Binary, id 1 is Ascii; chooseAscii is told whether id 1 was clicked.
    for (int i = 0; i < 2; ++i) {
        auto* o = new QRadioButton(i == 0 ? QStringLiteral("Binary filedump") : QStringLiteral("Ascii filedump"), this);
        o->setObjectName(QStringLiteral("Option1(%1)").arg(i));
        dumpForm_->addButton(o, i);
        left->addWidget(o);
    }
    // Binary is shown first; refreshForeignSide then shows the model's choice.
    dumpForm_->button(0)->setChecked(true);
    // idClicked comes only from user clicks, not from setChecked in refreshForeignSide.
    connect(dumpForm_, &QButtonGroup::idClicked, this, [&m](int id) { m.chooseAscii(id == 1); });
    // Mode.
    modeFrame_ = new QGroupBox(QStringLiteral("Mode"), this);
    modeFrame_->setObjectName(QStringLiteral("Frame1"));
    auto* modeBox = new QHBoxLayout(modeFrame_);
    mode_ = new QButtonGroup(this);
    for (int i = 0; i < 2; ++i) {
        auto* o = new QRadioButton(i == 0 ? QStringLiteral("Adjust") : QStringLiteral("Import"), modeFrame_);
        o->setObjectName(QStringLiteral("Option2(%1)").arg(i));
        mode_->addButton(o, i);
        modeBox->addWidget(o);
    }
    mode_->button(0)->setChecked(true);
    // Id 1 means Import mode, id 0 Adjust.
    connect(mode_, &QButtonGroup::idClicked, this, [this](int id) {
        model_->chooseMode(id == 1);
        refresh();  // a refused switch shows the mode in force again
    });
    left->addWidget(modeFrame_);
    // The layout bars.
    layoutFrame_ = new QGroupBox(QStringLiteral("File structure adjustments"), this);
    layoutFrame_->setObjectName(QStringLiteral("Frame3"));
    auto* bars = new QVBoxLayout(layoutFrame_);
    // The names and the moves follow the Bar order: header, value width, line width, record
    // length, record.
    static const char* kBars[] = {"ScrollHeader", "ScrollWidth", "ScrollLine", "ScrollLengte", "ScrollRecord"};
    static const char* kLabels[] = {"LabelHeader", "LabelWidth", "LabelLijn", "LabelLengte", "LabelRecord"};
    const std::array<std::function<void(int)>, kBarCount> moves = {
        [&m](int v) { m.moveHeader(v); }, [&m](int v) { m.moveValueWidth(v); }, [&m](int v) { m.moveLineWidth(v); },
        [&m](int v) { m.moveRecordLength(v); }, [&m](int v) { m.moveRecordBar(v); }};
    for (int b = 0; b < kBarCount; ++b) {
        auto* label = barLabels_[size_t(b)] = new QLabel(layoutFrame_);
        label->setObjectName(QLatin1String(kLabels[b]));
        auto* bar = bars_[size_t(b)] = new QScrollBar(Qt::Horizontal, layoutFrame_);
        bar->setObjectName(QLatin1String(kBars[b]));
        // Steps of 1 in both directions, so each arrow or page click moves one unit.
        bar->setSingleStep(1);
        bar->setPageStep(1);
        // Each handler keeps its own copy of the move, because the moves array is local to this
        // function.
        connect(bar, &QScrollBar::valueChanged, this, [this, move = moves[size_t(b)]](int v) {
            move(v);
            // The model may clamp or reject the value; refresh puts its value back on the bar.
            refresh();  // a bar the model did not follow goes back to the model's value
        });
        bars->addWidget(label);
        bars->addWidget(bar);
    }
    left->addWidget(layoutFrame_);
    left->addStretch();
    side->addLayout(left);

    // The bytes of the record shown: decimal on the left, as characters on the right.
    for (int half = 0; half < 2; ++half)
        side->addLayout(labelGrid(bytes_.data() + 81 * half, QStringLiteral("Label3"), 81 * half, QString(),
                                  half == 0 ? QStringLiteral("255") : QStringLiteral("W")));

    auto* right = new QVBoxLayout;
    const auto add = [&](CheckerModel::Button id, const char* name, const char* caption, auto handler) {
        auto* b = button(name, QString::fromLatin1(caption), this);
        connect(b, &QPushButton::clicked, this, handler);
        buttons_[id] = b;
        return b;
    };
    auto* nav = new QGridLayout;
    nav->addWidget(add(CheckerModel::FirstRec, "CommandFirstRec", "First", [&m] { m.firstRecord(); }), 0, 0);
    nav->addWidget(add(CheckerModel::PrevRec, "CommandPrevRec", "Previous", [&m] { m.previousRecord(); }), 0, 1);
    nav->addWidget(add(CheckerModel::NextRec, "CommandNextRec", "Next", [&m] { m.nextRecord(); }), 1, 0);
    nav->addWidget(add(CheckerModel::LastRec, "CommandLastRec", "Last", [&m] { m.lastRecord(); }), 1, 1);
    right->addLayout(nav);
    right->addWidget(add(CheckerModel::Import, "CommandImport", "Import", [&m] { m.importOne(); }));
    right->addWidget(add(CheckerModel::ImportSome, "CommandImportSome", "Import m to n", [&m] { m.importSome(); }));
    right->addWidget(add(CheckerModel::ImportAll, "CommandImportAll", "Import all", [&m] { m.importAll(); }));
    // The progress panel is placed in the right column, under the import commands.
    right->addWidget(panel_);
    right->addStretch();
    side->addLayout(right);
    // addItem hands ownership of the side layout to `into`.
    into->addItem(side);

    // Shows the model's dump text.
    dump_ = new QLineEdit(this);
    dump_->setObjectName(QStringLiteral("SudTekst"));
    into->addWidget(dump_);
}

void CheckerWindow::refreshForeignSide() {
    const CheckerModel& m = *model_;
    const ForeignFile& f = m.foreign;
    // Both frames are disabled during a run, whatever the model's flags.
    modeFrame_->setEnabled(!m.CheckBusy && m.modeFrameEnabled);
    layoutFrame_->setEnabled(!m.CheckBusy && m.layoutFrameEnabled);
    {
        // The signal blocker keeps showing the model's mode from emitting the group's signals.
        const QSignalBlocker block(mode_);
        mode_->button(f.importMode ? 1 : 0)->setChecked(true);
    }
    {
        const QSignalBlocker block(dumpForm_);
        dumpForm_->button(f.ascii ? 1 : 0)->setChecked(true);
    }
    const std::array<std::pair<int, int>, kBarCount> ranges = {
        std::pair{0, f.headerMax}, {1, 5}, {9, 100}, {81, f.lengthMax}, {1, f.recordMax}};
    const std::array<int, kBarCount> values = {f.HeaderLength, f.ValueWidth, f.LineWidth, f.RecordLength, f.recordBar};
    const std::array<std::string, kBarCount> labels = {f.headerLabel(), f.widthLabel(), f.lineLabel(), f.lengthLabel(),
                                                       f.recordLabelText()};
    for (size_t b = 0; b < kBarCount; ++b) {
        // Blocking keeps setRange and setValue from emitting valueChanged, which would call the
        // move and refresh again.
        const QSignalBlocker block(bars_[b]);
        // A maximum below the minimum collapses to a one-value range; e.g. lengthMax 50 gives 81
        // to 81.
        bars_[b]->setRange(ranges[b].first, std::max(ranges[b].first, ranges[b].second));
        bars_[b]->setValue(values[b]);
        barLabels_[b]->setText(QString::fromStdString(labels[b]));
    }
    // Bytes shown as characters of a single-byte code page.
    const auto latin1 = [](const std::string& s) { return QString::fromLatin1(s.data(), qsizetype(s.size())); };
    // Cells 0 to 80 are the decimal grid and 81 to 161 the character grid.
    for (size_t i = 0; i < 162; ++i) bytes_[i]->setText(latin1(f.label3[i]));
    const QString dump = latin1(f.dump);
    // Set only on a change, since setText resets the line edit's cursor and selection.
    if (dump_->text() != dump) dump_->setText(dump);
}

// Left empty, so Escape, which calls reject, does nothing.
void CheckerWindow::reject() {
    // Escape does not close the window: only Close does.
}

// Only Close, through accept, ends the dialog.
void CheckerWindow::closeEvent(QCloseEvent* e) {
    // The title-bar close box never closes the checker.
    e->ignore();
}

bool CheckerWindow::eventFilter(QObject* watched, QEvent* e) {
    // A right release inside Check runs the validity test.
    if (watched == solve_ && e->type() == QEvent::MouseButtonRelease) {
        auto* me = static_cast<QMouseEvent*>(e);
        // A release outside the button, after dragging off it, is ignored and passed on.
        if (me->button() == Qt::RightButton && solve_->rect().contains(me->position().toPoint())) {
            model_->validityTest();
            // The release is consumed and goes no further.
            return true;
        }
    }
    // A right release inside Check All or Check m to n starts a brute-force run; positions
    // are taken in twips, 15 to the pixel.
    const bool all = watched == buttons_[CheckerModel::CheckAll], some = watched == buttons_[CheckerModel::CheckSome];
    if ((all || some) && e->type() == QEvent::MouseButtonRelease) {
        auto* me = static_cast<QMouseEvent*>(e);
        const auto* b = static_cast<QWidget*>(watched);
        const QPointF at = me->position();
        // Button codes for bruteForceHit: 1 for left, 2 for right, 4 for any other button.
        const int button = me->button() == Qt::RightButton ? 2 : me->button() == Qt::LeftButton ? 1 : 4;
        // Pixels are scaled by 15: a release at x = 10 on a 100-pixel-wide button is passed as 150
        // of 1500.
        if (CheckerModel::bruteForceHit(button, at.x() * 15, at.y() * 15, b->width() * 15.0, b->height() * 15.0)) {
            if (all)
                model_->bruteForceAll();
            else
                model_->bruteForceSome();
            return true;
        }
    }
    // Any other event goes on to the default handling.
    return QDialog::eventFilter(watched, e);
}

}  // namespace kvr
