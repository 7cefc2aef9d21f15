/*
 * Builds the print dialog's widgets at twip positions, mirrors PrintModel's controls onto them,
 * and runs the print onto a QPrinter. Each widget signal passes the user's change to model_ and
 * then calls refresh(), which copies the model's Controls back onto every widget. refreshing_ is
 * set during that copy so the widgets' own signals do not loop back into the model. activate()
 * must run before print(): it loads the choices into the model and measures metrics_ from the
 * prepared printer, and print() gives up when metrics_ is empty. Drawing goes through
 * PainterCanvas, which turns drawPrintRun's twip-based PageCanvas calls into QPainter calls on a
 * painter scaled from twips to printer dots.
 */
#include "windows/print_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QSlider>
#include <cmath>

#include "platform/paths.h"
#include "platform/printing.h"
#include "platform/ui_services.h"

namespace kvr {

namespace {

// Converts twips to screen pixels at 15 twips a pixel, truncating: px(8520) is 568 and px(285) is
// 19.
constexpr int px(int twips) { return twips / 15; }

// Names a widget and places it from twip geometry, and returns the same pointer typed as W, so a
// widget can be built, named and placed in one expression.
template <class W> W* place(W* w, const char* name, int left, int top, int width, int height) {
    w->setObjectName(QString::fromLatin1(name));
    w->setGeometry(px(left), px(top), px(width), px(height));
    return w;
}

// A page in twips on a QPainter: fonts sized in twips, lines in printer pixels.
class PainterCanvas : public PageCanvas {
public:
    // twipsPerDot_ is 1440 divided by the dots per inch, which is the size of one printer dot in
    // the painter's twip units; at 600 dpi it is 2.4.
    PainterCanvas(QPainter& p, double dotsPerInch) : p_(p), twipsPerDot_(1440.0 / dotsPerInch) {}
    void setFont(const std::string& family, int points, bool bold) override {
        QFont f(QString::fromStdString(family));
        // The painter is scaled so that one unit is a twip, and a point is 20 twips, so a 12-point
        // font gets a pixel size of 240 units.
        f.setPixelSize(points * 20);
        f.setBold(bold);
        p_.setFont(f);
        // The metrics are rebuilt for every font. textWidth, textHeight and drawText dereference
        // metrics_, so setFont must be called before any of them.
        metrics_.emplace(f);
    }
    double textWidth(const std::string& text) override { return metrics_->horizontalAdvance(QString::fromStdString(text)); }
    double textHeight(const std::string&) override { return metrics_->height(); }
    void drawText(int x, int y, const std::string& text) override {
        // The y passed in is the top of the text; adding the ascent moves it to the baseline that
        // QPainter draws on.
        p_.drawText(QPointF(x, y + metrics_->ascent()), QString::fromStdString(text));
    }
    void setLineWidth(int pixels) override {
        QPen pen(Qt::black);
        // Widths come in printer dots, so they are multiplied by twipsPerDot_ to stay that many
        // dots thick in twip units: 2 dots at 600 dpi is a 4.8-twip pen.
        pen.setWidthF(pixels * twipsPerDot_);
        pen.setCapStyle(Qt::SquareCap);
        p_.setPen(pen);
    }
    void line(int x1, int y1, int x2, int y2) override { p_.drawLine(QPointF(x1, y1), QPointF(x2, y2)); }
    void box(int x1, int y1, int x2, int y2) override {
        p_.setBrush(Qt::NoBrush);
        p_.drawRect(QRectF(QPointF(x1, y1), QPointF(x2, y2)));
    }
    // With no handler set, no new page can be started, and the drawing code receives false.
    bool newPage() override { return newPageHandler ? newPageHandler() : false; }
    std::function<bool()> newPageHandler;

private:
    QPainter& p_;
    double twipsPerDot_;
    std::optional<QFontMetricsF> metrics_;
};

const QString kReadError = QStringLiteral("An error occurred while trying to read sudokus from file");

}  // namespace

// Builds every control at a fixed twip position, wires each one to the model, centres the window
// and shows the model's first state through refresh(). The printer is made here but is only
// prepared later, in activate().
PrintWindow::PrintWindow(UiServices& ui, QWidget* parent)
    : QDialog(parent), ui_(ui), printer_(printerServices().makePrinter()) {
    setObjectName(QStringLiteral("FormPrint"));
    setWindowTitle(QStringLiteral("KVR Sudoku - Print"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(px(8520), px(6000));

    place(new QLabel(QStringLiteral("Level:"), this), "Label2", 240, 300, 720, 285);
    level_ = place(new QComboBox(this), "SudokuTypeKeuze", 960, 240, 3000, 360);
    for (const char* name : {"Easy", "Medium", "Hard", "Crazy", "Insane", "Kamikaze", "Extreme", "Mayhem", "Outlaw!"})
        level_->addItem(QString::fromLatin1(name));

    auto* frame1 = place(new QGroupBox(QStringLiteral("Puzzles per page"), this), "Frame1", 240, 840, 3720, 720);
    const char* const perPageCaptions[3] = {"1", "2", "4"};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QRadioButton(QString::fromLatin1(perPageCaptions[i]), frame1);
        b->setObjectName(QStringLiteral("OptionAantal(%1)").arg(i));
        b->setGeometry(px(240 + 1200 * i), px(300), px(720), px(300));
        perPage_[size_t(i)] = b;
        // Only the button being switched on acts. The toggled(false) from the button being
        // switched off is ignored, so one click reaches the model once.
        connect(b, &QRadioButton::toggled, this, [this, i](bool on) {
            if (refreshing_ || !on) return;
            model_.choosePerPage(i);
            refresh();
        });
    }

    auto* frame2 = place(new QGroupBox(QStringLiteral("Pages"), this), "Frame2", 240, 1680, 3720, 1080);
    slider_ = new QSlider(Qt::Horizontal, frame2);
    slider_->setObjectName(QStringLiteral("PageSlider"));
    slider_->setGeometry(px(120), px(300), px(3480), px(360));
    // The range 1 to 10, with one tick per step, matches the numbers drawn by the scale label
    // below the slider.
    slider_->setRange(1, 10);
    slider_->setSingleStep(1);
    slider_->setPageStep(1);
    slider_->setTickPosition(QSlider::TicksBelow);
    slider_->setTickInterval(1);
    // Like every handler here, this returns early while refresh() is setting the widget, so only
    // the user's moves reach the model.
    connect(slider_, &QSlider::valueChanged, this, [this](int v) {
        if (refreshing_) return;
        model_.moveSlider(v);
        refresh();
    });
    auto* scale = new QLabel(QStringLiteral(" 1    2     3    4    5     6    7     8    9   10"), frame2);
    scale->setObjectName(QStringLiteral("Label1"));
    scale->setGeometry(px(120), px(690), px(3480), px(285));

    auto* frame3 = place(new QGroupBox(QStringLiteral("Include"), this), "Frame3", 240, 2880, 3720, 1560);
    // Each checkbox passes its state to the PrintModel member function it is given, through a
    // pointer to member, and then refreshes.
    auto check = [this, frame3](const char* name, const char* caption, int left, int top, void (PrintModel::*handler)(bool)) {
        auto* b = new QCheckBox(QString::fromLatin1(caption), frame3);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(px(left), px(top), px(3000), px(285));
        connect(b, &QCheckBox::toggled, this, [this, handler](bool on) {
            if (refreshing_) return;
            (model_.*handler)(on);
            refresh();
        });
        return b;
    };
    onScreen_ = check("CheckCurrent", "On-screen  puzzle", 240, 300, &PrintModel::tickOnScreen);
    currentState_ = check("CheckCurrentState", "current state", 600, 600, &PrintModel::tickCurrentState);
    pencils_ = check("CheckPencils", "Pencilmarks", 240, 900, &PrintModel::tickPencils);
    solutions_ = check("CheckSolution", "Solutions", 240, 1200, &PrintModel::tickSolutions);

    auto* frame4 = place(new QGroupBox(QStringLiteral("Range"), this), "Frame4", 240, 4560, 3720, 720);
    fromLabel_ = new QLabel(QStringLiteral("From"), frame4);
    fromLabel_->setObjectName(QStringLiteral("Label3"));
    fromLabel_->setGeometry(px(120), px(330), px(600), px(285));
    from_ = new QLineEdit(QStringLiteral("1"), frame4);
    from_->setObjectName(QStringLiteral("TextFrom"));
    from_->setGeometry(px(720), px(300), px(840), px(330));
    connect(from_, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (refreshing_) return;
        // The raw text goes to the model unparsed. The model decides what it means, and refresh()
        // may put back a different text.
        model_.editFrom(t.toStdString());
        refresh();
    });
    to_ = new QLabel(QStringLiteral("to 1"), frame4);
    to_->setObjectName(QStringLiteral("LabelTo"));
    to_->setGeometry(px(1680), px(330), px(1920), px(285));

    connect(level_, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (refreshing_) return;
        // Unlike the other controls, a level change also passes printHandOver() to the model.
        model_.chooseLevel(i, printHandOver());
        refresh();
    });

