// The print window opened from the real main window: restoring the choices, counting the
// data folder's collections, printing to a PDF file and reading the pages back, and the
// failures (a record that cannot be read, a PDF file that cannot be written or fills the
// disk, a printer that cannot be set up or ends in its error state). Also the small hint
// window's Print.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QPrintDialog>
#include <QTimer>
#include <QtTest>
#include <array>
#include <functional>
#include <memory>

#include "pdf_text.h"
#include "platform/paths.h"
#include "platform/printing.h"
#include "test_main_window_fixture.h"
#include "test_printer.h"
#include "windows/print_window.h"
#include "windows/small_hint_window.h"

using namespace kvr;
using namespace kvrtest;

namespace {

// A printer that writes a PDF file where the test says, or refuses; or, `onPrinter`, a test
// printer that ends in its error state, a new one each time a window asks. Its dialog
// answers with the copies, collation, page order and sheet the test sets.
struct PdfPrinter : PrinterServices {
    bool onPrinter = false;
    std::vector<std::shared_ptr<PrinterLog>> printers;  // of every printer made, the latest last
    QString file;
    bool accept = true;
    bool refuseSetup = false;
    int chosen = 0;
    int copies = 1;
    bool collate = true;
    bool reverse = false;
    bool landscapeLetter = false;
    std::unique_ptr<QPrinter> makePrinter() override {
        if (!onPrinter) return PrinterServices::makePrinter();
        printers.push_back(std::make_shared<PrinterLog>());
        return std::make_unique<TestPrinter>(printers.back());
    }
    bool prepare(QPrinter& p) override { return !refuseSetup && PrinterServices::prepare(p); }
    bool choose(QPrinter& p, QWidget*) override {
        ++chosen;
        if (!accept) return false;
        if (!onPrinter) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(file);
        }
        p.setCopyCount(copies);
        p.setCollateCopies(collate);
        p.setPageOrder(reverse ? QPrinter::LastPageFirst : QPrinter::FirstPageFirst);
        if (landscapeLetter) {
            p.setPageSize(QPageSize(QPageSize::Letter));
            p.setPageOrientation(QPageLayout::Landscape);
        }
        return true;
    }
};

// The last text of every page: its page number.
QStringList pageNumbers(const PdfText& pdf) {
    QStringList out;
    for (const PdfPage& page : pdf.pages) out << (page.texts.isEmpty() ? QString() : page.texts.last());
    return out;
}

PrintWindow* printWindow(MainWindow& w) {
    return w.findChild<PrintWindow*>(QStringLiteral("FormPrint"), Qt::FindDirectChildrenOnly);
}

// Opens the print window from the menu and runs `inside` while it is shown modally.
bool withPrintWindow(MainWindow& w, const std::function<void(PrintWindow&)>& inside) {
    bool ran = false;
    QTimer::singleShot(0, [&] {
        auto* win = qobject_cast<PrintWindow*>(QApplication::activeModalWidget());
        if (!win) return;
        ran = true;
        inside(*win);
        if (win->isVisible()) win->findChild<QPushButton*>("Command1")->click();
    });
    w.action("mnuSudokuPrint")->trigger();
    return ran;
}

template <class T> T* control(QWidget& w, const char* name) {
    T* c = w.findChild<T*>(QString::fromLatin1(name));
    if (!c) qWarning("no control %s", name);
    return c;
}
QString caption(QWidget& w, const char* name) { return control<QLabel>(w, name)->text(); }
bool enabled(QWidget& w, const char* name) { return control<QWidget>(w, name)->isEnabled(); }
void tick(QWidget& w, const char* name, bool on) { control<QCheckBox>(w, name)->setChecked(on); }
void perPage(QWidget& w, int i) { control<QRadioButton>(w, qPrintable(QString("OptionAantal(%1)").arg(i)))->click(); }
void chooseLevel(QWidget& w, int index) { control<QComboBox>(w, "SudokuTypeKeuze")->setCurrentIndex(index); }
void setFrom(QWidget& w, const QString& text) {
    auto* e = control<QLineEdit>(w, "TextFrom");
    e->selectAll();
    QTest::keyClicks(e, text);
}

// Print from either window: the print, and the message a failure shows, "%1" standing for
// what went wrong.
struct WindowPrint {
    const char* window;
    std::function<void()> print;
    QString failure;
};
std::array<WindowPrint, 2> windowPrints(PrintWindow& win, SmallHintWindow& hint) {
    return {{
        {"print window", [&win] { control<QPushButton>(win, "Command2")->click(); },
         "The sudokus could not be printed: %1 | Print canceled"},
        {"small hint window", [&hint] { hint.action("mnuWindowPrint")->trigger(); },
         "The picture could not be printed: %1 | Print"},
    }};
}

