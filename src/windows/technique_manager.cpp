/*
 * Builds the "Solving Techniques Manager" dialog over a TechniqueManagerModel that writes each
 * click straight into the shared TechniqueSettings. The window makes 80 check boxes (on/off
 * switches 0..39, halt boxes 40..79) and one row selector for each movable technique 8..38. Every
 * click handler changes the model first and then calls refresh(), which re-reads the settings and
 * places each row at the height its Order entry gives. Moving a row is a swap of two Order
 * entries, so Order stays a permutation.
 */
#include "windows/technique_manager.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPolygon>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include "solver/step_table.h"

namespace kvr {

// ---------------------------------------------------------------- model

int TechniqueManagerModel::selectedRow() const {
    // Searches for the technique whose Order entry equals the selected position; if none matches,
    // the first movable technique is returned.
    for (int i = kFirstMovable; i <= kLastMovable; ++i)
        if (s_.Order[i] == selectedPos_) return i;
    return kFirstMovable;
}

// Out-of-range k is ignored; boxes 0..7 and 40..42 are forced back to 1 whatever the click left,
// and every other box takes the clicked state.
void TechniqueManagerModel::boxClicked(int k, bool checked) {
    if (k < 0 || k >= 80) return;
    const int v = checked ? 1 : 0;
    if (k < 8) {
        s_.OnOff[k] = 1;  // the opening techniques cannot be switched off
    } else if (k < 40) {
        s_.OnOff[k] = v;  // the halt box follows through boxEnabled()
    } else if (k < 43) {
        s_.Halt[k - 40] = 1;  // the consistency checks always halt
    } else {
        s_.Halt[k - 40] = v;
    }
    // Maps a halt box back to its technique, e.g. k = 50 gives row 10, so clicking either box of a
    // movable technique also selects that row.
    const int row = k < 40 ? k : k - 40;
    if (row >= kFirstMovable && row <= kLastMovable) selectRow(row);
}

void TechniqueManagerModel::selectRow(int i) {
    if (i < kFirstMovable || i > kLastMovable) return;
    selectedPos_ = s_.Order[i];
}

// Finds the technique at the selected position (a) and the one at `target` (b) and swaps their
// positions; selectedPos_ then follows to `target`, so the same technique stays selected. Example:
// selected 12, moveUp gives target 11; the technique at 12 moves to 11 and the one at 11 moves to
// 12.
void TechniqueManagerModel::swapWithPosition(int target) {
    int a = -1, b = -1;
    for (int i = kFirstMovable; i <= kLastMovable; ++i) {
        if (s_.Order[i] == selectedPos_ && a < 0) a = i;
        if (s_.Order[i] == target && b < 0) b = i;
    }
    if (a < 0 || b < 0) return;  // the order is always a permutation; never move half a pair
    s_.Order[a] = target;
    s_.Order[b] = selectedPos_;
    selectedPos_ = target;
}

void TechniqueManagerModel::moveUp() {
    // Position 8 is the top of the movable block, so a move up stops there; moveDown stops at 38
    // in the same way.
    if (selectedPos_ <= kFirstMovable) return;
    swapWithPosition(selectedPos_ - 1);
}

void TechniqueManagerModel::moveDown() {
    if (selectedPos_ >= kLastMovable) return;
    swapWithPosition(selectedPos_ + 1);
}

// ---------------------------------------------------------------- window

namespace {

// 15 twips make one pixel at 96 dpi; the division truncates, e.g. 5295 twips gives 353 px.
constexpr int px(int twips) { return twips / 15; }

QString toolTipFor(int i) {
    // Only the on/off boxes get these tips; techniques 35, 36 and 39 get an empty tip.
    if (i <= 1) return "Error indication";
    if (i == 2) return "Candidate";
    if (i <= 4) return "Easy level";
    if (i <= 6) return "Medium level";
    if (i == 7) return "Hard level";
    if (i <= 11) return "Crazy level";
    if (i <= 16) return "Insane level";
    if (i <= 28) return "Kamikaze level";
    if (i <= 33) return "Extreme level";
    if (i == 34 || i == 37 || i == 38) return "Mayhem level";
    return {};
}

// Colours are given as 0xBBGGRR.
QColor bgr(unsigned v) { return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF)); }

