/*
 * Builds the colour dialog's widgets by hand at twip positions, converted to pixels, and keeps
 * them in step with a ColourModel that holds the colours being edited. The constructor seeds the
 * model from the board's user items and the hint colour array. It creates the palette, user-item
 * and hint-item labels, whose clicks pass their index to the model, and a 3x3 preview board whose
 * cells and candidate marks show the hint colours. Every click handler changes the model and then
 * calls refresh(), which recolours all labels from the model. OK copies the model's result back
 * into the board and the hint array; Cancel only hides and rejects.
 */
#include "windows/colour_window.h"

#include <QCloseEvent>
#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <functional>
#include <utility>

#include "game/board_model.h"
#include "platform/paths.h"

namespace kvr {

// A label that answers a click of the left mouse button (on its release, inside it).
class ClickLabel : public QLabel {
public:
    ClickLabel(QWidget* parent, std::function<void()> onClick) : QLabel(parent), onClick_(std::move(onClick)) {}

protected:
    void mouseReleaseEvent(QMouseEvent* e) override {
        // The release must land inside the label, so pressing and then dragging off it gives no
        // click; the base handler still runs in every case.
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && onClick_) onClick_();
        QLabel::mouseReleaseEvent(e);
    }

private:
    std::function<void()> onClick_;
};

