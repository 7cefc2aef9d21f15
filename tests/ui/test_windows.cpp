// The technique manager, the solve log window (its printing on a test printer too), the
// revision history window and the look of the small hint window, driven through their own
// widgets.
#include <QAction>
#include <QCheckBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QTemporaryDir>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStyle>
#include <QStyleFactory>
#include <QtTest>
#include <cmath>
#include <memory>
#include <vector>

#include "core/solve_log.h"
#include "core/technique_settings.h"
#include "windows/log_window.h"
#include "platform/printing.h"
#include "platform/scripted_ui.h"
#include "test_printer.h"
#include "windows/revision_window.h"
#include "windows/small_hint_window.h"
#include "windows/technique_manager.h"

using namespace kvr;

namespace {

QCheckBox* box(QWidget& w, int k) { return w.findChild<QCheckBox*>(QString("CheckInclude(%1)").arg(k)); }
QRadioButton* selector(QWidget& w, int i) { return w.findChild<QRadioButton*>(QString("OptionOrder(%1)").arg(i)); }
QPushButton* button(QWidget& w, const char* name) { return w.findChild<QPushButton*>(name); }
int topTwips(QWidget* w) { return w->y() * 15; }

// The default printer as the log window gets it: a test printer that ends its run idle or in
// its error state; or what a desktop without printers gives, a printer without a name that
// would print a PDF file but has none to print into.
enum class DefaultPrinter { Good, ErrorState, None };

// The test printer's sheet: A4 with margins of four different widths, at a resolution far
// from the screen's, so that a log laid out on the whole sheet, or measured at the screen's
// resolution, shows on paper.
QPageLayout printerSheet() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 12, 15, 25),
                       QPageLayout::Millimeter);
}
constexpr int printerDpi = 600;

struct DefaultPrinters : PrinterServices {
    DefaultPrinter kind = DefaultPrinter::Good;
    std::vector<std::shared_ptr<kvrtest::PrinterLog>> made;
    std::unique_ptr<QPrinter> makePrinter() override {
        if (kind == DefaultPrinter::None) {
            auto printer = std::make_unique<QPrinter>();
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setPrinterName({});
            printer->setOutputFileName({});
            return printer;
        }
        made.push_back(std::make_shared<kvrtest::PrinterLog>());
        return std::make_unique<kvrtest::TestPrinter>(
            made.back(), kind == DefaultPrinter::Good ? QPrinter::Idle : QPrinter::Error, printerSheet(), printerDpi);
    }
};

QString withoutSpace(QString s) { return s.remove(QRegularExpression(QStringLiteral("\\s"))); }

}  // namespace

class WindowsTest : public QObject {
    Q_OBJECT
private slots:
    void managerShowsSettingsAfterStart();
    void managerForcedBoxesSnapBack_data();
    void managerForcedBoxesSnapBack();
    void managerSwitchOffDisablesHalt();
    void managerMovesSelectedRow();
    void managerEndsOfMovableRangeDoNothing();
    void managerHaltBoxSelectsItsRow();
    void managerCaptionsFitTheirBoxes();
    void managerPaintsItsColoursInEveryStyle();
    void logWindowFollowsLog();
    void logWindowTitleBarCloseDiscardsText();
    void logWindowPrintsTheWholeLog();
    void logWindowPrintsOnTheDefaultPrinter_data();
    void logWindowPrintsOnTheDefaultPrinter();
    void revisionHistoryText();
    void smallHintCandidatesStandApart();
};

void WindowsTest::managerShowsSettingsAfterStart() {
    TechniqueSettings s;
    s.OnOff[12] = 0;
    s.Halt[20] = 1;
    for (int i = 0; i < 3; ++i) s.Halt[i] = 1;
    s.Order[10] = 38;
    s.Order[38] = 10;
    TechniqueManagerWindow w(s);
    w.applySettings();

    QCOMPARE(w.windowTitle(), QString("Solving Techniques Manager"));
    QVERIFY(!box(w, 12)->isChecked());
    QVERIFY(!box(w, 52)->isEnabled());
    QVERIFY(box(w, 60)->isChecked());
    QVERIFY(box(w, 60)->isEnabled());
    QVERIFY(box(w, 40)->isChecked() && box(w, 42)->isChecked() && !box(w, 43)->isChecked());
    // Rows 10 and 38 exchange places.
    QCOMPARE(topTwips(box(w, 10)), 9600);
    QCOMPARE(topTwips(box(w, 50)), 9600);
    QCOMPARE(topTwips(selector(w, 10)), 9600);
    QCOMPARE(topTwips(box(w, 38)), 2880);
    QCOMPARE(topTwips(box(w, 0)), 480);
    QCOMPARE(topTwips(box(w, 39)), 9840);
    // The X-Wing row is selected.
    QVERIFY(selector(w, 8)->isChecked());
    QCOMPARE(w.model().selectedPos(), 8);
    QCOMPARE(box(w, 8)->text(), QString("X-Wing"));
    QCOMPARE(box(w, 48)->text(), QString("X-Wing"));
    QCOMPARE(box(w, 8)->toolTip(), QString("Crazy level"));
    QCOMPARE(box(w, 48)->toolTip(), QString());
}