    // The preview shows a picture named by the model; refresh() loads it and scales it to this
    // label.
    preview_ = place(new QLabel(this), "PrintVoorbeeld", 4560, 240, 3720, 5040);
    preview_->setAlignment(Qt::AlignCenter);
    preview_->setScaledContents(false);

    auto* printButton = place(new QPushButton(QStringLiteral("Print"), this), "Command2", 5400, 5400, 1320, 420);
    printButton->setDefault(true);
    connect(printButton, &QPushButton::clicked, this, &PrintWindow::Command2_Click);
    print_ = printButton;
    // The layout is made for an upright A4 sheet: paper and orientation chosen in the printer
    // dialog are not used, and the window says so.
    auto* sheet = place(new QLabel(QStringLiteral("Pages print upright on A4 paper, whatever paper or orientation "
                                                  "the printer dialog is set to."),
                                   this),
                        "LabelSheet", 240, 5370, 5040, 480);
    sheet->setWordWrap(true);
    auto* closeButton = place(new QPushButton(QStringLiteral("Close"), this), "Command1", 6960, 5400, 1320, 420);
    closeButton->setAutoDefault(false);
    connect(closeButton, &QPushButton::clicked, this, &PrintWindow::Command1_Click);

    // Centred on the screen.
    if (const QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect a = s->geometry();
        // Centres on the primary screen's full geometry, adding the screen's origin so that a
        // screen not placed at 0,0 is handled as well.
        move(a.x() + (a.width() - width()) / 2, a.y() + (a.height() - height()) / 2);
    }
    refresh();
}

