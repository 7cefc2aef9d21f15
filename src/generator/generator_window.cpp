/*
 * Builds a fixed-size dialog with nine level rows (check box, caption, count label) beside
 * Generate, Halt and Exit buttons, centred on the primary screen. Generate hands run_ a set of
 * hooks and blocks inside run_.run. In that call, ticked reads a level's check box, filed and
 * failed refresh that level's count label, and yield lets the window's events through. Exit ends
 * the dialog only when no run is going on; the close box and Escape do nothing.
 */
#include "generator/generator_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/ui_services.h"

namespace kvr {

namespace {

// Row i of the grid stands for level i+1, the 1-based level the run's hooks pass.
const char* const kLevelNames[9] = {"Easy",     "Medium",  "Hard",   "Crazy", "Insane",
                                    "Kamikaze", "Extreme", "Mayhem", "Outlaw"};

}  // namespace

GeneratorWindow::GeneratorWindow(UiServices& ui, const QString& dataFolder, QWidget* parent)
    : QDialog(parent), ui_(ui), run_(dataFolder.toStdString()) {
    setObjectName(QStringLiteral("FormGenerator"));
    setWindowTitle(QStringLiteral("KVR Sudoku 2 - Generator"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* levels = new QGridLayout;
    for (int i = 0; i < 9; ++i) {
        const QString name = QString::fromLatin1(kLevelNames[i]);
        auto* box = new QCheckBox(name, this);
        box->setObjectName(QStringLiteral("chkLevel(%1)").arg(i));
        chkLevel_[size_t(i)] = box;
        auto* caption = new QLabel(name + QStringLiteral(" :"), this);
        caption->setObjectName(QStringLiteral("lblLevel(%1)").arg(i));
        auto* count = new QLabel(QStringLiteral("0"), this);
        count->setObjectName(QStringLiteral("lblLevelCount(%1)").arg(i));
        count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        count->setMinimumWidth(60);
        lblLevelCount_[size_t(i)] = count;
        levels->addWidget(box, i, 0);
        levels->addWidget(caption, i, 1);
        levels->addWidget(count, i, 2);
    }
    levels->setColumnMinimumWidth(0, 110);

    auto makeButton = [this](const char* name, const char* caption) {
        auto* b = new QPushButton(QString::fromLatin1(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        return b;
    };
    generate_ = makeButton("CommandGenerate", "Generate Sudokus");
    halt_ = makeButton("CommandHalt", "Halt Generator");
    exit_ = makeButton("ButtonExit", "Exit");
    connect(generate_, &QPushButton::clicked, this, &GeneratorWindow::CommandGenerate_Click);
    connect(halt_, &QPushButton::clicked, this, &GeneratorWindow::CommandHalt_Click);
    connect(exit_, &QPushButton::clicked, this, &GeneratorWindow::ButtonExit_Click);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(generate_);
    buttons->addWidget(halt_);
    buttons->addStretch(1);
    buttons->addWidget(exit_);

    auto* top = new QHBoxLayout(this);
    top->addLayout(levels);
    top->addSpacing(24);
    top->addLayout(buttons);

    // While a run goes on the window's events run inside the run's own yields; the
    // timer only marks that the window is being kept alive.
    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("Timer1"));
    timer_->setInterval(200);

    adjustSize();
    // The size is fixed to the layout's size hint, so the user cannot resize the window.
    setFixedSize(sizeHint());
    if (const QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect a = s->geometry();
        // Centres on the primary screen: a 1920-wide screen at x 0 with a 400-wide window puts it
        // at x 760.
        move(a.x() + (a.width() - width()) / 2, a.y() + (a.height() - height()) / 2);
    }
}

GeneratorWindow::~GeneratorWindow() = default;

void GeneratorWindow::refreshCounts() {
    // Rereads every level's count; showEvent calls this so the labels match run_ each time the
    // dialog is shown.
    const auto counts = run_.counts();
    for (int i = 0; i < 9; ++i) lblLevelCount_[size_t(i)]->setText(QString::number(counts[size_t(i)]));
}

void GeneratorWindow::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    refreshCounts();
}

// The title-bar close never closes the dialog; ButtonExit_Click is the only way out.
void GeneratorWindow::closeEvent(QCloseEvent* e) { e->ignore(); }

// Left empty so Escape neither closes nor rejects the dialog.
void GeneratorWindow::reject() {}

void GeneratorWindow::ButtonExit_Click() {
    // While a run goes on, Exit does nothing; the dialog ends only here, as Accepted.
    if (run_.generating()) return;
    QDialog::done(QDialog::Accepted);
}

void GeneratorWindow::CommandHalt_Click() { run_.halt(); }

void GeneratorWindow::CommandGenerate_Click() {
    // A click during a run comes in through ui_.yield inside run_.run; returning here keeps runs
    // from nesting.
    if (run_.generating()) return;
    // A Random put in nextRandom_ is moved out and serves one run only; otherwise each run gets a
    // fresh RunRandom.
    std::unique_ptr<Random> rng = nextRandom_ ? std::move(nextRandom_) : std::make_unique<RunRandom>();
    halt_->setEnabled(true);
    generate_->setEnabled(false);
    timer_->start();
    GeneratorRun::Hooks hooks;
    hooks.yield = [this] { ui_.yield(); };
    // Levels are 1-based here, so level 1 reads chkLevel_[0], the "Easy" box.
    hooks.ticked = [this](int level) { return chkLevel_[size_t(level - 1)]->isChecked(); };
    hooks.filed = [this](int level) {
        lblLevelCount_[size_t(level - 1)]->setText(QString::number(run_.count(level)));
    };
    // A failed filing still refreshes the count before the warning shows; the FilingResult itself
    // is not looked at.
    hooks.failed = [this](int level, FilingResult) {
        lblLevelCount_[size_t(level - 1)]->setText(QString::number(run_.count(level)));
        ui_.message(QStringLiteral("Error writing sudoku to file !"), QStringLiteral("File Error"), MsgButtons::Ok,
                    MsgIcon::Warning);
    };
    // Returns only when the run ends or is halted; until then the buttons stay as set above and
    // the timer keeps running.
    run_.run(*rng, hooks);
    generate_->setEnabled(true);
    halt_->setEnabled(false);
    timer_->stop();
}

}  // namespace kvr