void WindowsTest::managerForcedBoxesSnapBack_data() {
    QTest::addColumn<int>("k");
    QTest::addColumn<bool>("forced");
    QTest::newRow("Bad Solved Cell on/off") << 0 << true;
    QTest::newRow("Naked Single on/off") << 4 << true;
    QTest::newRow("Naked/Hidden Subset on/off") << 7 << true;
    QTest::newRow("Bad Solved Cell halt") << 40 << true;
    QTest::newRow("Solved Cell Exclusion halt") << 42 << true;
    QTest::newRow("Hidden Single halt") << 43 << false;
    QTest::newRow("Naked/Hidden Subset halt") << 47 << false;
}

void WindowsTest::managerForcedBoxesSnapBack() {
    QFETCH(int, k);
    QFETCH(bool, forced);
    TechniqueSettings s;
    for (int i = 0; i < 3; ++i) s.Halt[i] = 1;
    s.Halt[k >= 40 ? k - 40 : 0] = 1;
    TechniqueManagerWindow w(s);
    w.applySettings();
    w.show();
    QVERIFY(box(w, k)->isChecked());
    box(w, k)->click();
    const int value = k < 40 ? s.OnOff[size_t(k)] : s.Halt[size_t(k - 40)];
    QCOMPARE(box(w, k)->isChecked(), forced);
    QCOMPARE(value, forced ? 1 : 0);
    if (!forced) {
        box(w, k)->click();
        QVERIFY(box(w, k)->isChecked());
        QCOMPARE(s.Halt[size_t(k - 40)], 1);
    }
    QCOMPARE(w.model().selectedPos(), 8);  // rows 0..7 cannot be selected
}

void WindowsTest::managerSwitchOffDisablesHalt() {
    TechniqueSettings s;
    s.Halt[8] = 1;
    s.Order[8] = 20;  // X-Wing and Finned X-Wing swapped
    s.Order[20] = 8;
    TechniqueManagerWindow w(s);
    w.applySettings();
    w.show();
    selector(w, 9)->click();
    QCOMPARE(w.model().selectedPos(), 9);

    box(w, 8)->click();  // X-Wing off
    QCOMPARE(s.OnOff[8], 0);
    QVERIFY(!box(w, 48)->isEnabled());
    QVERIFY(box(w, 48)->isChecked());  // its halt state is kept
    QCOMPARE(s.Halt[8], 1);
    QVERIFY(selector(w, 8)->isChecked());
    QCOMPARE(w.model().selectedPos(), 20);
    box(w, 8)->click();
    QCOMPARE(s.OnOff[8], 1);
    QVERIFY(box(w, 48)->isEnabled());

    box(w, 39)->click();  // Bifurcation off: no row change
    QCOMPARE(s.OnOff[39], 0);
    QVERIFY(!box(w, 79)->isEnabled());
    QCOMPARE(w.model().selectedPos(), 20);
}

void WindowsTest::managerMovesSelectedRow() {
    TechniqueSettings s;
    TechniqueManagerWindow w(s);
    w.applySettings();
    w.show();
    button(w, "KnopDown")->click();
    QCOMPARE(s.Order[8], 9);
    QCOMPARE(s.Order[9], 8);
    QCOMPARE(w.model().selectedPos(), 9);
    QCOMPARE(topTwips(box(w, 9)), 2400);
    QCOMPARE(topTwips(box(w, 49)), 2400);
    QCOMPARE(topTwips(box(w, 8)), 2640);
    QCOMPARE(topTwips(selector(w, 8)), 2640);
    QVERIFY(selector(w, 8)->isChecked());
    button(w, "KnopUp")->click();
    QVERIFY(s == TechniqueSettings());
    QVERIFY(s.orderValid());
}

