#include "platform/printing.h"

#include <QBuffer>
#include <QDir>
#include <QGroupBox>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>

#include "platform/whole_file.h"

namespace kvr {

std::unique_ptr<QPrinter> PrinterServices::makePrinter() { return std::make_unique<QPrinter>(); }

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

// A printer given a file name prints a PDF file there, whatever its output format says.
PrintRun::PrintRun(QPrinter& printer) : printer_(printer), toFile_(!printer.outputFileName().isEmpty()) {}

PrintRun::~PrintRun() = default;  // an uncommitted QSaveFile removes its temporary file

bool PrintRun::begin(QPainter& painter) {
    if (!toFile_) return painter.begin(&printer_);
    // The printer's own PDF engine is not used: it writes the file in place, and after a write
    // that failed it goes on writing nothing, in this run and every later one, without a word.
    // The PDF writer does not say either when a write fails, and a file that takes only part of
    // a large write reports no error: the document is made in memory and written to the file
    // in one go at the end, where a short count shows. The file is opened first, so that a
    // place that cannot be written is found out before a page is drawn.
    file_ = std::make_unique<QSaveFile>(printer_.outputFileName());
    if (!file_->open(QIODevice::WriteOnly)) return false;
    document_ = std::make_unique<QBuffer>();
    document_->open(QIODevice::WriteOnly);
    writer_ = std::make_unique<QPdfWriter>(document_.get());
    writer_->setPdfVersion(printer_.pdfVersion());
    writer_->setTitle(printer_.docName());
    writer_->setCreator(printer_.creator());
    writer_->setResolution(printer_.resolution());
    if (!writer_->setPageLayout(printer_.pageLayout())) return false;
    return painter.begin(writer_.get());
}

QPagedPaintDevice& PrintRun::device() {
    if (writer_) return *writer_;
    return printer_;
}

int PrintRun::resolution() const { return writer_ ? writer_->resolution() : printer_.resolution(); }

bool PrintRun::newPage() { return device().newPage(); }

bool PrintRun::finish(QPainter& painter, bool drawn) {
    const bool ended = painter.isActive() && painter.end() && drawn;  // not active: begin() failed
    if (!toFile_) return ended && printer_.printerState() != QPrinter::Error;
    writer_.reset();
    const bool written = ended && commitWhole(*file_, document_->data());
    document_.reset();
    file_.reset();  // not committed: the temporary file goes, a file of that name stays as it was
    return written;
}

QString PrintRun::failure() const {
    if (toFile_)
        return QStringLiteral("%1 could not be written.").arg(QDir::toNativeSeparators(printer_.outputFileName()));
    const QString name = printer_.printerName();
    return name.isEmpty() ? QStringLiteral("the printer reported an error.")
                          : QStringLiteral("the printer %1 reported an error.").arg(name);
}

double pageWidthTwips(const QPrinter& printer) {
    return printer.pageLayout().fullRect(QPageLayout::Millimeter).width() * 1440.0 / 25.4;
}
double pageHeightTwips(const QPrinter& printer) {
    return printer.pageLayout().fullRect(QPageLayout::Millimeter).height() * 1440.0 / 25.4;
}

}  // namespace kvr