QStringList digits(const std::array<uint8_t, 81>& cells, bool all) {
    QStringList out;
    for (uint8_t v : cells)
        if (all || v) out << QString::number(v);
    return out;
}

PuzzleRecord record(const QString& file, int n) {
    PuzzleRecord r;
    PuzzleFile(file.toStdString()).read(n, r);
    return r;
}

}  // namespace

class PrintWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        isolateUserFolders(root_.path());
        setPrinterServices(&printer_);
    }
    void cleanupTestCase() { setPrinterServices(nullptr); }
    void init() {
        printer_ = PdfPrinter{};
        printer_.file = root_.path() + "/out.pdf";
        QFile::remove(printer_.file);
    }
    void openingRestoresChoicesAndCountsTheDataFolder();
    void choicesComeBackAfterCloseButNotAfterTheTitleBar();
    void printsTwoSudokusOnOnePageWithTheBoardsSudoku();
    void printsPagesOfFourWithMarksFromTheFile();
    void printsTheBoardInItsCurrentState();
    void unreadableRecordPrintsNothing();
    void pdfThatCannotBeWrittenIsReported();
    void printerThatCannotBeSetUpHidesTheWindow();
    void cancelledPrinterChoicePrintsNothing();
    void refusedWhileBusy();
    void smallHintWindowPrintsItsPicture();
    void printHandsTheChoicesBack();
    void copiesAndPageOrderOfTheDialogAreHonoured();
    void sheetStaysUprightA4AndTheWindowSaysSo();
    void dialogOffersNoChoiceOfPages();
    void smallHintWindowPrintsEveryCopy();
    void damagedSolutionIsLeftOutAndABadTimeIsNoTime();
    void fullDiskLeavesTheFileAsItWasAndTheNextPrintWhole();
    void printerInItsErrorStateIsReportedByName();
    void boardsSudokuStaysWithItsLevelAfterAPrint();

private:
    QTemporaryDir root_;
    PdfPrinter printer_;
};

void PrintWindowTest::openingRestoresChoicesAndCountsTheDataFolder() {
    Run run;
    QVERIFY(run.start());
    run.ui.clear();
    QVERIFY(printWindow(run.w()));  // made at start-up, hidden
    QVERIFY(!printWindow(run.w())->isVisible());
    // The data folder's Hard collection holds more sudokus than the shipped one.
    const QString hard = run.dataPath + collectionFileName(3);
    writeAll(hard, collectionBytes(12, 300));
    QVERIFY(withPrintWindow(run.w(), [](PrintWindow& win) {
        QCOMPARE(win.windowTitle(), QString("KVR Sudoku - Print"));
        QCOMPARE(control<QComboBox>(win, "SudokuTypeKeuze")->currentIndex(), 1);  // the main window's level
        QCOMPARE(control<QComboBox>(win, "SudokuTypeKeuze")->itemText(8), QString("Outlaw!"));
        QVERIFY(!enabled(win, "CheckCurrent"));
        QVERIFY(!enabled(win, "CheckCurrentState"));
        QVERIFY(control<QCheckBox>(win, "CheckSolution")->isChecked());
        QVERIFY(control<QCheckBox>(win, "CheckPencils")->isChecked());
        QVERIFY(control<QRadioButton>(win, "OptionAantal(0)")->isChecked());
        QCOMPARE(caption(win, "LabelTo"), QString("to 1"));
        QCOMPARE(caption(win, "Label1"), QString(" 1    2     3    4    5     6    7     8    9   10"));
        QVERIFY(win.metrics());
        QCOMPARE(win.metrics()->unitsPerCm, 566);
        QCOMPARE(win.metrics()->margin, 1417);
        QCOMPARE(win.metrics()->printableWidth, 9072);
        control<QSlider>(win, "PageSlider")->setValue(10);
        QCOMPARE(caption(win, "LabelTo"), QString("to 10"));
        chooseLevel(win, 2);
        // 12 sudokus in the data folder (the application folder's copy has 4): ten pages stay.
        QCOMPARE(win.model().sudokuCount(), 12);
        QCOMPARE(control<QSlider>(win, "PageSlider")->value(), 10);
        perPage(win, 1);  // 20 slots for 12 sudokus is not clamped by a choice of per-page
        QCOMPARE(caption(win, "LabelTo"), QString("to 20"));
        chooseLevel(win, 3);  // 4 sudokus in the Crazy collection: the clamp steps down to 2 pages
        QCOMPARE(control<QSlider>(win, "PageSlider")->value(), 2);
        QCOMPARE(caption(win, "LabelTo"), QString("to 4"));
        // Outlaw: solutions unticked and disabled, the preview without solutions.
        chooseLevel(win, 8);
        QVERIFY(!control<QCheckBox>(win, "CheckSolution")->isChecked());
        QVERIFY(!enabled(win, "CheckSolution"));
        QCOMPARE(control<QLabel>(win, "PrintVoorbeeld")->toolTip(), QString("PRN2"));
        // A level without a collection: printing disabled, the list and "From" stay.
        QVERIFY(QFile::remove(DataPath() + collectionFileName(6)));
        chooseLevel(win, 5);
        for (const char* name : {"PageSlider", "OptionAantal(1)", "CheckCurrent", "CheckCurrentState", "CheckSolution",
                                 "CheckPencils", "TextFrom", "LabelTo", "Command2"})
            QVERIFY2(!enabled(win, name), name);
        QVERIFY(enabled(win, "SudokuTypeKeuze"));
        QVERIFY(enabled(win, "Label3"));
        QVERIFY(enabled(win, "Command1"));
    }));
}

