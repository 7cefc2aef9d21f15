/*
 * Shows the solve log in a read-only text editor inside a main window, with menu entries to print
 * it or to hide the window. The constructor hooks the log's onChange callback and the destructor
 * clears it. Changes are gathered by a zero-delay timer into syncNow(), which appends only the new
 * text when the log has only grown and otherwise reloads it all. Printing goes through
 * printHandler when one is set; otherwise the log is laid out as a QTextDocument and drawn page by
 * page. A title-bar close resets the log.
 */
#include "windows/log_window.h"

#include <QAbstractTextDocumentLayout>
#include <QCloseEvent>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QScrollBar>
#include <QTextDocument>
#include <QTimer>

#include "platform/printing.h"
#include "platform/ui_services.h"

namespace kvr {

namespace {
// Converts at 15 twips per pixel, truncating.
constexpr int px(int twips) { return twips / 15; }

QString forDisplay(std::string_view s) {
    QString t = QString::fromLatin1(s.data(), qsizetype(s.size()));
    // Carriage returns are dropped so that "\r\n" shows as a single line break; shownText() adds
    // them back.
    t.remove(QLatin1Char('\r'));
    return t;
}

// A desktop without printers gives, as its default printer, one that is not valid or a
// stand-in with neither a printer's name nor a file to print into: there is no printer to
// print on, nor one to name in a message.
bool printerReady(const QPrinter& printer) {
    return printer.isValid() && !(printer.printerName().isEmpty() && printer.outputFileName().isEmpty());
}
}  // namespace

LogWindow::LogWindow(SolveLog& log, QWidget* parent) : QMainWindow(parent), log_(log) {
    setObjectName("FormLog");
    setWindowTitle("KVR Sudoku - Solve Log");
    setWindowFlags(Qt::Window);

    QAction* print = menuBar()->addAction("&Print Log");
    print->setObjectName("mnuPrint");
    connect(print, &QAction::triggered, this, &LogWindow::mnuPrint_Click);
    QAction* close = menuBar()->addAction("&Close Window");
    close->setObjectName("mnuClose");
    connect(close, &QAction::triggered, this, &LogWindow::mnuClose_Click);

    auto* client = new QWidget(this);
    client->setFixedSize(px(7965), px(5595));
    text1_ = new QPlainTextEdit(client);
    text1_->setObjectName("Text1");
    text1_->setReadOnly(true);
    text1_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    text1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text1_->setGeometry(px(120), px(120), px(7695), px(5295));
    setCentralWidget(client);

    // Replaces any callback already on the log, so only this window is told of changes.
    log_.onChange = [this] { logChanged(); };
    syncNow();
}

// Cleared so the log never calls into a destroyed window.
LogWindow::~LogWindow() { log_.onChange = nullptr; }

QString LogWindow::shownText() const {
    QString t = text1_->toPlainText();
    // Turns every line break back into CRLF: "a\nb" becomes "a\r\nb".
    t.replace("\n", "\r\n");
    return t;
}

void LogWindow::logChanged() {
    // Many changes within one event-loop turn lead to a single sync.
    if (syncQueued_) return;
    syncQueued_ = true;
    QTimer::singleShot(0, this, [this] { syncNow(); });
}

void LogWindow::syncNow() {
    syncQueued_ = false;
    const std::string& now = log_.text();
    // If what is shown is a prefix of the log, only the tail is new: shown "abc" and log "abcde"
    // append "de". Any other change, such as a shorter or edited log, takes the full reload below.
    if (now.size() >= shown_.size() && now.compare(0, shown_.size(), shown_) == 0) {
        if (now.size() == shown_.size()) return;
        // Appended: add only the new tail and keep the end in view.
        QTextCursor c(text1_->document());
        c.movePosition(QTextCursor::End);
        c.insertText(forDisplay(std::string_view(now).substr(shown_.size())));
        shown_ = now;
        // Only an append scrolls to the end; a full reload leaves the scroll position to
        // setPlainText.
        text1_->verticalScrollBar()->setValue(text1_->verticalScrollBar()->maximum());
        return;
    }
    text1_->setPlainText(forDisplay(now));
    shown_ = now;
}

void LogWindow::showEvent(QShowEvent* e) {
    // Syncs before showing, since a queued sync may not have run yet.
    syncNow();
    QMainWindow::showEvent(e);
}

void LogWindow::mnuPrint_Click() {
    if (printHandler) {
        // The handler gets the raw log text, with its carriage returns, and the built-in printing
        // is skipped.
        printHandler(log_.text());
        return;
    }
    const QString title = QStringLiteral("Print Log");
    const std::unique_ptr<QPrinter> printer = printerServices().makePrinter();
    if (!printerReady(*printer)) {
        ui().message(QStringLiteral("The log could not be printed: no printer is ready."), title, MsgButtons::Ok,
                     MsgIcon::Warning);
        return;
    }
    PrintRun run(*printer);
    if (!printText(run, log_.text()))
        ui().message(QStringLiteral("The log could not be printed: ") + run.failure(), title, MsgButtons::Ok,
                     MsgIcon::Warning);
}

bool LogWindow::printText(PrintRun& run, const std::string& text) {
    QPainter painter;
    bool drawn = run.begin(painter);
    if (drawn) {
        QPagedPaintDevice& device = run.device();
        QTextDocument doc;
        // Line breaks and page breaks are then measured in the printer's units, so pages match the
        // paper.
        doc.documentLayout()->setPaintDevice(&device);  // lines and pages measured on the device
        doc.setDefaultFont(painter.font());
        doc.setPlainText(forDisplay(text));
        const QRectF page = device.pageLayout().paintRectPixels(run.resolution());
        doc.setTextWidth(page.width());
        doc.setPageSize(QSizeF(page.width(), page.height()));
        // At least one page is drawn, so an empty log still gives a blank page.
        const int pages = qMax(1, doc.pageCount());
        for (int i = 0; i < pages; ++i) {
            // Every page after the first needs a new page; if that fails, drawing stops and
            // finish() is told the run failed.
            if (i > 0 && !run.newPage()) {
                drawn = false;
                break;
            }
            painter.save();
            // Shifts page i's slice of the document up to the top of the sheet and clips the
            // drawing to that slice.
            painter.translate(0, -i * page.height());
            doc.drawContents(&painter, QRectF(0, i * page.height(), page.width(), page.height()));
            painter.restore();
        }
    }
    // Called even when begin() failed, so the run is always ended and its result decides the
    // message.
    return run.finish(painter, drawn);
}

// The menu entry only hides the window; the log and the shown text are kept.
void LogWindow::mnuClose_Click() { hide(); }

void LogWindow::closeEvent(QCloseEvent* e) {
    // The title-bar close button throws the collected text away; logging goes on afresh.
    log_.Reset("");
    // After the reset the shown text is no longer a prefix of the empty log, so the editor is
    // cleared.
    syncNow();
    e->accept();
}

}  // namespace kvr