void WindowsTest::managerEndsOfMovableRangeDoNothing() {
    TechniqueSettings s;
    TechniqueManagerWindow w(s);
    w.applySettings();
    w.show();
    button(w, "KnopUp")->click();  // position 8
    QVERIFY(s == TechniqueSettings());
    selector(w, 38)->click();
    button(w, "KnopDown")->click();  // position 38
    QVERIFY(s == TechniqueSettings());
    QCOMPARE(w.model().selectedPos(), 38);
    for (int n = 0; n < 40; ++n) button(w, "KnopUp")->click();  // walks Long AIC's to the top and stops
    QCOMPARE(s.Order[38], 8);
    QVERIFY(s.orderValid());
}

void WindowsTest::managerHaltBoxSelectsItsRow() {
    TechniqueSettings s;
    TechniqueManagerWindow w(s);
    w.applySettings();
    w.show();
    box(w, 50)->click();  // halt on Multi-value X-Wing
    QCOMPARE(s.Halt[10], 1);
    QVERIFY(selector(w, 10)->isChecked());
    button(w, "KnopUp")->click();
    QCOMPARE(s.Order[10], 9);
    QCOMPARE(s.Order[9], 10);
}

// The boxes keep the sizes of the layout; no caption may be cut off in them.
void WindowsTest::managerCaptionsFitTheirBoxes() {
    TechniqueSettings s;
    TechniqueManagerWindow w(s);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    for (int k = 0; k < 80; ++k) {
        QCheckBox* b = box(w, k);
        QVERIFY2(b->sizeHint().width() <= b->width(), qPrintable(b->text()));
    }
    for (QLabel* heading : w.findChildren<QLabel*>())
        QVERIFY2(heading->sizeHint().width() <= heading->width(), qPrintable(heading->text()));
}

void WindowsTest::logWindowFollowsLog() {
    SolveLog log;
    log.AddText("Start Solving\r\n");
    LogWindow w(log);
    QCOMPARE(w.windowTitle(), QString("KVR Sudoku - Solve Log"));
    w.show();
    QCOMPARE(w.shownText(), QString("Start Solving\r\n"));

    w.findChild<QAction*>("mnuClose")->trigger();
    QVERIFY(!w.isVisible());
    log.AddText("Hidden Single: 4 in A1");
    log.AddText("\r\n");
    w.show();
    QCOMPARE(w.shownText(), QString("Start Solving\r\nHidden Single: 4 in A1\r\n"));

    log.StartSolving();  // a new autosolve replaces the text
    QTRY_COMPARE(w.shownText(), QString("Start Solving\r\n"));
    QCOMPARE(w.findChild<QAction*>("mnuPrint")->text(), QString("&Print Log"));
    QVERIFY(w.findChild<QPlainTextEdit*>("Text1")->isReadOnly());
}

void WindowsTest::logWindowTitleBarCloseDiscardsText() {
    SolveLog log;
    LogWindow w(log);
    log.AddText("before\r\n");
    w.show();
    w.close();
    log.AddText("after\r\n");
    w.show();
    QCOMPARE(w.shownText(), QString("after\r\n"));
    QCOMPARE(QString::fromStdString(log.text()), QString("after\r\n"));
}

void WindowsTest::logWindowPrintsTheWholeLog() {
    SolveLog log;
    LogWindow w(log);
    std::string text = "Start Solving\r\n";
    for (int i = 0; i < 400; ++i) text += "Hidden Single: 4 in A1 removed 4 from A2 A3 B1 B2 C1 C3 D1 E1 F1 G1 H1 J1\r\n";
    log.Reset(text);

    // The menu hands over the whole text as it stands.
    std::string handed;
    w.printHandler = [&](const std::string& t) { handed = t; };
    w.findChild<QAction*>("mnuPrint")->trigger();
    QCOMPARE(handed, text);
    QCOMPARE(log.text(), text);  // printing changes nothing

    // The printing itself: a log longer than a page takes several.
    auto pagesPrinted = [](const std::string& t) {
        QTemporaryDir dir;
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath("log.pdf"));
        PrintRun run(printer);
        if (!LogWindow::printText(run, t)) return -1;
        QFile f(dir.filePath("log.pdf"));
        if (!f.open(QIODevice::ReadOnly)) return -2;
        const QByteArray pdf = f.readAll();
        return int(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page ") +
                   pdf.count("/Type /Page/") + pdf.count("/Type /Page>"));
    };
    QCOMPARE(pagesPrinted("Start Solving\r\n"), 1);
    QVERIFY(pagesPrinted(text) > 3);

    // A printer that cannot print is reported as such.
    QPrinter broken;
    broken.setOutputFormat(QPrinter::PdfFormat);
    broken.setOutputFileName("/nonexistent-folder/log.pdf");
    PrintRun brokenRun(broken);
    QVERIFY(!LogWindow::printText(brokenRun, text));
}

