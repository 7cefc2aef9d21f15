#include "checker/checker_window.h"

#include <QCloseEvent>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

#include "platform/ui_services.h"

namespace kvr {

namespace {

// The model's dialogs through the program's UiServices.
class WindowDialogs : public CheckerDialogs {
public:
    explicit WindowDialogs(CheckerWindow& w) : window_(w) {}
    void message(const std::string& text, const std::string& title, Icon icon) override {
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

constexpr const char* kSolveTip = "Rightclick this button for brute force solving";

}  // namespace

QPushButton* CheckerWindow::button(const char* name, const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

CheckerWindow::CheckerWindow(const QString& dataPath, const TechniqueSettings& techniques, SolveLog* log,
                             QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("FormCheck"));
    setModal(true);
    dialogs_ = std::make_unique<WindowDialogs>(*this);
    model_ = std::make_unique<CheckerModel>(*dialogs_, dataPath.toStdString(), techniques, log);
    model_->pacing = true;
    model_->onChange = [this] { refresh(); };
    CheckerModel& m = *model_;

    auto* top = new QHBoxLayout;
    // The level buttons, in a column.
    auto* levels = new QVBoxLayout;
    static const char* kLevels[] = {"Easy", "Medium", "Hard", "Crazy", "Insane", "Kamikaze", "Extreme", "Mayhem", "Outlaw"};
    for (int level = 1; level <= 9; ++level) {
        auto* b = button(QStringLiteral("Command1(%1)").arg(level).toLatin1().constData(), kLevels[level - 1], this);
        connect(b, &QPushButton::clicked, this, [this, level] { model_->openLevel(level); });
        levels->addWidget(b);
    }
    levels->addStretch();
    top->addLayout(levels);

    // The two grids.
    const auto grid = [this](std::array<QLabel*, 81>& cells, const char* name) {
        auto* g = new QGridLayout;
        g->setSpacing(1);
        for (int i = 0; i < 81; ++i) {
            auto* l = new QLabel(QStringLiteral("0"), this);
            l->setObjectName(QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i));
            l->setAlignment(Qt::AlignCenter);
            l->setMinimumSize(18, 18);
            l->setFrameShape(QFrame::Box);
            g->addWidget(l, i / 9, i % 9);
            cells[size_t(i)] = l;
        }
        return g;
    };
    top->addLayout(grid(givens_, "Label1"));
    top->addLayout(grid(solution_, "Label2"));

    // The record commands.
    auto* commands = new QVBoxLayout;
    const auto add = [&](CheckerModel::Button id, const char* name, const QString& caption, auto handler) {
        auto* b = button(name, caption, this);
        connect(b, &QPushButton::clicked, this, handler);
        buttons_[id] = b;
        return b;
    };
    auto* nav = new QHBoxLayout;
    nav->addWidget(add(CheckerModel::First, "CommandFirst", "First", [&m] { m.first(); }));
    nav->addWidget(add(CheckerModel::Previous, "CommandPrevious", "Prev", [&m] { m.previous(); }));
    nav->addWidget(add(CheckerModel::Next, "CommandNext", "Next", [&m] { m.next(); }));
    nav->addWidget(add(CheckerModel::Last, "CommandLast", "Last", [&m] { m.last(); }));
    commands->addLayout(nav);
    commands->addWidget(add(CheckerModel::GoTo, "CommandGoTo", "Go to...", [&m] { m.goTo(); }));
    solve_ = add(CheckerModel::Solve, "CommandSolve", "Check", [&m] { m.checkOne(); });
    solve_->setToolTip(kSolveTip);
    solve_->installEventFilter(this);
    commands->addWidget(solve_);
    for (auto* b : {add(CheckerModel::CheckAll, "CommandCheckAll", "Check All", [&m] { m.checkAll(); }),
                    add(CheckerModel::CheckSome, "CommandCheckSome", "Check m to n", [&m] { m.checkSome(); })}) {
        b->setToolTip(kSolveTip);
        commands->addWidget(b);
    }
    commands->addWidget(add(CheckerModel::Delete, "CommandDelete", "Delete", [&m] { m.deleteShown(); }));
    commands->addWidget(
        add(CheckerModel::RemoveDuplicates, "CommandRemoveDuplicates", "Remove Duplicates", [&m] { m.removeDuplicates(); }));
    commands->addStretch();
    auto* close = button("CommandClose", "Close", this);
    connect(close, &QPushButton::clicked, this, [this] {
        if (model_->mayClose()) accept();
    });
    commands->addWidget(close);
    top->addLayout(commands);