void PrintWindowTest::choicesComeBackAfterCloseButNotAfterTheTitleBar() {
    Run run;
    QVERIFY(run.start());
    run.ui.clear();
    QVERIFY(withPrintWindow(run.w(), [](PrintWindow& win) {
        perPage(win, 2);
        control<QSlider>(win, "PageSlider")->setValue(3);
        setFrom(win, "10");
        QCOMPARE(caption(win, "LabelTo"), QString("to 21"));
        tick(win, "CheckPencils", false);
        QTest::keyClick(&win, Qt::Key_Escape);  // Escape is Close
        QVERIFY(!win.isVisible());
    }));
    QCOMPARE(printHandOver().settings.Pages, 3);
    QCOMPARE(printHandOver().settings.PerPageIndex, 2);
    QCOMPARE(printHandOver().settings.From, 10);
    QVERIFY(!printHandOver().settings.Pencilmarks);
    PrintWindow* first = printWindow(run.w());
    QVERIFY(withPrintWindow(run.w(), [](PrintWindow& win) {
        QVERIFY(control<QRadioButton>(win, "OptionAantal(2)")->isChecked());
        QCOMPARE(control<QSlider>(win, "PageSlider")->value(), 3);
        QCOMPARE(control<QLineEdit>(win, "TextFrom")->text(), QString("10"));
        QVERIFY(!control<QCheckBox>(win, "CheckPencils")->isChecked());
        control<QSlider>(win, "PageSlider")->setValue(7);
        win.close();  // the title bar: the window goes, its choices are not kept
    }));
    QVERIFY(printWindow(run.w()) == nullptr || printWindow(run.w()) != first);
    QCOMPARE(printHandOver().settings.Pages, 3);
    QVERIFY(withPrintWindow(run.w(), [](PrintWindow& win) {
        QCOMPARE(control<QSlider>(win, "PageSlider")->value(), 3);
        QCOMPARE(control<QLabel>(win, "PrintVoorbeeld")->toolTip(), QString("PRN1S"));  // the built-in picture
    }));
}

void PrintWindowTest::printsTwoSudokusOnOnePageWithTheBoardsSudoku() {
    Run run;
    QVERIFY(run.start());
    run.ui.clear();
    MainWindow& w = run.w();
    w.mnuLevelNr_Click(3);
    openSudoku(w, run.ui, 2);
    makeMoves(w, 3);
    QVERIFY(withPrintWindow(w, [](PrintWindow& win) {
        QCOMPARE(control<QComboBox>(win, "SudokuTypeKeuze")->currentIndex(), 2);
        QVERIFY(enabled(win, "CheckCurrent"));
        perPage(win, 1);
        tick(win, "CheckCurrent", true);
        QCOMPARE(caption(win, "LabelTo"), QString("to 1"));
        setFrom(win, "3");
        QCOMPARE(caption(win, "LabelTo"), QString("to 3"));
        tick(win, "CheckPencils", false);
        control<QPushButton>(win, "Command2")->click();
        QVERIFY(win.isVisible());  // the window stays open after printing
    }));
    QCOMPARE(printer_.chosen, 1);
    QVERIFY(run.ui.messages().empty());
    const PdfText pdf(printer_.file);
    QVERIFY(pdf.valid());
    QCOMPARE(pdf.pages.size(), 1);
    QVERIFY(qAbs(pdf.pages[0].size.width() - 595.3) < 1 && qAbs(pdf.pages[0].size.height() - 841.9) < 1);
    const PuzzleRecord third = record(run.dataPath + collectionFileName(3), 3);
    const PuzzleRecord& board = w.game().puzzle;
    QStringList expected{"KVR-Sudoku", "Hard"};
    expected << digits(third.Givens, false) << "# 3" << digits(third.Solution, true);
    expected << digits(board.Givens, false) << "# 2" << digits(board.Solution, true) << "Page 1";
    QCOMPARE(pdf.pages[0].texts, expected);
}

