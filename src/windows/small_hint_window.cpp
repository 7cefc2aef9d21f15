/*
 * Shows a read-only copy of a board in a small window and can save that picture as a BMP or print
 * it. The board is painted from arrays of label states rather than from widgets. copyBoard() fills
 * grid_ and marks_ from a BoardModel and schedules a repaint. Surface::paintEvent reads them back
 * through grid() and mark() and draws headers, cells, candidates and a frame at positions worked
 * out in twips. Save and Print both repaint the surface and grab it as an image, so what they
 * write is what the window shows.
 */
#include "windows/small_hint_window.h"

#include <QAction>
#include <QBuffer>
#include <QFontMetrics>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>
#include <QScreen>

#include "platform/paths.h"
#include "platform/printing.h"
#include "platform/ui_services.h"
#include "platform/whole_file.h"

namespace kvr {

namespace {

constexpr int kTwips = 15;  // twips per pixel
constexpr int px(int twips) { return twips / kTwips; }

// Left edge of a column in twips: 360 per cell, plus 120 after every third column, starting at
// 600. Column 4 gives 600 + 1440 + 120 = 2160.
constexpr int cellLeft(int col) { return 600 + 360 * col + 120 * (col / 3); }
constexpr int cellTop(int row) { return 600 + 360 * row + 120 * (row / 3); }

// When the high bit is set, the low byte picks a palette role, and any value not listed falls back
// to the window colour. Otherwise the low three bytes are red, green and blue with red lowest, so
// 0x0000FF is pure red.
QColor colour(OleColor c, const QPalette& pal) {
    if (c & 0x80000000u) {
        switch (c & 0xFF) {
            case 5: return pal.color(QPalette::Base);
            case 8: return pal.color(QPalette::Text);
            case 15: return pal.color(QPalette::Button);
            default: return pal.color(QPalette::Window);
        }
    }
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

// Tries the named family and then two common sans families, and converts points to pixels at 96
// per inch. 14.25 points gives 19 pixels, and the size is never below 1.
QFont labelFont(const char* family, double points, bool bold) {
    QFont f;
    f.setFamilies({QString::fromLatin1(family), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(qMax(1, qRound(points * 96.0 / 72.0)));
    f.setBold(bold);
    return f;
}

QRect twipRect(int left, int top, int width, int height) {
    return QRect(px(left), px(top), px(width), px(height));
}

const char kRowLetters[] = "ABCDEFGHJ";

// The candidate digits stand at a pitch of only 120 twips (8 pixels), across cell
// borders too. The small bitmap serif the layout was drawn for leaves blank rows
// between them; a scalable desktop font at the same size fills the pitch, and the
// digits of neighbouring rows run together. The font therefore shrinks until its
// digits leave two pixel rows of the pitch free.
QFont candidateFont() {
    // Starts at 6 points (8 pixels), and room is 8 - 2 = 6 pixels. The size steps down one pixel
    // at a time while the digits' tight height is larger than room, and stops at 4 pixels even if
    // the digits still do not fit.
    QFont f = labelFont("MS Serif", 6, false);
    const int room = px(120) - 2;
    while (f.pixelSize() > 4 && QFontMetrics(f).tightBoundingRect(QStringLiteral("0123456789")).height() > room)
        f.setPixelSize(f.pixelSize() - 1);
    return f;
}

}  // namespace

// The client area: paints the labels of the window.
class SmallHintWindow::Surface : public QWidget {
public:
    // Fixed at the client size in pixels; the window is fitted around it in the constructor.
    explicit Surface(SmallHintWindow& w) : QWidget(&w), w_(w) {
        setObjectName(QStringLiteral("FormHintClient"));
        setFixedSize(px(kClientTwips), px(kClientTwips));
    }

protected:
    // Paints in layers: the background, the row and column headers, then for each cell its opaque
    // fill, its visible candidates in a 3 by 3 sub-grid and its digit, and last the outer frame. A
    // cell's digit is drawn after its candidates, so it lies on top where both show.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const QPalette& pal = palette();
        p.fillRect(rect(), colour(kBackground, pal));

        const QFont indicator = labelFont("Arial", 14.25, true);
        p.setFont(indicator);
        p.setPen(Qt::black);
        for (int i = 0; i < 9; ++i) {
            p.drawText(twipRect(0, cellTop(i), 375, 375), Qt::AlignCenter, QString(QLatin1Char(kRowLetters[i])));
            p.drawText(twipRect(cellLeft(i), 0, 375, 375), Qt::AlignCenter, QString::number(i + 1));
        }

        const QFont digit = labelFont("Arial", 15.75, true);
        // Static, so the font search runs once, on the first paint, and its result is shared by
        // every window.
        static const QFont candidate = candidateFont();
        for (int cell = 0; cell < 81; ++cell) {
            const int left = cellLeft(cell % 9), top = cellTop(cell / 9);
            const Label& g = w_.grid(cell);
            const QRect gr = twipRect(left, top, 375, 375);
            if (g.opaque) p.fillRect(gr, colour(g.backColor, pal));
            p.setFont(candidate);
            for (int d = 1; d <= 9; ++d) {
                const Label& m = w_.mark(cell, d);
                if (!m.visible) continue;
                // Candidate d sits in column (d-1)%3 and row (d-1)/3 of the cell, at a 120-twip
                // pitch; digit 5 is at 120,120 twips inside the cell.
                const QRect mr = twipRect(left + 120 * ((d - 1) % 3), top + 120 * ((d - 1) / 3), 135, 135);
                if (m.opaque) p.fillRect(mr, colour(m.backColor, pal));
                p.setPen(colour(m.foreColor, pal));
                p.drawText(mr, Qt::AlignCenter, m.caption);
            }
            if (!g.caption.isEmpty()) {
                p.setFont(digit);
                p.setPen(colour(g.foreColor, pal));
                p.drawText(gr, Qt::AlignCenter, g.caption);
            }
        }

        QPen frame(Qt::black);
        frame.setWidth(3);
        p.setPen(frame);
        // The frame runs from 480 to 4200 twips, which is 32 to 280 pixels, around the whole
        // board.
        p.drawLine(px(480), px(480), px(4200), px(480));
        p.drawLine(px(480), px(4200), px(4200), px(4200));
        p.drawLine(px(480), px(480), px(480), px(4200));
        p.drawLine(px(4200), px(480), px(4200), px(4200));
    }

private:
    SmallHintWindow& w_;
};

// WA_DeleteOnClose makes the window delete itself when closed, while the Close menu item only
// hides it. Each candidate's caption is set once here to its digit; copyBoard never changes the
// captions of candidates.
SmallHintWindow::SmallHintWindow(UiServices& ui, std::function<const BoardModel*()> source, QWidget* parent)
    : QMainWindow(parent), ui_(ui), source_(std::move(source)) {
    setObjectName(QStringLiteral("FormHint"));
    setWindowTitle(QStringLiteral("Hint"));
    setAttribute(Qt::WA_DeleteOnClose);
    for (int cell = 0; cell < 81; ++cell)
        for (int d = 1; d <= 9; ++d) marks_[size_t(9 * cell + d - 1)].caption = QString::number(d);

    surface_ = new Surface(*this);
    setCentralWidget(surface_);

    QMenu* menu = menuBar()->addMenu(QStringLiteral("&Window"));
    menu->setObjectName(QStringLiteral("mnuWindow"));
    auto item = [&](const char* name, const char* caption, void (SmallHintWindow::*handler)()) {
        QAction* a = menu->addAction(QString::fromLatin1(caption));
        a->setObjectName(QString::fromLatin1(name));
        // The handler is called through a pointer to member, so one lambda serves all four menu
        // items.
        connect(a, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    };
    item("mnuWindowRefresh", "&Refresh", &SmallHintWindow::mnuWindowRefresh_Click);
    item("mnuWindowsSave", "&Save as BMP", &SmallHintWindow::mnuWindowsSave_Click);
    item("mnuWindowPrint", "&Print...", &SmallHintWindow::mnuWindowPrint_Click);
    menu->addSeparator()->setObjectName(QStringLiteral("dummie01"));
    item("mnuWindowClose", "&Close", &SmallHintWindow::mnuWindowClose_Click);

    // SetFixedSize makes the layout fix the window at the size of the menu bar plus the surface,
    // so the window cannot be resized.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect r = screen->geometry();
        move((r.width() - width()) / 2, (r.height() - height()) / 2);
    }
}

SmallHintWindow::~SmallHintWindow() = default;

QAction* SmallHintWindow::action(const QString& name) const { return findChild<QAction*>(name); }

// Copies each cell's caption, fill and back colour, and each candidate's visibility, fill and back
// colour. The cell's text colour is copied only when gridTextColour is true. The candidates' fore
// colours are never taken from the board here, so they keep whatever they had.
void SmallHintWindow::copyBoard(const BoardModel& m, bool gridTextColour) {
    for (int cell = 0; cell < 81; ++cell) {
        Label& g = grid_[size_t(cell)];
        auto mark = [&](int d) -> Label& { return marks_[size_t(9 * cell + d - 1)]; };
        const LabelRef gref = LabelRef::grid(cell);
        for (int d = 1; d <= 9; ++d) mark(d).visible = m.visible(LabelRef::mark(d, cell));
        g.caption = m.caption(gref);
        g.opaque = m.opaque(gref);
        for (int d = 1; d <= 9; ++d) mark(d).opaque = m.opaque(LabelRef::mark(d, cell));
        g.backColor = m.backColor(gref);
        if (gridTextColour) g.foreColor = m.foreColor(gref);
        for (int d = 1; d <= 9; ++d) mark(d).backColor = m.backColor(LabelRef::mark(d, cell));
    }
    surface_->update();
}

void SmallHintWindow::mnuWindowRefresh_Click() {
    // Refresh renames the window and copies the board without its text colours. With no source, or
    // a source that returns null, the old state is simply repainted.
    setCaption(QStringLiteral("Main Duplicate"));
    if (const BoardModel* m = source_ ? source_() : nullptr) copyBoard(*m, false);
    surface_->repaint();
}

// Drops a leading "Hint - " from the caption and appends _0001, so the caption "Hint - Swordfish"
// proposes "Swordfish_0001".
QString SmallHintWindow::proposedFileName() const {
    const QString prefix = QStringLiteral("Hint - ");
    const QString c = caption();
    return (c.startsWith(prefix) ? c.mid(prefix.size()) : c) + QStringLiteral("_0001");
}

// Accepts only a name with no slash or backslash, no ".." and no control characters. An empty name
// passes this check; the caller has already turned it away.
bool SmallHintWindow::plainFileName(const QString& name) {
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QStringLiteral("..")))
        return false;
    for (const QChar ch : name)
        if (ch.category() == QChar::Other_Control) return false;
    return true;
}

QImage SmallHintWindow::picture() const { return surface_->grab().toImage(); }

// Asks for a name, checks it, creates DataPath()/Screenshots if needed, asks before replacing an
// existing file, then writes the freshly repainted picture. An empty answer cancels without any
// message.
void SmallHintWindow::mnuWindowsSave_Click() {
    const QString title = QStringLiteral("Save as... Filename[.bmp]");
    const QString name = ui_.input(
        QStringLiteral("Enter a valid filename (without the extension) for the image to save.\n\r"
                       "The file will be saved as BMP-file in subfolder 'Screenshots' within your application folder."),
        title, proposedFileName());
    if (name.isEmpty()) return;
    if (!plainFileName(name)) {
        ui_.message(QStringLiteral("\"%1\" can't be used: give a plain file name, without folders, \"..\" or control "
                                   "characters.")
                        .arg(name),
                    title, MsgButtons::Ok, MsgIcon::Warning);
        return;
    }
    const QString folder = DataPath() + QStringLiteral("Screenshots");
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".bmp");
    if (QFileInfo::exists(path) &&
        ui_.message(QStringLiteral("The file %1.bmp exists already in the folder 'Screenshots'. Replace it ?").arg(name),
                    title, MsgButtons::YesNo, MsgIcon::Question) != MsgAnswer::Yes)
        return;
    surface_->repaint();
    const QImage image = picture();
    // The bitmap is made in memory first: the image writer does not notice a write that
    // takes only part of its bytes.
    QByteArray bitmap;
    QBuffer buffer(&bitmap);
    // Each step must succeed in turn: opening the buffer, encoding the BMP in memory, then writing
    // the whole byte array to the file. Any failure leads to the same single message.
    const bool ok = buffer.open(QIODevice::WriteOnly) && image.save(&buffer, "BMP") && saveWhole(path, bitmap);
    if (!ok)
        ui_.message(QStringLiteral("The image could not be saved as %1").arg(QDir::toNativeSeparators(path)), title,
                    MsgButtons::Ok, MsgIcon::Warning);
}