namespace {

// Converts at 15 twips per pixel, truncating: 7350 gives 490 and 495 gives 33.
constexpr int px(int twips) { return twips / 15; }

// Colours are 0xBBGGRR; the two system values stand for the window's own colours.
QColor toColour(uint32_t c, const QPalette& pal) {
    if (c == kWindowText) return pal.color(QPalette::WindowText);
    // The background system value maps to the Base role (the colour of editable fields), not to
    // the Window role.
    if (c == kWindowBackground) return pal.color(QPalette::Base);
    // The low byte is red: 0x0000FF gives QColor(255, 0, 0) and 0xFF0000 gives blue. The two
    // system values are matched exactly before this.
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

void setColours(QLabel* l, uint32_t back, uint32_t fore) {
    QPalette p = l->palette();
    p.setColor(QPalette::Window, toColour(back, p));
    p.setColor(QPalette::WindowText, toColour(fore, p));
    l->setPalette(p);
    // Without auto-fill a QLabel does not paint its Window colour, so the background would not
    // show.
    l->setAutoFillBackground(true);
}

QFont pointFont(int points, bool bold) {
    QFont f;
    f.setPointSize(points);
    f.setBold(bold);
    return f;
}

// A caption keeps its point size where it fits its box, else shrinks until it does.
void fitFont(QLabel* l) {
    QFont f = l->font();
    // Uses the label's current width, so the geometry must be set before this is called. It stops
    // at 6 points even if the text is still too wide.
    while (f.pointSize() > 6 && QFontMetrics(f).horizontalAdvance(l->text()) > l->width()) {
        f.setPointSize(f.pointSize() - 1);
    }
    l->setFont(f);
}

// Creates a child label of the given caption, placed by twips; the legends pass an empty name and
// set their own afterwards.
QLabel* text(QWidget* parent, const char* name, const QString& caption, int left, int top, int width, int height) {
    auto* l = new QLabel(caption, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(px(left), px(top), px(width), px(height));
    return l;
}

// Preview columns and rows are 840 twips apart and each cell is 735 wide, which leaves the gaps
// where paintEvent draws its lines.
constexpr int kPreviewLeft[3] = {360, 1200, 2040};
constexpr int kPreviewTop[3] = {480, 1320, 2160};

}  // namespace

namespace {
// Reads back and fore for every user item, including those that are not colour items, through each
// item's LabelRef.
std::array<ColourPair, ColourModel::kUserItems> paletteOf(const BoardModel& board) {
    std::array<ColourPair, ColourModel::kUserItems> user{};
    for (int i = 0; i < ColourModel::kUserItems; ++i)
        user[size_t(i)] = {board.backColor(LabelRef::labelColor(i)), board.foreColor(LabelRef::labelColor(i))};
    return user;
}
// Copies the first kHintItems entries of the signed hint array bit for bit as unsigned colours.
std::array<uint32_t, ColourModel::kHintItems> hintOf(const std::array<int32_t, 9>& hint) {
    std::array<uint32_t, ColourModel::kHintItems> h{};
    for (size_t i = 0; i < h.size(); ++i) h[i] = uint32_t(hint[i]);
    return h;
}
}  // namespace

ColourWindow::ColourWindow(BoardModel& board, std::array<int32_t, 9>& hintColors, QWidget* parent)
    : QDialog(parent), board_(board), hintColors_(hintColors),
      model_(paletteOf(board), hintOf(hintColors), kWindowText) {
    setObjectName(QStringLiteral("FormColors"));
    setWindowTitle(QStringLiteral("Costumize Colors"));
    setFixedSize(px(7350), px(7350));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // If the file is missing, background_ stays null and paintEvent draws no tiles.
    if (QFile::exists(AppPath() + QStringLiteral("background.png"))) background_.load(AppPath() + QStringLiteral("background.png"));

    for (int k = 0; k < ColourModel::kPaletteSize; ++k) {
        auto* l = new ClickLabel(this, [this, k] { Kleur_Click(k); });
        l->setObjectName(QStringLiteral("Kleur(%1)").arg(k));
        // Eight entries per row on a 480-twip step: k = 9 lands in column 1, row 1, at (3720, 720)
        // twips. The 495-twip squares overlap their neighbours by 15 twips.
        l->setGeometry(px(3240 + 480 * (k % 8)), px(240 + 480 * (k / 8)), px(495), px(495));
        l->setFont(pointFont(18, false));
        l->setToolTip(QStringLiteral("Color palette"));
        setColours(l, ColourModel::palette()[size_t(k)], ColourModel::paletteText(k));
        palette_[size_t(k)] = l;
    }
    QLabel* panel = text(this, "Label1", QStringLiteral("Color Panel >"), 3480, 3720, 1695, 255);
    panel->setFont(pointFont(12, true));
    // fitFont measures against the width that text() has just set.
    fitFont(panel);

    // The paint palette: cell colours 6..9, the commands 4 and 5, candidate colours 0..3.
    struct Place {
        int left, top;
    };
    // The table is indexed by item number, so items 4 and 5 sit in the column at left 6000.
    constexpr Place kUserPlace[10] = {{6360, 3480}, {6720, 3480}, {6360, 3840}, {6720, 3840}, {6000, 3480},
                                      {6000, 3840}, {5280, 3480}, {5640, 3480}, {5280, 3840}, {5640, 3840}};
    for (int i = 0; i < ColourModel::kUserItems; ++i) {
        auto* l = new ClickLabel(this, [this, i] { LabelColor_Click(i); });
        l->setObjectName(QStringLiteral("LabelColor(%1)").arg(i));
        l->setGeometry(px(kUserPlace[i].left), px(kUserPlace[i].top), px(375), px(375));
        l->setAlignment(Qt::AlignCenter);
        // Items that are not colour items get a fixed caption and white on black here; refresh()
        // skips them, so these colours never change.
        if (!ColourModel::isUserColourItem(i)) {
            l->setText(i == 4 ? QStringLiteral("Off") : QStringLiteral("Clr"));
            setColours(l, ColourModel::kWhite, ColourModel::kBlack);
        }
        userItems_[size_t(i)] = l;
    }

    static const char* const kLegends[ColourModel::kHintItems] = {
        "< Base candidates", "< Chain candidates", "< Attacking candidates", "< Attacked candidates", "< Pattern cell",
        "< Base cell",       "< Chain cell",       "< Attacking cell",       "< Attacked cell"};
    for (int i = 0; i < ColourModel::kHintItems; ++i) {
        // Items 0..3 form the right column from top 4560, and the rest form the left column from
        // 4080, so item 5 sits at (240, 4560).
        const int left = i < 4 ? 3480 : 240;
        const int top = i < 4 ? 4560 + 480 * i : 4080 + 480 * (i - 4);
        auto* l = new ClickLabel(this, [this, i] { HintColor_Click(i); });
        l->setObjectName(QStringLiteral("HintColor(%1)").arg(i));
        l->setGeometry(px(left), px(top), px(375), px(375));
        hintItems_[size_t(i)] = l;
        const QString legendName = QStringLiteral("Legend(%1)").arg(i);
        // Each legend starts 480 twips right of its swatch and 60 lower, to line up with it.
        auto* legend = text(this, "", QString::fromLatin1(kLegends[i]), left + 480, top + 60, 2400, 255);
        legend->setObjectName(legendName);
    }

    // The preview box: rows G, H, J and columns 7..9 of a board.
    std::array<QLabel*, 81> cells{};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            // The indices follow board numbering, so r = 0, c = 0 gives 60 and r = 2, c = 2 gives
            // 80. Only the nine cells 60..62, 69..71 and 78..80 get labels; the other entries stay
            // null.
            const int cell = 60 + 9 * r + c;
            auto* l = new QLabel(this);
            l->setObjectName(QStringLiteral("Grid(%1)").arg(cell));
            l->setGeometry(px(kPreviewLeft[c]), px(kPreviewTop[r]), px(735), px(735));
            l->setAlignment(Qt::AlignCenter);
            l->setFont(pointFont(30, true));
            cells[size_t(cell)] = l;
        }
    // The givens of the preview; the rest of its cells show only marks.
    cells[69]->setText(QStringLiteral("2"));
    cells[71]->setText(QStringLiteral("4"));
    cells[78]->setText(QStringLiteral("8"));
    cells[80]->setText(QStringLiteral("1"));
    std::array<std::array<QLabel*, 10>, 81> marks{};
    // Creates the mark label for a cell and digit on first use and returns that same label
    // afterwards. The cell must be one of the nine preview cells: 71 gives r = 1, c = 2, and
    // anything else would index past the three-entry position tables.
    auto markLabel = [&](int cell, int digit) {
        QLabel*& m = marks[size_t(cell)][size_t(digit)];
        if (m) return m;
        const int r = (cell - 60) / 9, c = (cell - 60) % 9;
        m = new QLabel(QString::number(digit), this);
        m->setObjectName(QStringLiteral("Mark%1(%2)").arg(digit).arg(cell));
        // Digits sit on a 3x3 grid inside the cell: digit 5 gives offsets (240, 240) twips and
        // digit 9 gives (480, 480).
        m->setGeometry(px(kPreviewLeft[c] + 240 * ((digit - 1) % 3)), px(kPreviewTop[r] + 240 * ((digit - 1) / 3)), px(255),
                       px(255));
        m->setAlignment(Qt::AlignCenter);
        m->raise();
        return m;
    };
    for (int i = 0; i < ColourModel::kHintItems; ++i)
        for (const PreviewElement& e : previewRoles()[size_t(i)].elements) {
            // A digit of 0 names the whole cell label. A mark named by two roles is one shared
            // label, so refresh() leaves it in the later role's colour.
            QLabel* l = e.digit ? markLabel(e.cell, e.digit) : cells[size_t(e.cell)];
            l->setToolTip(QString::fromLatin1(previewRoles()[size_t(i)].toolTip));
            preview_[size_t(i)].push_back(l);
        }
    // These marks are created but belong to no role, so they always keep the default background.
    for (int d : {6, 7, 9}) markLabel(61, d);  // uncoloured candidates of G8
    // Lifts every mark above the cell squares so that a coloured cell background cannot hide the
    // digits.
    for (auto& row : marks)
        for (QLabel* m : row)
            if (m) m->raise();
    auto* caption = text(this, "Label2", QStringLiteral("PREVIEW"), 840, 3000, 1455, 375);
    caption->setFont(pointFont(12, true));
    fitFont(caption);
    caption->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    // All buttons share the row at top 6600 and a 1455x495-twip size; only the left edge differs.
    auto button = [this](const char* name, const char* caption, int left, void (ColourWindow::*slot)()) {
        auto* b = new QPushButton(QString::fromLatin1(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(px(left), px(6600), px(1455), px(495));
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    // Neither Cancel nor Defaults takes the default role, so Enter still goes to OK.
    button("Command1", "Cancel", 240, &ColourWindow::Command1_Click)->setAutoDefault(false);
    button("Command3", "Defaults", 3000, &ColourWindow::Command3_Click)->setAutoDefault(false);
    QPushButton* ok = button("Command2", "OK", 5640, &ColourWindow::Command2_Click);
    ok->setDefault(true);

    // Centred on the screen.
    if (const QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect a = s->geometry();
        move(a.x() + (a.width() - width()) / 2, a.y() + (a.height() - height()) / 2);
    }
    // Shows the model's starting state: selection marks and the colours of the swatches and
    // preview.
    refresh();
}

void ColourWindow::openModal() {
    // Cleared at each opening, so a title-bar close from an earlier opening does not carry over.
    closedByTitleBar_ = false;
    // Reloads the board's and the hint array's current colours into the model, so edits from an
    // opening that ended without OK are dropped.
    model_.showColoursInUse(paletteOf(board_), hintOf(hintColors_), kWindowText);
    refresh();
    // Blocks until OK, Cancel, Escape or a close ends the dialog.
    exec();
}

void ColourWindow::refresh() {
    for (int k = 0; k < ColourModel::kPaletteSize; ++k)
        palette_[size_t(k)]->setText(model_.markedEntry() == k ? QStringLiteral(" X") : QString());
    for (int i = 0; i < ColourModel::kUserItems; ++i) {
        if (!ColourModel::isUserColourItem(i)) continue;
        const ColourPair& c = model_.userItem(i);
        setColours(userItems_[size_t(i)], c.back, c.fore);
        // User items show their " X" only in user mode and hint items only outside it, so only one
        // of the two groups shows a selection.
        userItems_[size_t(i)]->setText(model_.userMode() && model_.selected() == i ? QStringLiteral(" X") : QString());
    }
    for (int i = 0; i < ColourModel::kHintItems; ++i) {
        const ColourPair& c = model_.hintItem(i);
        setColours(hintItems_[size_t(i)], c.back, c.fore);
        hintItems_[size_t(i)]->setText(!model_.userMode() && model_.selected() == i ? QStringLiteral(" X") : QString());
        // Preview labels take only the role's background; their text colour is left as it is.
        for (QLabel* l : preview_[size_t(i)]) {
            QPalette p = l->palette();
            p.setColor(QPalette::Window, toColour(c.back, p));
            l->setPalette(p);
            l->setAutoFillBackground(true);
        }
    }
    // Repaints the dialog itself so paintEvent redraws the background and the grid.
    update();
}

void ColourWindow::paintEvent(QPaintEvent* e) {
    QDialog::paintEvent(e);
    QPainter p(this);
    // Tiles are drawn over the base paint; the child labels still paint on top.
    if (!background_.isNull()) p.drawTiledPixmap(rect(), background_);
    p.setPen(QPen(Qt::black, 2));
    // The preview board's frame spans 240..2880 twips, with thin lines in the gaps between the
    // cell squares (for example 1140, between 1095 and 1200).
    p.drawRect(QRect(QPoint(px(240), px(360)), QPoint(px(2880), px(3000))));
    p.setPen(QPen(Qt::black, 1));
    for (int x : {1140, 1980}) p.drawLine(px(x), px(360), px(x), px(3000));
    for (int y : {1245, 2085}) p.drawLine(px(240), px(y), px(2880), px(y));
}

void ColourWindow::closeEvent(QCloseEvent* e) {
    closedByTitleBar_ = true;  // nothing is written; the opener discards the window
    QDialog::closeEvent(e);
}

void ColourWindow::LabelColor_Click(int i) {
    model_.selectUserItem(i);
    refresh();
}
void ColourWindow::HintColor_Click(int i) {
    model_.selectHintItem(i);
    refresh();
}
void ColourWindow::Kleur_Click(int k) {
    model_.choosePaletteEntry(k);
    refresh();
}
// Leaves the board and hint colours untouched; the next openModal() reloads them into the model.
void ColourWindow::Command1_Click() { hide(); reject(); }
void ColourWindow::Command3_Click() {
    // Only the model changes here; nothing reaches the board until OK.
    model_.restoreDefaults();
    refresh();
}
void ColourWindow::Command2_Click() {
    // Seeded with the board's current colours before apply fills it, so whatever apply does not
    // set keeps the board's value.
    std::array<ColourPair, ColourModel::kUserItems> user = paletteOf(board_);
    std::array<uint32_t, ColourModel::kHintItems> hint{};
    model_.apply(user, hint);
    for (int i = 0; i < ColourModel::kUserItems; ++i) {
        // Only colour items are written back; the other items' colours on the board are never
        // changed here.
        if (!ColourModel::isUserColourItem(i)) continue;
        board_.setBackColor(LabelRef::labelColor(i), user[size_t(i)].back);
        board_.setForeColor(LabelRef::labelColor(i), user[size_t(i)].fore);
    }
    for (size_t i = 0; i < hint.size(); ++i) hintColors_[i] = int32_t(hint[i]);
    accept();
}

}  // namespace kvr