// Copies the model's Controls onto every widget. refreshing_ stays true throughout so the handlers
// ignore the signals these setters emit. Without it, a setter could feed the model a value the
// model has just produced and call refresh() again from inside itself.
void PrintWindow::refresh() {
    refreshing_ = true;
    const PrintModel::Controls& c = model_.controls();
    using C = PrintModel::Control;
    level_->setCurrentIndex(c.level);
    for (int i = 0; i < 3; ++i) {
        perPage_[size_t(i)]->setChecked(c.perPage == i);
        perPage_[size_t(i)]->setEnabled(c.isEnabled(C::PerPage));
    }
    slider_->setValue(c.slider);
    slider_->setEnabled(c.isEnabled(C::Slider));
    onScreen_->setChecked(c.onScreen);
    onScreen_->setEnabled(c.isEnabled(C::OnScreen));
    currentState_->setChecked(c.currentState);
    currentState_->setEnabled(c.isEnabled(C::CurrentState));
    pencils_->setChecked(c.pencils);
    pencils_->setEnabled(c.isEnabled(C::Pencils));
    solutions_->setChecked(c.solutions);
    solutions_->setEnabled(c.isEnabled(C::Solutions));
    fromLabel_->setEnabled(c.isEnabled(C::FromLabel));
    // The text is written only when it differs, so a value the user is typing is left in place
    // when the model accepts it unchanged.
    if (from_->text().toStdString() != c.fromText) from_->setText(QString::fromStdString(c.fromText));
    from_->setEnabled(c.isEnabled(C::FromText));
    to_->setText(QString::fromStdString(c.toCaption));
    to_->setEnabled(c.isEnabled(C::ToLabel));
    print_->setEnabled(c.isEnabled(C::Print));
    const QString picture = QString::fromStdString(c.preview);
    // The picture is reloaded only when its name changes, so repeated refreshes do not read and
    // scale the file again.
    if (picture != shownPreview_) {
        shownPreview_ = picture;
        // A picture that is missing or cannot be read leaves the preview empty.
        const QString base = printHandOver().picturePath.empty() ? AppPath() : QString::fromStdString(printHandOver().picturePath);
        QPixmap pm(base + picture + QStringLiteral(".png"));
        // Scaled to the label's size while keeping its aspect ratio. A null pixmap is set as it
        // is, which leaves the label empty.
        if (!pm.isNull()) pm = pm.scaled(preview_->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        preview_->setPixmap(pm);
        preview_->setToolTip(picture);
    }
    refreshing_ = false;
}

// Loads the hand-over's choices into the model, then prepares the printer and measures its page in
// twips. metrics_ is cleared first, so a failure leaves it empty and print() will not run. On
// failure the message is shown, the window is hidden, and false stops openModal() before exec().
bool PrintWindow::activate() {
    model_.activate(printHandOver());
    refresh();
    metrics_.reset();
    if (printerServices().prepare(*printer_))
        metrics_ = PageMetrics::of(std::round(pageWidthTwips(*printer_)), std::round(pageHeightTwips(*printer_)));
    if (!metrics_) {
        ui_.message(QStringLiteral("An error occured while attempting to communicate with the standard printer, please "
                                   "check the availability and status of your printer."),
                    QStringLiteral("Printer error"), MsgButtons::Ok, MsgIcon::None);
        hide();
        return false;
    }
    return true;
}

// Replaces the printer with a new one, dropping the choices the old one kept from earlier dialogs.
// The result of prepare is not checked here.
void PrintWindow::newPrinter() {
    printer_ = printerServices().makePrinter();
    printerServices().prepare(*printer_);
}

void PrintWindow::openModal() {
    // Reset here so that closedByTitleBar() reports only on this opening of the window.
    closedByTitleBar_ = false;
    if (!activate()) return;
    exec();
}

// Close writes the model's choices back into the hand-over before hiding, so the next activation
// restores them.
void PrintWindow::Command1_Click() {
    model_.keepChoices(printHandOver());
    hide();
    QDialog::accept();
}

// Reached both from Escape and from QDialog::closeEvent. Outside closeEvent it acts as Close and
// keeps the choices. Inside closeEvent closing_ is set, so the plain reject runs and nothing is
// kept.
void PrintWindow::reject() {
    if (closing_) {
        QDialog::reject();
        return;
    }
    Command1_Click();
}

void PrintWindow::closeEvent(QCloseEvent* e) {
    closedByTitleBar_ = true;  // the choices are not kept; the opener discards the window
    // closing_ tells reject(), which QDialog::closeEvent calls, to skip Close and the keeping of
    // choices that Close does.
    closing_ = true;
    QDialog::closeEvent(e);
    closing_ = false;
}

void PrintWindow::Command2_Click() { print(); }

// Stores the choices in the hand-over, builds the whole plan, and only then opens the printer
// dialog. It returns false when reading fails (with a message), when metrics_ is empty, when the
// dialog is cancelled, or when drawing fails. Sudokus whose stored solutions do not solve them
// still count as printed: a notice lists them and the result is true.
bool PrintWindow::print() {
    PrintHandOver& h = printHandOver();
    model_.keepChoices(h);
    const PrintChoices choices = model_.working();
    // Every sudoku of the run is read before the printer is asked for anything.
    const std::optional<PrintPlan> plan = planPrint(h, choices);
    if (!plan) {
        ui_.message(kReadError, QStringLiteral("Print canceled"), MsgButtons::Ok, MsgIcon::None);
        return false;
    }
    // Checked after the plan, so a read error is reported even without printer metrics. activate()
    // has already shown the printer message whenever metrics_ is empty, so no message is shown
    // here.
    if (!metrics_) return false;
    if (!printerServices().choose(*printer_, this)) return false;
    // The dialog may have changed the sheet; the layout is built for the one activation set up.
    printerServices().prepare(*printer_);
    PrintRun run(*printer_);
    if (!printPlan(run, *metrics_, *plan, choices)) {
        ui_.message(QStringLiteral("The sudokus could not be printed: ") + run.failure(),
                    QStringLiteral("Print canceled"), MsgButtons::Ok, MsgIcon::Warning);
        // A printer that failed may keep failing without saying so: the next run starts
        // with a new one.
        if (!run.toFile()) newPrinter();
        return false;
    }
    const std::vector<int> damaged = numbersWithoutSolution(*plan);
    // The notice appears only when solutions were asked for. The numbers are joined as "# 3, # 7"
    // into either the singular or the plural sentence.
    if (choices.Solutions && !damaged.empty()) {
        QStringList numbers;
        for (int n : damaged) numbers << QStringLiteral("# %1").arg(n);
        const QString text =
            damaged.size() == 1
                ? QStringLiteral("The solution stored with sudoku %1 does not solve it, so the sudoku was printed "
                                 "without its solution.")
                : QStringLiteral("The solutions stored with sudokus %1 do not solve them, so these sudokus were "
                                 "printed without their solutions.");
        ui_.message(text.arg(numbers.join(QStringLiteral(", "))), QStringLiteral("Solutions left out"), MsgButtons::Ok,
                    MsgIcon::Information);
    }
    return true;
}

// Begins the run on the painter, scales it so that one unit is 1/1440 inch, and lets drawPrintRun
// lay out the pages, with page breaks going through run.newPage(). finish() is called even when
// begin failed, with drawn false, and its result is what this returns.
bool PrintWindow::printPlan(PrintRun& run, const PageMetrics& m, const PrintPlan& plan, const PrintChoices& choices) {
    QPainter painter;
    bool drawn = run.begin(painter);
    if (drawn) {
        painter.setRenderHint(QPainter::Antialiasing);
        const double dpi = run.resolution();
        // At 600 dpi the factor is 600/1440, so 1440 twips (one inch) cover 600 dots.
        painter.scale(dpi / 1440.0, dpi / 1440.0);
        PainterCanvas canvas(painter, dpi);
        canvas.newPageHandler = [&run] { return run.newPage(); };
        drawn = drawPrintRun(canvas, m, plan, choices, sheetOrder(run.printer(), int(plan.pages.size())));
    }
    return run.finish(painter, drawn);
}

}  // namespace kvr
