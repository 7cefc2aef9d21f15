/*
 * Shows the board as one fixed-size widget that paints the model's labels, grid lines and links
 * itself, with real child widgets for the buttons and the two text boxes. The constructor builds
 * the model, then creates and fills the child widgets, then registers the view as the model's
 * listener. After that, the listener callbacks re-sync the child widgets or repaint only the
 * changed areas. Mouse events are turned into twips and sent out as signals. The fields captured_
 * and captureLabel_ are shared by the press, move and release handlers, so one label keeps the
 * mouse from a press until every button is let go.
 */
#include "game/board_view.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QToolTip>

#include <functional>

#include "platform/paths.h"

namespace kvr {

namespace {

// Only the low byte picks the palette role, so 0x8000000F and 0x0000000F both map to Button; any
// index not listed falls back to the window text colour.
QColor systemColor(OleColor c, const QPalette& pal) {
    switch (c & 0xFF) {
        case 0x05: return pal.color(QPalette::Base);        // window background
        case 0x08: return pal.color(QPalette::Text);        // window text
        case 0x0F: return pal.color(QPalette::Button);      // button face
        case 0x12: return pal.color(QPalette::ButtonText);  // button text
        case 0x11: return QColor(128, 128, 128);            // grey text
        default: return pal.color(QPalette::WindowText);
    }
}

// With the high bit clear, red is in the low byte, then green, then blue: 0x00336699 gives red
// 0x99, green 0x66, blue 0x33.
QColor toQColor(OleColor c, const QPalette& pal) {
    if (c & 0x80000000u) return systemColor(c, pal);
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

// Fallback families are listed so a system without the named font still gets a sans face; 9 points
// become qRound(9 * 96 / 72) = 12 pixels.
QFont makeFont(FontId id) {
    const FontSpec& s = fontSpec(id);
    QFont f;
    const QString family = QString::fromLatin1(s.family);
    if (family == QLatin1String("Arial"))
        f.setFamilies({family, QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    else
        f.setFamilies({family, QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Liberation Sans"),
                       QStringLiteral("DejaVu Sans")});
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(qRound(s.points * 96.0 / 72.0));  // the layout is drawn for 96 dots per inch
    f.setBold(s.bold);
    return f;
}

// The fonts are built once, on the first call, and kept for the process, so the returned reference
// stays valid; id must be below kFontCount.
const QFont& toQFont(FontId id) {
    static const std::array<QFont, kFontCount> fonts = [] {
        std::array<QFont, kFontCount> f;
        for (int i = 0; i < kFontCount; ++i) f[size_t(i)] = makeFont(FontId(i));
        return f;
    }();
    return fonts[size_t(id)];
}

// What a text box shows: line breaks written as CR LF (or LF CR) become one break.
QString displayText(const QString& t) {
    // CR LF is replaced before lone CRs; otherwise "a\r\nb" would become "a\n\nb", two breaks
    // instead of one.
    QString s = t;
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QLatin1String("\n\r"), QLatin1String("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

// A digit button reports the release of any mouse button with its place in twips.
class DigitButton : public QPushButton {
public:
    using QPushButton::QPushButton;
    // May be empty; it runs after the base release handler, so for a left button the click has
    // already been emitted.
    std::function<void(Qt::MouseButton, int, int)> onRelease;

protected:
    // Other buttons are accepted without reaching QPushButton, so the button neither looks pressed
    // nor clicks, yet this widget still receives their release.
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton)
            QPushButton::mousePressEvent(e);
        else
            e->accept();  // keep the mouse for the release
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        // The point is relative to the button, in pixels times kTwipsPerPixel.
        const QPoint t = e->position().toPoint() * kTwipsPerPixel;
        if (e->button() == Qt::LeftButton) QPushButton::mouseReleaseEvent(e);
        if (onRelease) onRelease(e->button(), t.x(), t.y());
    }
};

// The make-mode text box: files dropped onto it are handed on while drops are on.
class DropLineEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    std::function<void(const QList<QUrl>&)> onDrop;

protected:
    // Only URL drags are taken over; other drags keep the line edit's own behaviour, and
    // setAcceptDrops in syncTextBox decides whether any drop arrives at all.
    void dragEnterEvent(QDragEnterEvent* e) override {
        if (e->mimeData()->hasUrls())
            e->acceptProposedAction();
        else
            QLineEdit::dragEnterEvent(e);
    }
    void dragMoveEvent(QDragMoveEvent* e) override {
        if (e->mimeData()->hasUrls())
            e->acceptProposedAction();
        else
            QLineEdit::dragMoveEvent(e);
    }
    void dropEvent(QDropEvent* e) override {
        if (e->mimeData()->hasUrls()) {
            e->acceptProposedAction();
            if (onDrop) onDrop(e->mimeData()->urls());
        } else {
            QLineEdit::dropEvent(e);
        }
    }
};

}  // namespace

// Integer division truncates: a rect 100 twips wide at 15 per pixel becomes 6 pixels.
QRect BoardView::toPixels(const TwipRect& r) {
    return QRect(r.left / kTwipsPerPixel, r.top / kTwipsPerPixel, r.width / kTwipsPerPixel,
                 r.height / kTwipsPerPixel);
}

BoardView::BoardView(MainBoard& board, QWidget* parent)
    : QWidget(parent), model_(std::make_unique<BoardModel>(board)) {
    // Registers LabelRef with Qt's meta-type system, so it can travel in queued signal
    // connections.
    qRegisterMetaType<kvr::LabelRef>();
    setObjectName(QStringLiteral("BoardView"));
    setFixedSize(kWidthPixels, kHeightPixels);
    setMouseTracking(true);
    setFont(toQFont(FontId::Window));
    buildWidgets();
    // Registered only after the widgets are built, so the model's notifications find them in
    // place.
    model_->setListener(this);
    // The picture name is appended without a separator, so the path must already end with one.
    const QString app = AppPath().isEmpty() ? locateAppPath() : AppPath();
    if (QFile::exists(app + QStringLiteral("background.png"))) setBackgroundPicture(app + QStringLiteral("background.png"));
}

// The model holds no pointer to the view while the view's members are torn down.
BoardView::~BoardView() { model_->setListener(nullptr); }

bool BoardView::setBackgroundPicture(const QString& path) {
    QPixmap pm;
    // An empty path or a failed load also clears any earlier picture, and returns false.
    const bool ok = !path.isEmpty() && pm.load(path);
    background_ = ok ? pm : QPixmap();
    update();
    return ok;
}

void BoardView::buildWidgets() {
    for (int i = 0; i < kButtonCount; ++i) {
        const ButtonId id = ButtonId(i);
        QPushButton* b = nullptr;
        // A nonzero digit gets a DigitButton that reports releases with k; every other button
        // reports plain clicks by id.
        if (const int k = digitOfButton(id)) {
            auto* db = new DigitButton(this);
            db->onRelease = [this, k](Qt::MouseButton button, int x, int y) {
                emit digitButtonReleased(k, button, x, y);
            };
            b = db;
        } else {
            b = new QPushButton(this);
            connect(b, &QPushButton::clicked, this, [this, id] { emit buttonClicked(id); });
        }
        b->setObjectName(model_->button(id).name);
        b->setFocusPolicy(Qt::NoFocus);
        // Keeps mouse events over the child widgets out of the view's own handlers and their
        // capture.
        b->setAttribute(Qt::WA_NoMousePropagation);
        b->setGeometry(toPixels(model_->button(id).rect));
        buttons_[size_t(i)] = b;
        syncButton(id);
    }

    textHint_ = new QPlainTextEdit(this);
    textHint_->setObjectName(QStringLiteral("TextHint"));
    textHint_->setReadOnly(true);
    textHint_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    textHint_->setAttribute(Qt::WA_NoMousePropagation);
    // The filter goes on the viewport, because QPlainTextEdit receives its mouse events there.
    textHint_->viewport()->installEventFilter(this);
    textHint_->setGeometry(toPixels(model_->textBox(TextBoxId::TextHint).rect));
    syncTextBox(TextBoxId::TextHint);

    auto* sud = new DropLineEdit(this);
    sud->onDrop = [this](const QList<QUrl>& urls) { emit makeBoxDropped(urls); };
    makeBox_ = sud;
    makeBox_->setObjectName(QStringLiteral("SudTekst"));
    makeBox_->setAttribute(Qt::WA_NoMousePropagation);
    makeBox_->installEventFilter(this);
    makeBox_->setGeometry(toPixels(model_->textBox(TextBoxId::MakeBox).rect));
    syncTextBox(TextBoxId::MakeBox);
    // Connected after the first syncTextBox, so filling the box at start-up emits no
    // makeBoxChanged. Later changes made by the program do emit it.
    connect(makeBox_, &QLineEdit::textChanged, this, [this](const QString& t) {
        model_->textEdited(TextBoxId::MakeBox, t);
        emit makeBoxChanged();
    });
}

void BoardView::syncButton(ButtonId id) {
    QPushButton* b = buttons_[size_t(id)];
    // Null while buildWidgets has not yet created this button.
    if (!b) return;
    const ButtonProps& p = model_->button(id);
    b->setText(p.caption);
    b->setEnabled(p.enabled);
    // Starts again from the view's palette each time, so a face reset to kButtonFace drops an
    // earlier custom colour.
    QPalette pal = palette();
    if (p.face != kButtonFace) pal.setColor(QPalette::Button, toQColor(p.face, palette()));
    b->setPalette(pal);
}

void BoardView::syncTextBox(TextBoxId id) {
    const TextBoxProps& p = model_->textBox(id);
    QPalette pal = palette();
    pal.setColor(QPalette::Base, toQColor(p.backColor, palette()));
    if (id == TextBoxId::TextHint) {
        const QString shown = displayText(p.text);
        // Text is set only when it differs, so unchanged text is not put in again on every sync.
        if (textHint_->toPlainText() != shown) textHint_->setPlainText(shown);
        textHint_->setPalette(pal);
    } else {
        makeBox_->setReadOnly(p.readOnly);
        makeBox_->setAcceptDrops(p.acceptDrops);
        makeBox_->setPalette(pal);
        // The comparison also ends the round trip textChanged → textEdited → model notification →
        // syncTextBox once both sides hold the same text.
        if (makeBox_->text() != p.text) {
            makeBox_->setText(p.text);  // raises the change signal
            // A text set by the program is read from its start, as in any text box; QLineEdit
            // would leave the caret at the end and scroll the beginning out of sight.
            makeBox_->setCursorPosition(0);
        }
    }
}

// --- painting ---

void BoardView::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    p.setClipRegion(e->region());
    if (!background_.isNull())
        p.drawTiledPixmap(rect(), background_);  // from the top-left corner; a small picture repeats
    else
        p.fillRect(rect(), palette().color(QPalette::Window));
    // Only labels whose pixel rect meets the dirty rect are drawn. The grid lines are drawn at
    // index linesAt in the stacking order: earlier labels lie under them and later ones over them.
    const QRect dirty = e->rect();
    const auto& order = model_->stacking();
    const int linesAt = model_->gridLinesAbove();
    for (int i = 0; i < int(order.size()); ++i) {
        if (i == linesAt) paintGridLines(p);
        if (toPixels(model_->rect(order[size_t(i)])).intersects(dirty)) paintLabel(p, order[size_t(i)]);
    }
    // A linesAt beyond the last label still draws the lines, on top of all labels; the links
    // always come last.
    if (linesAt >= int(order.size())) paintGridLines(p);
    paintLinks(p);
}

void BoardView::paintLabel(QPainter& p, const LabelRef& l) {
    // A hidden label draws nothing, not even its background.
    if (!model_->visible(l)) return;
    const LabelProps& s = model_->props(l);
    const QRect r = toPixels(s.rect);
    if (s.opaque) p.fillRect(r, toQColor(s.backColor, palette()));
    if (s.border) {
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::NoBrush);
        // Shrunk by one pixel, so the 1-pixel pen stays inside r.
        p.drawRect(r.adjusted(0, 0, -1, -1));
    }
    const QString text = model_->caption(l);
    if (text.isEmpty()) return;
    p.setFont(captionFont(l));
    // A disabled label draws its caption greyed, as the platform does.
    p.setPen(s.enabled ? toQColor(s.foreColor, palette()) : QColor(128, 128, 128));
    // Every alignment other than Left is drawn centred.
    const int flags = (s.align == Align::Left ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter;
    p.drawText(r, flags, text);
}

QFont fontFitting(QFont font, const QString& text, int room) {
    // Most captions are a digit or two, far narrower than their box: no text is measured
    // for them on every paint.
    if (qsizetype(QFontMetrics(font).maxWidth()) * text.size() <= room) return font;
    // Stops at 6 pixels even when the text is still too wide.
    while (font.pixelSize() > 6 && QFontMetrics(font).horizontalAdvance(text) > room)
        font.setPixelSize(font.pixelSize() - 1);
    return font;
}

QFont BoardView::captionFont(const LabelRef& l) const {
    // Room inside the border, a pixel on each side.
    return fontFitting(toQFont(model_->props(l).font), model_->caption(l), toPixels(model_->rect(l)).width() - 4);
}

void BoardView::paintGridLines(QPainter& p) {
    // Coordinates are in twips and divided as doubles, so 1725 lands exactly on pixel 115 rather
    // than being truncated.
    const QColor ink = toQColor(kWindowText, palette());
    auto line = [&](int x1, int y1, int x2, int y2, int width) {
        p.setPen(QPen(ink, width, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(x1 / double(kTwipsPerPixel), y1 / double(kTwipsPerPixel)),
                   QPointF(x2 / double(kTwipsPerPixel), y2 / double(kTwipsPerPixel)));
    };
    // The horizontal thin lines sit one pixel (15 twips) above the matching vertical ones.
    for (int v : {1725, 2565, 4365, 5205, 7005, 7845}) line(840, v, 8760, v, 1);
    for (int v : {1740, 2580, 4380, 5220, 7020, 7860}) line(v, 840, v, 8760, 1);
    // With FlatCap the lines end exactly at their endpoints, so the thick lines are lengthened by
    // 30 twips (2 pixels) at each end.
    for (int v : {840, 3480, 6120, 8760}) {
        line(840 - 30, v, 8760 + 30, v, 4);  // the frame's corners close
        line(v, 840 - 30, v, 8760 + 30, 4);
    }
}

void BoardView::paintLinks(QPainter& p) {
    const QColor ink = toQColor(kWindowText, palette());
    // Strong links are drawn solid, then weak links dotted; a hidden link is skipped.
    for (LinkKind k : {LinkKind::Strong, LinkKind::Weak}) {
        p.setPen(QPen(ink, 1, k == LinkKind::Strong ? Qt::SolidLine : Qt::DotLine));
        for (const LineProps& l : model_->links(k))
            if (l.visible)
                p.drawLine(QPoint(l.x1, l.y1) / kTwipsPerPixel, QPoint(l.x2, l.y2) / kTwipsPerPixel);
    }
}

// --- model notifications ---

void BoardView::labelChanged(const LabelRef& l) { update(toPixels(model_->rect(l)).adjusted(-1, -1, 1, 1)); }

void BoardView::cellChanged(int cell) {
    // Grown by a pixel on each side, so the border and the truncated edges repaint as well.
    update(toPixels(model_->rect(LabelRef::grid(cell))).adjusted(-1, -1, 1, 1));
    emit boardCellChanged(cell);
}

void BoardView::buttonChanged(ButtonId id) { syncButton(id); }
void BoardView::textBoxChanged(TextBoxId id) { syncTextBox(id); }
void BoardView::linesChanged() { update(); }
void BoardView::historyChanged() { emit boardHistoryChanged(); }

void BoardView::everythingChanged() {
    // Re-syncs every child widget and repaints the whole widget.
    for (int i = 0; i < kButtonCount; ++i) syncButton(ButtonId(i));
    syncTextBox(TextBoxId::TextHint);
    syncTextBox(TextBoxId::MakeBox);
    update();
}

// --- mouse ---

QPoint BoardView::localTo(const LabelRef& l, const QPoint& t) const {
    // For the free surface the window twips are returned unchanged.
    if (l.isNone()) return t;
    const TwipRect r = model_->rect(l);
    return {t.x() - r.left, t.y() - r.top};
}

namespace {
// The free surface always takes the mouse; a label takes it only when it is enabled and visible.
bool takesMouse(const BoardModel& m, const LabelRef& l) { return l.isNone() || (m.enabled(l) && m.visible(l)); }
}  // namespace

bool BoardView::capturePress(QMouseEvent* e, LabelRef& target, QPoint& local) {
    const QPoint t = toTwips(e->position().toPoint());
    // Only the first press takes the capture; a second button pressed while one is held still goes
    // to the first label.
    if (!captured_) {
        captured_ = true;
        captureLabel_ = model_->hitTest(t.x(), t.y()).label;
    }
    // target is set even when false is returned.
    target = captureLabel_;
    if (!takesMouse(*model_, target)) return false;
    local = localTo(target, t);
    return true;
}

void BoardView::mousePressEvent(QMouseEvent* e) {
    LabelRef target;
    QPoint l;
    if (capturePress(e, target, l)) emit labelPressed(target, e->button(), l.x(), l.y());
}

void BoardView::mouseDoubleClickEvent(QMouseEvent* e) {
    // The second press of a double click raises the double click, not a press.
    LabelRef target;
    QPoint l;
    if (capturePress(e, target, l)) emit labelDoubleClicked(target, e->button(), l.x(), l.y());
}

void BoardView::mouseReleaseEvent(QMouseEvent* e) {
    const QPoint t = toTwips(e->position().toPoint());
    const LabelRef target = captured_ ? captureLabel_ : model_->hitTest(t.x(), t.y()).label;
    // buttons() no longer includes the released one, so the capture ends only when the last held
    // button goes up; releasing one of two keeps it.
    if (e->buttons() == Qt::NoButton) captured_ = false;
    if (!takesMouse(*model_, target)) return;
    const QPoint l = localTo(target, t);
    emit labelReleased(target, e->button(), l.x(), l.y());
}

void BoardView::mouseMoveEvent(QMouseEvent* e) {
    const QPoint t = toTwips(e->position().toPoint());
    if (captured_ && e->buttons() == Qt::NoButton) captured_ = false;  // a release we did not see
    const LabelRef target = captured_ ? captureLabel_ : model_->hitTest(t.x(), t.y()).label;
    if (!takesMouse(*model_, target)) return;
    const QPoint l = localTo(target, t);
    emit labelMoved(target, e->buttons(), l.x(), l.y());
}

bool BoardView::event(QEvent* e) {
    if (e->type() == QEvent::ToolTip) {
        auto* he = static_cast<QHelpEvent*>(e);
        const QPoint t = toTwips(he->pos());
        const LabelRef l = model_->hitTest(t.x(), t.y()).label;
        // The free surface has no tooltip. Returning true marks the event handled either way.
        const QString tip = l.isNone() ? QString() : model_->props(l).toolTip;
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(he->globalPos(), tip, this);
        return true;
    }
    return QWidget::event(e);
}

bool BoardView::eventFilter(QObject* watched, QEvent* e) {
    if (textHint_ && watched == textHint_->viewport() && e->type() == QEvent::MouseButtonDblClick)
        emit textHintDoubleClicked();
    if (watched == makeBox_ && e->type() == QEvent::FocusIn) emit makeBoxGotFocus();
    // The base result is returned, so the watched widgets still get every event; the signals only
    // observe.
    return QWidget::eventFilter(watched, e);
}

}  // namespace kvr
