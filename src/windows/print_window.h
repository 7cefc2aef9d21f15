#pragma once
// The print window ("KVR Sudoku - Print"): level, range, pages, sudokus a page, the
// board's sudoku, pencilmarks and solutions, a preview of the page layout, and the
// print run itself. A thin dialog over PrintModel; the choices and the board's sudoku
// come through printHandOver().
//
// The main window makes it hidden at start-up and opens it with openModal(), which
// restores the choices and sets up the printer first. Close and Escape keep the
// choices and only hide the window; the title-bar close button discards it without
// keeping them (closedByTitleBar()), and the opener deletes it.
#include <QDialog>
#include <QPrinter>
#include <array>
#include <memory>
#include <optional>

#include "windows/model/print_model.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;

namespace kvr {

class PrintRun;
class UiServices;

class PrintWindow : public QDialog {
    Q_OBJECT
public:
    explicit PrintWindow(UiServices& ui, QWidget* parent = nullptr);

    // Activation, then the window modally; returns at once (after the printer message)
    // when the printer cannot be set up.
    void openModal();

    const PrintModel& model() const { return model_; }
    const std::optional<PageMetrics>& metrics() const { return metrics_; }
    bool closedByTitleBar() const { return closedByTitleBar_; }

    // The print run with the window's choices: reads every sudoku first, then asks for
    // the printer and draws the pages. False when nothing (or not all) was printed.
    bool print();
    // Draws a plan through a run on the printer already chosen; false when the printer or the
    // file failed.
    static bool printPlan(PrintRun& run, const PageMetrics& m, const PrintPlan& plan, const PrintChoices& choices);

public slots:
    void reject() override;  // Escape: Close

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    bool activate();
    void newPrinter();
    void refresh();
    void Command1_Click();  // Close
    void Command2_Click();  // Print

    UiServices& ui_;
    PrintModel model_;
    std::unique_ptr<QPrinter> printer_;  // keeps the dialog's choices from one run to the next
    std::optional<PageMetrics> metrics_;
    bool closedByTitleBar_ = false;
    bool closing_ = false;
    bool refreshing_ = false;

    QComboBox* level_ = nullptr;
    std::array<QRadioButton*, 3> perPage_{};
    QSlider* slider_ = nullptr;
    QCheckBox* onScreen_ = nullptr;
    QCheckBox* currentState_ = nullptr;
    QCheckBox* pencils_ = nullptr;
    QCheckBox* solutions_ = nullptr;
    QLabel* fromLabel_ = nullptr;
    QLineEdit* from_ = nullptr;
    QLabel* to_ = nullptr;
    QLabel* preview_ = nullptr;
    QPushButton* print_ = nullptr;
    QString shownPreview_;
};

}  // namespace kvr