QColor boxColour(int k) {
    const int row = k < 40 ? k : k - 40;
    // The forced boxes (0..7 and 40..42) share one colour, halt boxes 43..47 get another, and both
    // boxes of technique 39 (k = 39 and k = 79) get a third.
    if (k < 8 || (k >= 40 && k <= 42)) return bgr(0x0080FF);
    if (k >= 43 && k <= 47) return bgr(0xC0C000);
    if (row == 39) return bgr(0x0000FF);
    return bgr(0x00C000);
}

// A check box or row selector on its own background colour. The colour is painted here,
// under what the style draws, because desktop styles differ in what they make of a
// palette's background (some only tint a frame, some draw none).
template <class Button> class ColouredButton : public Button {
public:
    ColouredButton(const QString& text, const QColor& colour, QWidget* parent) : Button(text, parent), colour_(colour) {
        QPalette p = this->palette();
        p.setColor(QPalette::Window, colour);
        p.setColor(QPalette::Button, colour);
        this->setPalette(p);
    }

protected:
    void paintEvent(QPaintEvent* e) override {
        {
            QPainter painter(this);
            painter.fillRect(this->rect(), colour_);
        }
        Button::paintEvent(e);
    }

private:
    QColor colour_;
};

QIcon arrow(bool up) {
    QPixmap pm(15, 15);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::black);
    p.setPen(Qt::NoPen);
    QPolygon tri;
    if (up)
        tri << QPoint(7, 3) << QPoint(13, 11) << QPoint(1, 11);
    else
        tri << QPoint(1, 4) << QPoint(13, 4) << QPoint(7, 12);
    p.drawPolygon(tri);
    return QIcon(pm);
}

}  // namespace

TechniqueManagerWindow::TechniqueManagerWindow(TechniqueSettings& settings, QWidget* parent)
    : QDialog(parent), model_(settings) {
    setObjectName("SolveTech");
    setWindowTitle("Solving Techniques Manager");
    setFixedSize(px(5295), px(10695));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* label1 = new QLabel("Hint/Autosolve check on ...", this);
    label1->setObjectName("Label1");
    label1->setGeometry(px(120), px(120), px(2295), px(255));
    auto* label2 = new QLabel("Autosolve halt on ...", this);
    label2->setObjectName("Label2");
    label2->setGeometry(px(2520), px(120), px(2295), px(255));

    auto* group = new QButtonGroup(this);
    group->setExclusive(true);
    // The boxes get no geometry here; refresh() places them from the Order entries.
    for (int k = 0; k < 80; ++k) {
        const int i = k < 40 ? k : k - 40;
        const std::string_view caption = techniqueRow(i).caption;
        auto* box = new ColouredButton<QCheckBox>(QString::fromUtf8(caption.data(), qsizetype(caption.size())),
                                                  boxColour(k), this);
        box->setObjectName(QString("CheckInclude(%1)").arg(k));
        if (k < 40) box->setToolTip(toolTipFor(i));
        // clicked fires only on user clicks, not on the setChecked calls in refresh(), so
        // refreshing does not feed back into the model.
        connect(box, &QCheckBox::clicked, this, [this, k] { CheckInclude_Click(k); });
        checkInclude_[size_t(k)] = box;
    }
    for (int i = TechniqueManagerModel::kFirstMovable; i <= TechniqueManagerModel::kLastMovable; ++i) {
        auto* opt = new ColouredButton<QRadioButton>(QString(), bgr(0xC0FFC0), this);
        opt->setObjectName(QString("OptionOrder(%1)").arg(i));
        group->addButton(opt, i);
        connect(opt, &QRadioButton::clicked, this, [this, i] { OptionOrder_Click(i); });
        optionOrder_[size_t(i)] = opt;
    }

    moveUpButton_ = new QPushButton(this);
    moveUpButton_->setObjectName("KnopUp");
    moveUpButton_->setIcon(arrow(true));
    moveUpButton_->setGeometry(px(4920), px(2160), px(255), px(255));
    connect(moveUpButton_, &QPushButton::clicked, this, &TechniqueManagerWindow::moveUpClicked);
    moveDownButton_ = new QPushButton(this);
    moveDownButton_->setObjectName("KnopDown");
    moveDownButton_->setIcon(arrow(false));
    moveDownButton_->setGeometry(px(4920), px(9840), px(255), px(255));
    connect(moveDownButton_, &QPushButton::clicked, this, &TechniqueManagerWindow::moveDownClicked);

    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("CommandOK");
    ok->setGeometry(px(2040), px(10200), px(1215), px(375));
    ok->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    // refresh() must run before fitCaptions(), because that check compares each box's size hint
    // with the width refresh() gives it.
    model_.resetSelection();
    refresh();
    fitCaptions(label1, label2);

    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect r = screen->geometry();
        move((r.width() - width()) / 2, (r.height() - height()) / 2);
    }
}

