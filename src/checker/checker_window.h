#pragma once
// The checker window ("FormCheck"): browses the nine level collections record by record
// and checks and re-files their sudokus. A thin dialog over CheckerModel: it forwards the
// clicks and shows the model's state after each command and at every yield of a run.
//
// Created at its first opening and only hidden by Close; the title-bar close box and
// Escape never close it, and Close does nothing while a run is going.
#include <QDialog>
#include <array>
#include <memory>

#include "checker/model/checker_model.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QWidget;

namespace kvr {

class CheckerWindow : public QDialog {
    Q_OBJECT
public:
    // The collections of `dataPath`; the rating ladder uses `techniques` and writes `log`.
    CheckerWindow(const QString& dataPath, const TechniqueSettings& techniques, SolveLog* log,
                  QWidget* parent = nullptr);
    ~CheckerWindow() override;

    CheckerModel& model() { return *model_; }
    // Shows the model's state in the widgets.
    void refresh();

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QPushButton* button(const char* name, const QString& caption, QWidget* parent);

    std::unique_ptr<CheckerDialogs> dialogs_;
    std::unique_ptr<CheckerModel> model_;
    std::array<QPushButton*, CheckerModel::kButtonCount> buttons_{};
    std::array<QLabel*, 81> givens_{}, solution_{};
    QWidget* panel_ = nullptr;
    QProgressBar* progress1_ = nullptr;
    QProgressBar* progress2_ = nullptr;
    QLabel* importProgress_ = nullptr;
    QLabel* label4_ = nullptr;
    QLabel* label6_ = nullptr;
    QLabel* label5_ = nullptr;
    QLabel* solvingLevel_ = nullptr;
    QPushButton* solve_ = nullptr;
};

}  // namespace kvr