// The menu's own path, on the default printer: a log of several pages reaches the printer
// whole, in order, once, laid out in the printable part of the sheet and measured at the
// printer's resolution (the test printer has margins and a resolution unlike the screen's).
// A printer that takes the run but ends in its error state (out of paper, taken off line) is
// reported once, by name as the other windows name it; a desktop without a printer gets a
// message that says so.
void WindowsTest::logWindowPrintsOnTheDefaultPrinter_data() {
    QTest::addColumn<DefaultPrinter>("printer");
    QTest::addColumn<QString>("message");  // empty: none
    QTest::newRow("good printer") << DefaultPrinter::Good << QString();
    QTest::newRow("printer in its error state")
        << DefaultPrinter::ErrorState
        << QString("The log could not be printed: the printer Test Printer reported an error.");
    QTest::newRow("no printer") << DefaultPrinter::None
                                << QString("The log could not be printed: no printer is ready.");
}

void WindowsTest::logWindowPrintsOnTheDefaultPrinter() {
    QFETCH(DefaultPrinter, printer);
    QFETCH(QString, message);
    ScriptedUi ui;
    DefaultPrinters printers;
    printers.kind = printer;
    setUi(&ui);
    setPrinterServices(&printers);
    const auto restore = qScopeGuard([] {
        setUi(nullptr);
        setPrinterServices(nullptr);
    });
    SolveLog log;
    LogWindow w(log);
    // One step takes a candidate from so many cells that its line wraps on paper, twice or more.
    std::string cells;
    for (const char row : std::string("ABCDEFGHJ"))
        for (char col = '1'; col <= '9'; ++col) cells += std::string(" ") + row + col;
    std::string text = "Start Solving\r\n";
    for (int i = 1; i <= 300; ++i)
        text += "Step " + std::to_string(i) +
                (i == 150 ? ": Locked Candidates: 7 removed from" + cells
                          : ": Hidden Single: 4 in A1 removed 4 from A2 A3 B1 B2 C1 C3 D1 E1 F1") +
                "\r\n";
    log.Reset(text);

    w.findChild<QAction*>("mnuPrint")->trigger();

    const std::vector<ScriptedUi::Call> shown = ui.messages();
    if (message.isEmpty()) {
        QCOMPARE(shown.size(), size_t(0));
    } else {
        QCOMPARE(shown.size(), size_t(1));
        QCOMPARE(shown[0].text, message);
        QCOMPARE(shown[0].title, QString("Print Log"));
        QCOMPARE(shown[0].buttons, MsgButtons::Ok);
        QCOMPARE(shown[0].icon, MsgIcon::Warning);
    }
    if (printer == DefaultPrinter::None) {
        QCOMPARE(printers.made.size(), size_t(0));
        return;
    }
    QCOMPARE(printers.made.size(), size_t(1));
    const kvrtest::PrinterLog& got = *printers.made[0];
    QVERIFY(got.ended);
    QVERIFY2(got.pages > 3, qPrintable(QString("%1 page(s)").arg(got.pages)));
    // The lines as printed, a line being the texts drawn on one baseline of a page, measured in
    // the printer's own font at the printer's resolution. Each lies inside the printable part of
    // the sheet. They follow one another a line's height apart (with or without the font's
    // leading, to a whole dot), as many to a page as the printable height takes, less at most a
    // narrow band kept free at its top and bottom: line k is on page k / perPage + 1. Every page
    // has some, and together they are the log once, in order.
    kvrtest::TestPrinter probe(std::make_shared<kvrtest::PrinterLog>(), QPrinter::Idle, printerSheet(), printerDpi);
    const QFontMetricsF font(QFont(), &probe);  // the font a painter on the printer starts with
    struct Line {
        int page;
        qreal baseline, left, right;
    };
    std::vector<Line> lines;
    QString printed;
    for (const kvrtest::PrintedText& t : got.texts) {
        const qreal right = t.at.x() + font.horizontalAdvance(QString(t.text).remove(QRegularExpression("\\s+$")));
        if (lines.empty() || lines.back().page != t.page || qAbs(lines.back().baseline - t.at.y()) > 0.5) {
            lines.push_back({t.page, t.at.y(), t.at.x(), right});
        } else {
            lines.back().left = qMin(lines.back().left, t.at.x());
            lines.back().right = qMax(lines.back().right, right);
        }
        printed += t.text;
    }
    const QRectF area(got.printable);
    QVERIFY(lines.size() > 1);
    const qreal step = lines[1].baseline - lines[0].baseline;
    QVERIFY2(step >= font.height() - 1 && step <= font.lineSpacing() + 1,
             qPrintable(QString("lines %1 dots apart, in a font %2 dots high").arg(step).arg(font.lineSpacing())));
    size_t perPage = 0;
    while (perPage < lines.size() && lines[perPage].page == 1) ++perPage;
    const qreal band = 1.5 / 25.4 * printerDpi;  // a millimetre and a half
    QVERIFY2(qreal(perPage) >= std::floor((area.height() - 2 * band) / step),
             qPrintable(QString("%1 lines on a page %2 dots high").arg(perPage).arg(area.height())));
    std::vector<bool> pageHasText(size_t(got.pages) + 1, false);
    for (size_t k = 0; k < lines.size(); ++k) {
        const Line& l = lines[k];
        const QString where = QString("line %1 on page %2, %3 dots down, %4 to %5 across")
                                  .arg(k + 1).arg(l.page).arg(l.baseline).arg(l.left).arg(l.right);
        const QRectF box(QPointF(l.left, l.baseline - font.ascent()), QPointF(l.right, l.baseline + font.descent()));
        QVERIFY2(area.adjusted(-0.5, -0.5, 0.5, 0.5).contains(box),
                 qPrintable(where + QString(": off the printable %1 x %2 dots").arg(area.width()).arg(area.height())));
        QVERIFY2(l.page == int(k / perPage) + 1, qPrintable(where + QString(", %1 lines a page").arg(perPage)));
        if (k > 0 && lines[k - 1].page == l.page)
            QVERIFY2(qAbs(l.baseline - lines[k - 1].baseline - step) <= 0.5,
                     qPrintable(where + QString(", the line before %1 dots up").arg(lines[k - 1].baseline)));
        pageHasText[size_t(l.page)] = true;
    }
    for (int page = 1; page <= got.pages; ++page)
        QVERIFY2(pageHasText[size_t(page)], qPrintable(QString("nothing on page %1").arg(page)));
    QCOMPARE(withoutSpace(printed), withoutSpace(QString::fromStdString(text)));
}

