#include "platform/printing.h"

#include <QGroupBox>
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

std::unique_ptr<QPrintDialog> makePrintDialog(QPrinter& printer, QWidget* parent) {
    printer.setPrintRange(QPrinter::AllPages);
    auto dialog = std::make_unique<QPrintDialog>(&printer, parent);
    dialog->setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize |
                       QAbstractPrintDialog::PrintCollateCopies);
    dialog->setPrintRange(QAbstractPrintDialog::AllPages);
    // Without the options above, the desktop's dialog still offers a page range for its print
    // spooler to pick pages by, which a PDF file would not honour: its group of page choices
    // is switched off, "Print all" stays chosen.
    if (auto* pages = dialog->findChild<QGroupBox*>(QStringLiteral("gbPrintRange"))) pages->setEnabled(false);
    return dialog;
}

bool PrinterServices::choose(QPrinter& printer, QWidget* parent) {
    const auto dialog = makePrintDialog(printer, parent);
    return dialog->exec() == QDialog::Accepted;
}

namespace {
PrinterServices* g_current = nullptr;
}

PrinterServices& printerServices() {
    static PrinterServices desktop;
    return g_current ? *g_current : desktop;
}

void setPrinterServices(PrinterServices* services) { g_current = services; }

std::vector<int> pageSequence(int pages, int copies, bool collate, bool reverse) {
    std::vector<int> order;
    if (pages < 1) return order;
    if (copies < 1) copies = 1;
    const auto page = [&](int i) { return reverse ? pages - 1 - i : i; };
    if (collate) {
        for (int c = 0; c < copies; ++c)
            for (int i = 0; i < pages; ++i) order.push_back(page(i));
    } else {
        for (int i = 0; i < pages; ++i)
            for (int c = 0; c < copies; ++c) order.push_back(page(i));
    }
    return order;
}

std::vector<int> sheetOrder(const QPrinter& printer, int pages) {
    // A printer that makes copies itself (a print spooler) collates them too; a PDF file
    // gets every copy drawn. Neither turns the page order round.
    const int copies = printer.supportsMultipleCopies() ? 1 : printer.copyCount();
    return pageSequence(pages, copies, printer.collateCopies(), printer.pageOrder() == QPrinter::LastPageFirst);
}

double pageWidthTwips(const QPrinter& printer) {
    return printer.pageLayout().fullRect(QPageLayout::Millimeter).width() * 1440.0 / 25.4;
}
double pageHeightTwips(const QPrinter& printer) {
    return printer.pageLayout().fullRect(QPageLayout::Millimeter).height() * 1440.0 / 25.4;
}

}  // namespace kvr