void PrintWindowTest::printsPagesOfFourWithMarksFromTheFile() {
    Run run;
    QVERIFY(run.start());
    run.ui.clear();
    writeAll(run.dataPath + collectionFileName(5), collectionBytes(8, 500));
    QVERIFY(withPrintWindow(run.w(), [](PrintWindow& win) {
        chooseLevel(win, 4);
        perPage(win, 2);
        control<QSlider>(win, "PageSlider")->setValue(2);
        tick(win, "CheckSolution", false);
        control<QPushButton>(win, "Command2")->click();
    }));
    const PdfText pdf(printer_.file);
    QCOMPARE(pdf.pages.size(), 2);
    for (int p = 0; p < 2; ++p) {
        const QStringList& t = pdf.pages[p].texts;
        QCOMPARE(t.first(), QString("KVR-Sudoku"));
        QCOMPARE(t[1], QString("Insane"));
        QCOMPARE(t.last(), QString("Page %1").arg(p + 1));
        for (int slot = 0; slot < 4; ++slot) {
            const int n = 4 * p + slot + 1;
            const PuzzleRecord r = record(run.dataPath + collectionFileName(5), n);
            // Givens, then the candidates left by them, then the number label.
            const auto marks = candidatesFromGivens(r.Givens);
            int count = 0;
            for (uint16_t m : marks) count += std::popcount(m);
            const qsizetype label = t.indexOf(QString("# %1").arg(n));
            QVERIFY(label > 0);
            const QStringList givens = digits(r.Givens, false);
            QCOMPARE(t.mid(label - count - givens.size(), givens.size()), givens);
        }
    }
}

// The board's sudoku alone, as it stands: placed digits print like givens, empty cells
// carry exactly the candidates the board shows (in keypad order), no collection is read.
void PrintWindowTest::printsTheBoardInItsCurrentState() {
    Run run;
    QVERIFY(run.start());
    MainWindow& w = run.w();
    w.mnuLevelNr_Click(4);
    openSudoku(w, run.ui, 3);
    makeMoves(w, 40);  // wrong candidates discarded
    for (int cell = 80, placed = 0; cell >= 0 && placed < 2; --cell)  // and two digits placed
        if (w.board().CellValues[size_t(cell)] == 0) {
            w.board().placeDigitRecorded(w.game().puzzle.Solution[size_t(cell)], cell);
            ++placed;
        }
    QVERIFY(w.board().CellValues != w.game().puzzle.Givens);
    QVERIFY(QFile::remove(run.dataPath + collectionFileName(4)));
    run.ui.clear();
    QVERIFY(withPrintWindow(w, [](PrintWindow& win) {
        tick(win, "CheckCurrent", true);
        tick(win, "CheckCurrentState", true);
        QVERIFY(!enabled(win, "TextFrom"));  // the board alone
        control<QPushButton>(win, "Command2")->click();
    }));
    QVERIFY(run.ui.messages().empty());
    const MainBoard& b = w.board();
    QStringList expected{"KVR-Sudoku", "Crazy"};
    expected << digits(b.CellValues, false);
    for (int cell = 0; cell < 81; ++cell)
        if (b.CellValues[size_t(cell)] == 0)
            for (int d = 1; d <= 9; ++d)
                if (b.hasCandidate(d, cell)) expected << QString::number(d);
    expected << "# 3" << digits(w.game().puzzle.Solution, true) << "Page 1";
    const PdfText pdf(printer_.file);
    QCOMPARE(pdf.pages.size(), 1);
    QCOMPARE(pdf.pages[0].texts, expected);
}