// The boxes have the fixed size of the layout; the font shrinks until every caption fits in them.
void TechniqueManagerWindow::fitCaptions(QLabel* label1, QLabel* label2) {
    const auto clipped = [&] {
        if (label1->sizeHint().width() > label1->width() || label2->sizeHint().width() > label2->width()) return true;
        for (QCheckBox* box : checkInclude_)
            if (box->sizeHint().width() > box->width()) return true;
        return false;
    };
    QFont f = font();
    // Setting the font on the dialog passes it to the child widgets; each pass shrinks it by half
    // a point, e.g. 9 pt needs at most six passes to reach 6 pt. A font sized in pixels reports -1
    // points and is never shrunk.
    while (clipped() && f.pointSizeF() > 6.0) {
        f.setPointSizeF(f.pointSizeF() - 0.5);
        setFont(f);
    }
}

void TechniqueManagerWindow::applySettings() {
    model_.resetSelection();
    refresh();
}

void TechniqueManagerWindow::refresh() {
    const TechniqueSettings& s = model_.settings();
    for (int k = 0; k < 80; ++k) {
        const int i = k < 40 ? k : k - 40;
        QCheckBox* box = checkInclude_[size_t(k)];
        box->setChecked(model_.boxChecked(k));
        box->setEnabled(model_.boxEnabled(k));
        // Both boxes of technique i sit at the top of its current position, so a swap in Order
        // moves the whole row.
        const int top = TechniqueManagerModel::rowTopTwips(s.Order[size_t(i)]);
        box->setGeometry(px(k < 40 ? 120 : 2520), px(top), px(2295), px(195));
    }
    const int selected = model_.selectedRow();
    for (int i = TechniqueManagerModel::kFirstMovable; i <= TechniqueManagerModel::kLastMovable; ++i) {
        QRadioButton* opt = optionOrder_[size_t(i)];
        opt->setGeometry(px(4920), px(TechniqueManagerModel::rowTopTwips(s.Order[size_t(i)])), px(255), px(255));
        // The group is exclusive, so checking the selected row unchecks the row that was checked
        // before.
        opt->setChecked(i == selected);
    }
}

void TechniqueManagerWindow::CheckInclude_Click(int k) {
    // isChecked() already shows the state after the click; for a forced box the model overrides it
    // and refresh() checks the box again.
    model_.boxClicked(k, checkInclude_[size_t(k)]->isChecked());
    refresh();
}

void TechniqueManagerWindow::OptionOrder_Click(int i) {
    model_.selectRow(i);
    refresh();
}

void TechniqueManagerWindow::moveUpClicked() {
    model_.moveUp();
    refresh();
}

void TechniqueManagerWindow::moveDownClicked() {
    model_.moveDown();
    refresh();
}

}  // namespace kvr