void WindowsTest::revisionHistoryText() {
    RevisionWindow w;
    QCOMPARE(w.windowTitle(), QString("KVR Sudoku - Revision History"));
    const QString t = w.text();
    QVERIFY(t.startsWith("VERSION 1.0\r\n- released on Fri May 04, 2007\r\n\r\nVERSION 1.1\r\n"));
    QVERIFY(t.contains("- added this revision history\r\n\r\nVERSION 1.3\r\n"));
    QVERIFY(t.endsWith("VERSION 2.6\r\n- released on Mon Februari 3, 2020\r\n"
                       "- application folder no longer used to write program data\r\n"
                       "- windows register used to keep option settings instead of ini-files\r\n\r\n"));
    QCOMPARE(t.count("VERSION "), 12);
    QCOMPARE(t.count("\r\n\r\n"), 12);
    QString shown = w.findChild<QPlainTextEdit*>("Text1")->toPlainText();
    QCOMPARE(shown, QString(t).replace("\r\n", "\n"));

    w.show();
    auto* close = w.findChild<QPushButton*>("Command1");
    QCOMPARE(close->text(), QString("Close"));
    QVERIFY(close->isDefault());
    close->click();
    QVERIFY(!w.isVisible());
}

// A fresh small hint window shows all nine candidates in every cell, so its first
// column of candidates (1, 4, 7 of each cell, 27 of them from A to J) is one long
// stack at a pitch of 120 twips. Every digit must stand clear of the one below it:
// at least two pixel rows of background between them, and each digit drawn whole
// inside its own pitch.
void WindowsTest::smallHintCandidatesStandApart() {
    ScriptedUi ui;
    SmallHintWindow w(ui, [] { return static_cast<const BoardModel*>(nullptr); });
    const QImage image = w.picture().convertToFormat(QImage::Format_RGB32);
    const QColor background = QColor::fromRgb(0xC0, 0xFF, 0xFF);
    auto ink = [&](int x, int y) {
        const QColor c = image.pixelColor(x, y);
        return std::abs(c.red() - background.red()) + std::abs(c.green() - background.green()) +
                   std::abs(c.blue() - background.blue()) > 90;
    };
    // Rows of ink across the candidate column of the first board column (x from 600 to
    // 735 twips), from the top of row A down to the frame line below row J.
    std::vector<bool> rows;
    for (int y = 600 / 15; y < 4200 / 15 - 2; ++y) {
        bool any = false;
        for (int x = 600 / 15; x < 735 / 15; ++x) any = any || ink(x, y);
        rows.push_back(any);
    }
    std::vector<std::pair<int, int>> runs;  // [first, last] pixel rows of each digit
    for (int y = 0; y < int(rows.size()); ++y) {
        if (!rows[size_t(y)]) continue;
        if (!runs.empty() && runs.back().second == y - 1)
            runs.back().second = y;
        else
            runs.push_back({y, y});
    }
    QCOMPARE(runs.size(), size_t(27));
    for (size_t i = 1; i < runs.size(); ++i) {
        const int gap = runs[i].first - runs[i - 1].second - 1;
        QVERIFY2(gap >= 2, qPrintable(QString("candidates %1 and %2 of the stack are %3 pixel(s) apart")
                                          .arg(i)
                                          .arg(i + 1)
                                          .arg(gap)));
    }
}