void PrintWindowTest::unreadableRecordPrintsNothing() {
    Run run;
    QVERIFY(run.start());
    run.ui.clear();
    QVERIFY(withPrintWindow(run.w(), [](PrintWindow& win) {
        // Medium ships 3 sudokus: records 2, 3, 4 are asked for, the last one is missing.
        perPage(win, 1);
        control<QSlider>(win, "PageSlider")->setValue(2);
        setFrom(win, "2");
        control<QPushButton>(win, "Command2")->click();
        QVERIFY(win.isVisible());
        setFrom(win, "abc");  // From 0
        control<QPushButton>(win, "Command2")->click();
    }));
    QCOMPARE(run.messageTexts(), QStringList({"An error occurred while trying to read sudokus from file | Print canceled",
                                              "An error occurred while trying to read sudokus from file | Print canceled"}));
    QCOMPARE(printer_.chosen, 0);  // the printer is not even asked for
    QVERIFY(!QFile::exists(printer_.file));
    QCOMPARE(printHandOver().settings.From, 0);  // the run kept the choices
}

// A file in a folder that is not there, or a name that a folder holds: reported before a
// page is drawn, and the folder stays as it was.
void PrintWindowTest::pdfThatCannotBeWrittenIsReported() {
    Run run;
    QVERIFY(run.start());
    const QString folderNamed = root_.path() + "/folder.pdf";
    QVERIFY(QDir().mkpath(folderNamed + "/inside"));
    for (const QString& file : {root_.path() + "/no such folder/out.pdf", folderNamed}) {
        run.ui.clear();
        printer_.file = file;
        QVERIFY(withPrintWindow(run.w(), [](PrintWindow& win) {
            control<QPushButton>(win, "Command2")->click();
            QVERIFY(win.isVisible());
        }));
        QCOMPARE(run.messageTexts(), QStringList{QString("The sudokus could not be printed: %1 could not be written. | "
                                                         "Print canceled")
                                                     .arg(QDir::toNativeSeparators(file))});
    }
    QVERIFY(!QFileInfo::exists(root_.path() + "/no such folder"));
    QVERIFY(QFileInfo(folderNamed).isDir());
    QCOMPARE(QDir(folderNamed).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"inside"});
    QCOMPARE(QDir(root_.path()).entryList({"folder.pdf*"}, QDir::AllEntries | QDir::Hidden), QStringList{"folder.pdf"});
}

void PrintWindowTest::printerThatCannotBeSetUpHidesTheWindow() {
    Run run;
    QVERIFY(run.start());
    run.ui.clear();
    printer_.refuseSetup = true;
    bool shown = false;
    QTimer::singleShot(0, [&] {
        if (QWidget* m = QApplication::activeModalWidget()) shown = true, m->close();
    });
    run.w().action("mnuSudokuPrint")->trigger();
    QCoreApplication::processEvents();
    QVERIFY(!shown);
    QCOMPARE(run.messageTexts(),
             QStringList({"An error occured while attempting to communicate with the standard printer, please check the "
                          "availability and status of your printer. | Printer error"}));
    QVERIFY(!printWindow(run.w())->isVisible());
    // The next opening tries again.
    printer_.refuseSetup = false;
    QVERIFY(withPrintWindow(run.w(), [](PrintWindow&) {}));
}

void PrintWindowTest::cancelledPrinterChoicePrintsNothing() {
    Run run;
    QVERIFY(run.start());
    run.ui.clear();
    printer_.accept = false;
    QVERIFY(withPrintWindow(run.w(), [](PrintWindow& win) {
        control<QPushButton>(win, "Command2")->click();
        QVERIFY(win.isVisible());
    }));
    QCOMPARE(printer_.chosen, 1);
    QVERIFY(run.ui.messages().empty());
    QVERIFY(!QFile::exists(printer_.file));
}

void PrintWindowTest::refusedWhileBusy() {
    Run run;
    QVERIFY(run.start());
    run.ui.clear();
    bool opened = false;
    QTimer::singleShot(0, [&] {
        if (QWidget* m = QApplication::activeModalWidget()) opened = true, m->close();
    });
    run.w().board().ScanBusy = true;
    run.w().action("mnuSudokuPrint")->trigger();
    run.w().board().ScanBusy = false;
    QCoreApplication::processEvents();  // the probe runs here, not in the next test's window
    QVERIFY(!opened);
}

void PrintWindowTest::smallHintWindowPrintsItsPicture() {
    ScriptedUi ui;
    setUi(&ui);
    SmallHintWindow win(ui, [] { return nullptr; });
    win.action("mnuWindowPrint")->trigger();
    const PdfText pdf(printer_.file);
    QVERIFY(pdf.valid());
    QCOMPARE(pdf.pages.size(), 1);
    QVERIFY(ui.messages().empty());
    // Cancel: nothing printed, nothing said.
    QVERIFY(QFile::remove(printer_.file));
    printer_.accept = false;
    win.action("mnuWindowPrint")->trigger();
    QVERIFY(!QFile::exists(printer_.file));
    QVERIFY(ui.messages().empty());
    // A file that cannot be written is reported.
    printer_.accept = true;
    printer_.file = root_.path() + "/missing/hint.pdf";
    win.action("mnuWindowPrint")->trigger();
    QCOMPARE(ui.messages().size(), size_t(1));
    QVERIFY(ui.messages()[0].text.contains("could not be written"));
    setUi(nullptr);
}

