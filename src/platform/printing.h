#pragma once
// The printer, as the windows use it: setting up the sheet, asking the player for a
// printer (the desktop's print dialog, which on a machine without printers still
// offers printing to a PDF file) and painting on it in twips.
//
// Tests install their own PrinterServices: a printer that writes a PDF file where the
// test says, or one that refuses.
#include <QString>

class QPrinter;
class QWidget;

namespace kvr {

class PrinterServices {
public:
    virtual ~PrinterServices() = default;
    // An upright A4 sheet at medium quality (300 dots an inch); false when the printer
    // refuses a setting.
    virtual bool prepare(QPrinter& printer);
    // Lets the player choose the printer (or a PDF file); false on Cancel.
    virtual bool choose(QPrinter& printer, QWidget* parent);
};

PrinterServices& printerServices();
void setPrinterServices(PrinterServices* services);  // nullptr restores the desktop's

// The sheet's full width and height in twips.
double pageWidthTwips(const QPrinter& printer);
double pageHeightTwips(const QPrinter& printer);

}  // namespace kvr