    // The progress panel, shown by the runs.
    panel_ = new QFrame(this);
    panel_->setObjectName(QStringLiteral("Picture1"));
    auto* p = new QGridLayout(panel_);
    auto* title = label6_ = new QLabel(QStringLiteral("Sudoku Checking Progress"), panel_);
    title->setObjectName(QStringLiteral("Label6"));
    p->addWidget(title, 0, 0, 1, 2);
    auto* abort = button("CommandAbort", "Abort", panel_);
    connect(abort, &QPushButton::clicked, this, [&m] { m.abort(); });
    p->addWidget(abort, 0, 2);
    auto* l4 = label4_ = new QLabel(QStringLiteral("Check :"), panel_);
    l4->setObjectName(QStringLiteral("Label4"));
    progress1_ = new QProgressBar(panel_);
    progress1_->setObjectName(QStringLiteral("ProgressBar1"));
    p->addWidget(l4, 1, 0);
    p->addWidget(progress1_, 1, 1, 1, 2);
    importProgress_ = new QLabel(panel_);
    importProgress_->setObjectName(QStringLiteral("LabelImportProgress"));
    p->addWidget(importProgress_, 2, 0, 1, 3);
    auto* l5 = label5_ = new QLabel(QStringLiteral("Solve :"), panel_);
    l5->setObjectName(QStringLiteral("Label5"));
    progress2_ = new QProgressBar(panel_);
    progress2_->setObjectName(QStringLiteral("ProgressBar2"));
    p->addWidget(l5, 3, 0);
    p->addWidget(progress2_, 3, 1, 1, 2);
    solvingLevel_ = new QLabel(panel_);
    solvingLevel_->setObjectName(QStringLiteral("LabelSolvingLevel"));
    p->addWidget(solvingLevel_, 4, 0, 1, 3);

    // The filters, in one row.
    auto* filters = new QHBoxLayout;
    static const char* kFilters[] = {"180\u00b0 Rotational", "Max 500", "Max 200", "Max 100", "Max 28 clues", "Max 26 clues", "Max 24 clues"};
    for (int i = 1; i <= 7; ++i) {
        auto* b = button(QStringLiteral("Command2(%1)").arg(i).toLatin1().constData(), QString::fromUtf8(kFilters[i - 1]), this);
        connect(b, &QPushButton::clicked, this, [&m, i] { m.filter(i); });
        filters->addWidget(b);
    }

    auto* outer = new QVBoxLayout(this);
    outer->addLayout(top);
    outer->addLayout(filters);
    outer->addWidget(panel_);
    refresh();
    adjustSize();
}

CheckerWindow::~CheckerWindow() = default;

void CheckerWindow::refresh() {
    const CheckerModel& m = *model_;
    setWindowTitle(QString::fromStdString(m.caption));
    for (size_t i = 0; i < 81; ++i) {
        givens_[i]->setText(QString::fromStdString(m.label1[i]));
        solution_[i]->setText(QString::fromStdString(m.label2[i]));
    }
    for (int b = 0; b < CheckerModel::kButtonCount; ++b)
        if (buttons_[size_t(b)]) buttons_[size_t(b)]->setEnabled(m.enabled[size_t(b)]);
    panel_->setVisible(m.panelVisible);
    progress1_->setMaximum(std::max(m.progress1Max, 1));
    progress1_->setValue(std::min(m.progress1Value, progress1_->maximum()));
    progress2_->setMaximum(std::max(m.progress2Max, 1));
    progress2_->setValue(std::min(m.progress2Value, progress2_->maximum()));
    label4_->setText(QString::fromStdString(m.label4));
    label6_->setText(QString::fromStdString(m.label6));
    label5_->setText(QString::fromStdString(m.label5));
    label5_->setVisible(m.solveRowVisible);
    progress2_->setVisible(m.solveRowVisible);
    solvingLevel_->setVisible(m.solveRowVisible);
    importProgress_->setText(QString::fromStdString(m.labelImportProgress));
    solvingLevel_->setText(QString::fromStdString(const_cast<CheckerModel&>(m).labelSolvingLevel()));
}

void CheckerWindow::reject() {
    // Escape does not close the window: only Close does.
}

void CheckerWindow::closeEvent(QCloseEvent* e) {
    // The title-bar close box never closes the checker.
    e->ignore();
}

bool CheckerWindow::eventFilter(QObject* watched, QEvent* e) {
    // A right release inside Check runs the validity test.
    if (watched == solve_ && e->type() == QEvent::MouseButtonRelease) {
        auto* me = static_cast<QMouseEvent*>(e);
        if (me->button() == Qt::RightButton && solve_->rect().contains(me->position().toPoint())) {
            model_->validityTest();
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

}  // namespace kvr