// Print keeps the window's choices like Close: after a print run, the title-bar close box
// (which keeps nothing) and a new opening, the printed pages and From come back.
void PrintWindowTest::printHandsTheChoicesBack() {
    Run run;
    QVERIFY(run.start());
    run.ui.clear();
    QVERIFY(withPrintWindow(run.w(), [](PrintWindow& win) {
        control<QSlider>(win, "PageSlider")->setValue(2);
        setFrom(win, "2");
        perPage(win, 0);
        control<QPushButton>(win, "Command2")->click();
        win.close();
    }));
    QVERIFY(run.ui.messages().empty());
    QVERIFY(QFile::exists(printer_.file));
    QVERIFY(withPrintWindow(run.w(), [](PrintWindow& win) {
        QCOMPARE(control<QSlider>(win, "PageSlider")->value(), 2);
        QCOMPARE(control<QLineEdit>(win, "TextFrom")->text(), QString("2"));
    }));
}

// PDF files get no copies from the printer itself: the run is drawn that many times,
// collated or page by page, and last page first when asked.
void PrintWindowTest::copiesAndPageOrderOfTheDialogAreHonoured() {
    Run run;
    QVERIFY(run.start());
    run.ui.clear();
    struct Case {
        int copies;
        bool collate, reverse;
        QStringList pages;
    };
    const Case cases[] = {
        {2, true, false, {"Page 1", "Page 2", "Page 1", "Page 2"}},
        {2, false, false, {"Page 1", "Page 1", "Page 2", "Page 2"}},
        {1, true, true, {"Page 2", "Page 1"}},
        {3, true, true, {"Page 2", "Page 1", "Page 2", "Page 1", "Page 2", "Page 1"}},
        {1, true, false, {"Page 1", "Page 2"}},
    };
    QVERIFY(withPrintWindow(run.w(), [&](PrintWindow& win) {
        control<QSlider>(win, "PageSlider")->setValue(2);
        for (const Case& c : cases) {
            printer_.copies = c.copies;
            printer_.collate = c.collate;
            printer_.reverse = c.reverse;
            QFile::remove(printer_.file);
            control<QPushButton>(win, "Command2")->click();
            const PdfText pdf(printer_.file);
            QVERIFY(pdf.valid());
            QCOMPARE(pageNumbers(pdf), c.pages);
            for (const PdfPage& page : pdf.pages)  // page k holds sudoku # k
                QVERIFY(page.texts.contains("# " + page.texts.last().mid(5)));
        }
    }));
    QVERIFY(run.ui.messages().empty());
}

// Paper and orientation set in the printer dialog cannot change the layout: the pages
// stay upright A4, and the window tells so.
void PrintWindowTest::sheetStaysUprightA4AndTheWindowSaysSo() {
    Run run;
    QVERIFY(run.start());
    run.ui.clear();
    printer_.landscapeLetter = true;
    QVERIFY(withPrintWindow(run.w(), [](PrintWindow& win) {
        auto* note = win.findChild<QLabel*>("LabelSheet");
        QVERIFY(note);
        QVERIFY(note->isVisible());
        QVERIFY(note->text().contains("upright on A4"));
        QVERIFY(win.rect().contains(note->geometry()));
        control<QPushButton>(win, "Command2")->click();
    }));
    const PdfText pdf(printer_.file);
    QCOMPARE(pdf.pages.size(), 1);
    QVERIFY(qAbs(pdf.pages[0].size.width() - 595.3) < 1 && qAbs(pdf.pages[0].size.height() - 841.9) < 1);
}

