#pragma once
// "KVR Sudoku - Solve Log": a view of the solve log, shown beside the main window.
// The log itself lives in the core (SolveLog) and is collected whether or not this
// window is shown. "Close Window" only hides the view; the title-bar close button
// discards the text collected so far.
#include <QMainWindow>
#include <functional>
#include <string>

#include "core/solve_log.h"

class QPlainTextEdit;
class QAction;

namespace kvr {

class PrintRun;

class LogWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit LogWindow(SolveLog& log, QWidget* parent = nullptr);
    ~LogWindow() override;

    // What the text box shows, line ends as in the log (CR LF).
    QString shownText() const;
    // Brings the view up to date at once (it otherwise follows the log on the next event round).
    void syncNow();

    // "&Print Log": the whole text, unchanged, to the default printer. A test or a tool
    // may take the text instead through printHandler.
    std::function<void(const std::string&)> printHandler;
    // Prints `text` as one document through `run`, its line breaks as they stand, in the
    // device's own font, as many pages as it takes; false when the run fails (run.failure()
    // tells why).
    static bool printText(PrintRun& run, const std::string& text);

protected:
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void mnuPrint_Click();
    void mnuClose_Click();
    void logChanged();

    SolveLog& log_;
    QPlainTextEdit* text1_ = nullptr;
    std::string shown_;
    bool syncQueued_ = false;
};

}  // namespace kvr
