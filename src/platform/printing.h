#pragma once
// The printer, as the windows use it: setting up the sheet, asking the player for a
// printer (the desktop's print dialog, which on a machine without printers still
// offers printing to a PDF file) and painting on it in twips.
//
// The windows choose what they print, so the dialog offers no page range, current page
// or selection. Its copies, collation and page order are honoured: by the printer when
// it makes copies itself, otherwise by drawing the pages in the order sheetOrder() gives.
//
// A print run draws through a PrintRun: on the printer itself, or, when the player chose to
// print into a (PDF) file, into a file that appears only whole (see below).
//
// Tests install their own PrinterServices: a printer that writes a PDF file where the
// test says, one that refuses, or a printer of their own making.
#include <QString>
#include <memory>
#include <vector>

class QBuffer;
class QPagedPaintDevice;
class QPainter;
class QPdfWriter;
class QPrintDialog;
class QPrinter;
class QSaveFile;
class QWidget;

namespace kvr {

class PrinterServices {
public:
    virtual ~PrinterServices() = default;
    // A new printer, as the desktop's default printer is set up.
    virtual std::unique_ptr<QPrinter> makePrinter();
    // An upright A4 sheet at medium quality (300 dots an inch); false when the printer
    // refuses a setting.
    virtual bool prepare(QPrinter& printer);
    // Lets the player choose the printer (or a PDF file) and the copies; false on Cancel.
    virtual bool choose(QPrinter& printer, QWidget* parent);
};

PrinterServices& printerServices();
void setPrinterServices(PrinterServices* services);  // nullptr restores the desktop's

// The desktop's print dialog as choose() shows it: every page of the document, no page
// range, current page or selection to choose.
std::unique_ptr<QPrintDialog> makePrintDialog(QPrinter& printer, QWidget* parent);

// The pages of a document of `pages` pages (0-based) in the order they are drawn:
// `copies` times, collated (the whole run again) or each page repeated, last page first
// when `reverse`.
std::vector<int> pageSequence(int pages, int copies, bool collate, bool reverse);
// The same for what the player chose in the dialog; copies that the printer makes itself
// are left to it.
std::vector<int> sheetOrder(const QPrinter& printer, int pages);

// One print run on the printer the player chose. A printer prints on its own device. A PDF
// file is drawn by a PDF writer of this run alone, with the sheet, margins and resolution
// the printer is set to, and written into a temporary file beside the file, which takes the
// file's name only when the whole document was written: a run that fails (a full disk, a
// folder that cannot be written) leaves a file of that name as it was, and leaves nothing
// behind that the next run would draw on.
class PrintRun {
public:
    explicit PrintRun(QPrinter& printer);
    ~PrintRun();  // a run not finished puts no file in place
    PrintRun(const PrintRun&) = delete;
    PrintRun& operator=(const PrintRun&) = delete;

    // Begins the painter on the run's device; false when the printer or the file cannot be
    // opened.
    bool begin(QPainter& painter);
    // The device the painter draws on, with the printer's page layout; and its dots an inch.
    QPagedPaintDevice& device();
    int resolution() const;
    bool newPage();
    // Ends the painter and puts the file in place; true when the printer took the run or the
    // whole file was written. Every failure shows here: a begin() that failed, and a write that
    // no drawing call reported. `drawn` false (a page failed on the way) ends the run as failed
    // and puts no file in place.
    bool finish(QPainter& painter, bool drawn = true);

    const QPrinter& printer() const { return printer_; }
    bool toFile() const { return toFile_; }
    // What went wrong, for the end of a message: "<file> could not be written.", or
    // "the printer <name> reported an error.".
    QString failure() const;

private:
    QPrinter& printer_;
    bool toFile_;
    std::unique_ptr<QSaveFile> file_;
    std::unique_ptr<QBuffer> document_;
    std::unique_ptr<QPdfWriter> writer_;
};

// The sheet's full width and height in twips.
double pageWidthTwips(const QPrinter& printer);
double pageHeightTwips(const QPrinter& printer);

}  // namespace kvr