// The desktop's dialog: copies and collation to choose, but no page range (not even one
// for the print spooler), no current page and no selection. A range left on the printer
// goes back to every page.
void PrintWindowTest::dialogOffersNoChoiceOfPages() {
    QPrinter printer;
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(2, 2);
    const auto dialog = makePrintDialog(printer, nullptr);
    QVERIFY(!dialog->testOption(QAbstractPrintDialog::PrintPageRange));
    QVERIFY(!dialog->testOption(QAbstractPrintDialog::PrintSelection));
    QVERIFY(!dialog->testOption(QAbstractPrintDialog::PrintCurrentPage));
    QVERIFY(dialog->testOption(QAbstractPrintDialog::PrintCollateCopies));
    dialog->show();
    QVERIFY(dialog->findChild<QWidget*>("printRange"));
    for (const char* name : {"printRange", "from", "to", "pagesRadioButton", "pagesLineEdit", "printCurrentPage",
                             "printSelection"})
        if (QWidget* w = dialog->findChild<QWidget*>(name)) QVERIFY2(w->isHidden() || !w->isEnabled(), name);
    QVERIFY(dialog->findChild<QRadioButton*>("printAll")->isChecked());
    auto* copies = dialog->findChild<QSpinBox*>("copies");
    QVERIFY(copies && copies->isEnabled());
    copies->setValue(2);
    dialog->accept();
    QCOMPARE(printer.printRange(), QPrinter::AllPages);
    QCOMPARE(printer.copyCount(), 2);
}

void PrintWindowTest::smallHintWindowPrintsEveryCopy() {
    ScriptedUi ui;
    setUi(&ui);
    SmallHintWindow win(ui, [] { return nullptr; });
    for (const bool collate : {true, false}) {
        QFile::remove(printer_.file);
        printer_.copies = 3;
        printer_.collate = collate;
        win.action("mnuWindowPrint")->trigger();
        const PdfText pdf(printer_.file);
        QVERIFY(pdf.valid());
        QCOMPARE(pdf.pages.size(), 3);
    }
    QVERIFY(ui.messages().empty());
    setUi(nullptr);
}

// A record of the data folder whose solution is all zeros prints without its solution and
// the window says which; a best time of 99 seconds is no time and the record prints.
void PrintWindowTest::damagedSolutionIsLeftOutAndABadTimeIsNoTime() {
    Run run;
    QVERIFY(run.start());
    const QString medium = run.dataPath + collectionFileName(2);
    writeAll(medium, collectionBytes(3, 700));
    PuzzleRecord zeros = record(medium, 2), badTime = record(medium, 3);
    zeros.Solution.fill(0);
    badTime.BestSeconds = 99;
    QVERIFY(PuzzleFile(medium.toStdString()).write(2, zeros));
    QVERIFY(PuzzleFile(medium.toStdString()).write(3, badTime));
    // Only a solution that was to be printed is said to be left out.
    for (const bool solutions : {true, false}) {
        run.ui.clear();
        QFile::remove(printer_.file);
        QVERIFY(withPrintWindow(run.w(), [solutions](PrintWindow& win) {
            tick(win, "CheckPencils", false);
            tick(win, "CheckSolution", solutions);
            control<QSlider>(win, "PageSlider")->setValue(3);
            control<QPushButton>(win, "Command2")->click();
        }));
        QCOMPARE(run.messageTexts(),
                 solutions ? QStringList({"The solution stored with sudoku # 2 does not solve it, so the sudoku was "
                                          "printed without its solution. | Solutions left out"})
                           : QStringList());
        const PdfText pdf(printer_.file);
        QCOMPARE(pdf.pages.size(), 3);
        QStringList second{"KVR-Sudoku", "Medium"};
        second << digits(zeros.Givens, false) << "# 2" << "Page 2";
        QCOMPARE(pdf.pages[1].texts, second);
        QStringList third{"KVR-Sudoku", "Medium"};
        third << digits(badTime.Givens, false) << "# 3";
        if (solutions) third << digits(badTime.Solution, true);
        third << "Page 3";
        QCOMPARE(pdf.pages[2].texts, third);
    }
}