// The coloured backgrounds of the boxes and the light green of the row selectors are
// painted as such, whatever the desktop's style or its style sheet does with a palette.
void WindowsTest::managerPaintsItsColoursInEveryStyle() {
    struct Expected {
        int k;          // box 0..79, or 100 + i for the selector of row i
        QRgb colour;    // as drawn (0xRRGGBB)
    };
    const Expected expected[] = {
        {0, 0xFF8000},  {7, 0xFF8000},  {40, 0xFF8000}, {42, 0xFF8000}, {43, 0x00C0C0}, {47, 0x00C0C0},
        {8, 0x00C000},  {38, 0x00C000}, {48, 0x00C000}, {78, 0x00C000}, {39, 0xFF0000}, {79, 0xFF0000},
        {108, 0xC0FFC0}, {138, 0xC0FFC0},
    };
    QStringList looks = QStyleFactory::keys();
    looks << "sheet";  // a desktop theme given as an application style sheet
    const QString appStyle = QApplication::style()->name();
    for (const QString& look : looks) {
        if (look == "sheet")
            qApp->setStyleSheet("QCheckBox, QRadioButton { background: transparent; }");
        else
            QApplication::setStyle(look);
        TechniqueSettings s;
        TechniqueManagerWindow w(s);
        w.applySettings();
        w.show();
        for (const Expected& e : expected) {
            QWidget* widget = e.k >= 100 ? static_cast<QWidget*>(selector(w, e.k - 100)) : box(w, e.k);
            const QImage shot = widget->grab().toImage();
            // The right end of a box is past its caption; a selector's corner is outside its circle.
            const QPoint at = e.k >= 100 ? QPoint(0, 0) : QPoint(shot.width() - 2, shot.height() / 2);
            QVERIFY2((shot.pixel(at) & 0xFFFFFF) == e.colour,
                     qPrintable(QString("%1, %2: %3 instead of %4")
                                    .arg(look, widget->objectName())
                                    .arg(shot.pixel(at) & 0xFFFFFF, 6, 16, QChar('0'))
                                    .arg(e.colour, 6, 16, QChar('0'))));
        }
        qApp->setStyleSheet({});
    }
    QApplication::setStyle(appStyle);
}

QTEST_MAIN(WindowsTest)
#include "test_windows.moc"
