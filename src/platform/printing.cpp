#include "platform/printing.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>

namespace kvr {

bool PrinterServices::prepare(QPrinter& printer) {
    printer.setFullPage(true);  // twips count from the sheet's corner
    bool ok = true;
    if (printer.pageLayout().pageSize().id() != QPageSize::A4) ok = printer.setPageSize(QPageSize(QPageSize::A4)) && ok;
    if (printer.pageLayout().orientation() != QPageLayout::Portrait)
        ok = printer.setPageOrientation(QPageLayout::Portrait) && ok;
    if (printer.resolution() != 300) printer.setResolution(300);
    return ok && printer.pageLayout().pageSize().id() == QPageSize::A4;
}

bool PrinterServices::choose(QPrinter& printer, QWidget* parent) {
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

namespace {
PrinterServices* g_current = nullptr;
}

PrinterServices& printerServices() {
    static PrinterServices desktop;
    return g_current ? *g_current : desktop;
}

void setPrinterServices(PrinterServices* services) { g_current = services; }

double pageWidthTwips(const QPrinter& printer) {
    return printer.pageLayout().fullRect(QPageLayout::Millimeter).width() * 1440.0 / 25.4;
}
double pageHeightTwips(const QPrinter& printer) {
    return printer.pageLayout().fullRect(QPageLayout::Millimeter).height() * 1440.0 / 25.4;
}

}  // namespace kvr