// Print: the printer dialog, then the window's picture at its size on the screen, in the
// sheet's top-left corner, once for each copy the printer does not make itself. Cancel
// ends quietly; a printer or file that fails is reported, and no further copy is drawn.
void SmallHintWindow::mnuWindowPrint_Click() {
    const std::unique_ptr<QPrinter> printer = printerServices().makePrinter();
    if (!printerServices().choose(*printer, this)) return;
    surface_->repaint();
    const QImage image = picture();
    PrintRun run(*printer);
    QPainter painter;
    bool ok = run.begin(painter);
    if (ok) {
        const double scale = run.resolution() / 96.0;  // the picture's pixels are 15 twips
        // The sheet's printable area in printer pixels bounds the picture. A larger picture is
        // shrunk to fit while keeping its shape; a smaller one is not enlarged.
        const QRectF page = run.device().pageLayout().paintRectPixels(run.resolution());
        // At 600 dpi the scale is 6.25, so a picture 300 pixels wide covers 1875 dots.
        QRectF target(0, 0, image.width() * scale, image.height() * scale);
        if (target.width() > page.width() || target.height() > page.height())
            target.setSize(target.size().scaled(page.size(), Qt::KeepAspectRatio));
        const std::vector<int> sheets = sheetOrder(*printer, 1);
        // The first sheet uses the page that begin() opened. Each further sheet starts a new page
        // first, and a failed newPage ends the loop.
        for (size_t i = 0; ok && i < sheets.size(); ++i) {
            if (i > 0) ok = run.newPage();
            if (ok) painter.drawImage(target, image);
        }
    }
    if (!run.finish(painter, ok))
        ui_.message(QStringLiteral("The picture could not be printed: ") + run.failure(),
                    QStringLiteral("Print"), MsgButtons::Ok, MsgIcon::Warning);
}

// Only hides the window, so it keeps its state and can be shown again.
void SmallHintWindow::mnuWindowClose_Click() { hide(); }

}  // namespace kvr
