#pragma once
// The printer, as the windows use it: setting up the sheet, asking the player for a
// printer (the desktop's print dialog, which on a machine without printers still
// offers printing to a PDF file) and painting on it in twips.
//
// The windows choose what they print, so the dialog offers no page range, current page
// or selection. Its copies, collation and page order are honoured: by the printer when
// it makes copies itself, otherwise by drawing the pages in the order sheetOrder() gives.
//
// Tests install their own PrinterServices: a printer that writes a PDF file where the
// test says, or one that refuses.
#include <QString>
#include <memory>
#include <vector>

class QPrintDialog;
class QPrinter;
class QWidget;

namespace kvr {

class PrinterServices {
public:
    virtual ~PrinterServices() = default;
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

// The sheet's full width and height in twips.
double pageWidthTwips(const QPrinter& printer);
double pageHeightTwips(const QPrinter& printer);

}  // namespace kvr