// A PDF file that fills the disk partway, from either window, a one-page document cut in
// its last bytes as well as a long one: one message, and the file of that name as it was (none, or an earlier good print byte for byte), with no
// temporary file left beside it. The failure leaves nothing behind: the next print from
// the same window writes the whole run. Each window prints its one page once a copy. The
// dialog may give a name without ".pdf": that file is written the same way.
void PrintWindowTest::fullDiskLeavesTheFileAsItWasAndTheNextPrintWhole() {
    Run run;
    QVERIFY(run.start());
    writeAll(run.dataPath + collectionFileName(3), collectionBytes(12, 300));
    SmallHintWindow hint(run.ui, [] { return nullptr; });
    QVERIFY(withPrintWindow(run.w(), [&](PrintWindow& win) {
        chooseLevel(win, 2);
        // A sudoku alone on its page makes a document short enough to be written in one go
        // at the end.
        tick(win, "CheckSolution", false);
        tick(win, "CheckPencils", false);
        for (const WindowPrint& c : windowPrints(win, hint))
            for (const QString name : {"print.pdf", "print"})
                for (const bool oldFile : {false, true})
                    for (const int pages : {1, 10}) {
                        const QString label = QString("%1, %2, %3, %4 pages")
                                                  .arg(c.window, name, oldFile ? "over a good file" : "no file before")
                                                  .arg(pages);
                        run.ui.clear();
                        QTemporaryDir out;
                        // A one-page document, written whole, tells how long that print is.
                        printer_.file = out.filePath("measure.pdf");
                        printer_.copies = 1;
                        c.print();
                        const qsizetype onePage = readAll(printer_.file).size();
                        QVERIFY(QFile::remove(printer_.file));
                        printer_.file = out.filePath(name);
                        QByteArray before;
                        if (oldFile) {
                            c.print();
                            before = readAll(printer_.file);
                            QVERIFY2(PdfText(printer_.file).valid(), qPrintable(label));
                        }
                        printer_.copies = pages;
                        {
                            // One page: all but its last bytes fit, so the write that fails is
                            // the document's last. Ten pages: the disk fills early on.
                            FileSizeLimit full(pages == 1 ? onePage - 100 : onePage / 2);
                            c.print();
                        }
                        QCOMPARE(run.messageTexts(), QStringList{c.failure.arg(QDir::toNativeSeparators(printer_.file) + " could not be written.")});
                        QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
                                 oldFile ? QStringList{name} : QStringList());
                        QVERIFY2(readAll(printer_.file) == before, qPrintable(label));

                        run.ui.clear();
                        c.print();
                        QVERIFY2(run.ui.messages().empty(), qPrintable(label));
                        const PdfText pdf(printer_.file);
                        QVERIFY2(pdf.valid(), qPrintable(label));
                        QCOMPARE(pdf.pages.size(), pages);
                    }
    }));
}

// A printer that takes the run but is in its error state at its end (out of paper, taken
// off line), from either window: one message, naming the printer. A printer that failed is
// not used again: the next print goes to a printer made after it.
void PrintWindowTest::printerInItsErrorStateIsReportedByName() {
    printer_.onPrinter = true;
    Run run;
    QVERIFY(run.start());
    SmallHintWindow hint(run.ui, [] { return nullptr; });
    QVERIFY(withPrintWindow(run.w(), [&](PrintWindow& win) {
        for (const WindowPrint& c : windowPrints(win, hint)) {
            size_t failed = 0;  // the printer of the first print
            for (const bool again : {false, true}) {
                const QString label = QString("%1, %2").arg(c.window, again ? "next print" : "first print");
                run.ui.clear();
                for (const auto& log : printer_.printers) *log = PrinterLog{};
                c.print();
                std::vector<size_t> used;
                for (size_t i = 0; i < printer_.printers.size(); ++i)
                    if (printer_.printers[i]->pages > 0) used.push_back(i);
                QVERIFY2(used.size() == 1, qPrintable(label));
                const PrinterLog& log = *printer_.printers[used[0]];
                QVERIFY2(log.pages == 1 && log.drawn > 0 && log.ended, qPrintable(label));
                QCOMPARE(run.messageTexts(), QStringList{c.failure.arg("the printer Test Printer reported an error.")});
                if (again)
                    QVERIFY2(used[0] > failed, qPrintable(label));
                else
                    failed = used[0];
            }
        }
    }));
}

// A print run of another level leaves the board's sudoku with the board's level: Easy # 2
// on the board, Hard printed, then only Easy offers "On-screen  puzzle".
void PrintWindowTest::boardsSudokuStaysWithItsLevelAfterAPrint() {
    Run run;
    QVERIFY(run.start());
    run.ui.clear();
    MainWindow& w = run.w();
    w.mnuLevelNr_Click(1);
    openSudoku(w, run.ui, 2);
    QVERIFY(withPrintWindow(w, [](PrintWindow& win) {
        chooseLevel(win, 2);
        QVERIFY(!enabled(win, "CheckCurrent"));
        control<QPushButton>(win, "Command2")->click();
        chooseLevel(win, 0);
        QVERIFY(enabled(win, "CheckCurrent"));
        QVERIFY(enabled(win, "CheckCurrentState"));
        tick(win, "CheckCurrent", true);
        chooseLevel(win, 2);
        QVERIFY(!enabled(win, "CheckCurrent"));
        QVERIFY(!enabled(win, "CheckCurrentState"));
        QVERIFY(!control<QCheckBox>(win, "CheckCurrent")->isChecked());
    }));
    QCOMPARE(printer_.chosen, 1);
    QVERIFY(run.ui.messages().empty());
}

QTEST_MAIN(PrintWindowTest)
#include "test_print_window.moc"
