/*
 * Holds the program's revision history as a constant table of version titles and their change
 * lines, joins it into one text, and shows that text read-only in a fixed-size dialog.
 * historyText() is static, so the text can be built without a window. The constructor builds the
 * controls, then Form_Load() centres the dialog, stores the CR LF text in text_, and shows a copy
 * that uses plain line feeds.
 */
#include "windows/revision_window.h"

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <initializer_list>

namespace kvr {

namespace {

// Twips to pixels at 15 twips a pixel, truncating.
constexpr int px(int twips) { return twips / 15; }

// One version: its heading and its change lines, in the order they are shown.
struct VersionBlock {
    const char* title;
    std::initializer_list<const char*> lines;
};

// Kept in release order. historyText walks it from first to last, so the oldest version is shown
// first.
const VersionBlock kHistory[] = {
    {"VERSION 1.0", {"- released on Fri May 04, 2007"}},
    {"VERSION 1.1",
     {"- released on Sat May 05, 2007", "- bug fixed on creating shortcut during installation",
      "- added new option to disable pencilmarks in first 3 levels", "- added new option to dim pencilmarks",
      "- added new option to customize hint-colors and user-colors", "- updated the helpfile for the new options"}},
    {"VERSION 1.2",
     {"- released on Wed May 09, 2007",
      "- added row and column indicators, showing the used numbers in each row and column",
      "- added a sudoku link-page in the helpfile", "- added this revision history"}},
    {"VERSION 1.3",
     {"- released on Sun April 13, 2008", "- added 'Hidden Subset' lookup routines",
      "- switched hidden and naked single lookup order"}},
    {"VERSION 1.4",
     {"- released on Fri April 10, 2009", "- added 'Two String Kite' lookup routine",
      "- added 'Skyscraper' lookup routine", "- added 'Multi Colouring' lookup routine",
      "- added 'Sue-de-Coq' lookup routine", "- added 'Unique Rectangle' lookup routines",
      "- added 'Avoidable Rectangle' lookup routine", "- added 'Bivalue Universal Grave' lookup routine",
      "- added 'Nice Loop' lookup routines", "- added 'Alternating Inference Chain' lookup routines",
      "- split up 'Aligned Pair Exclusion' and 'Extended Aligned Pair Exclusion' lookup routines",
      "- split up 'Aligned Triple Exclusion' and 'Extended Aligned Triple Exclusion' lookup routines",
      "- changed the default order of solving techniques", "- renamed 'Single Chain' to 'Simple Colouring'",
      "- bug fixed in 'JellyFish' lookup routine", "- bug fixed in 'Finned X-Wing' lookup routine",
      "- added 'Scan' button on Main Window", "- changed Help-file into a HTML version"}},
    {"VERSION 2.0",
     {"- released on Tue March 16, 2010", "- new 'Main Window' interface with Menu", "- added 'Restart' function",
      "- bug fixed in 'Pencilmark mode' switch", "- added Sudoku Generator", "- assigned function 'New' to Generator",
      "- function 'Next' replaces the old 'New' function", "- added Print function to 'Log'",
      "- added Print function to 'Small Hint Window'", "- added Save function to 'Small Hint Window'",
      "- bug fixed in 'Validate' function"}},
    {"VERSION 2.1", {"- released on Fri July 9, 2010", "- improved generator"}},
    {"VERSION 2.2", {"- released on Mon April 16, 2012", "- added 'ALS-xz' lookup routine"}},
    {"VERSION 2.3",
     {"- released on Mon April 30, 2012", "- added '3D Medusa' lookup routine",
      "- added 'Forching Chain' lookup routine", "- bug fix in 'Sue-de-Coq' lookup routine"}},
    {"VERSION 2.4",
     {"- released on Fri May 24, 2013", "- added 'MultiFish' lookup routine", "- bug fix in '3D Medusa' lookup routine",
      "- bug fix in build-in sudoku generator", "- changed the strategy to refill the stock"}},
    {"VERSION 2.5",
     {"- released on Sun April 26, 2015", "- new strategy for build-in sudoku generator",
      "- throwed out stock, generated sudokus are added to main files"}},
    {"VERSION 2.6",
     {"- released on Mon Februari 3, 2020", "- application folder no longer used to write program data",
      "- windows register used to keep option settings instead of ini-files"}},
};

}  // namespace

// Each version becomes its title line, one line per change, and an empty line, with every line
// ended by CR LF. A version with two changes therefore adds four CR LF pairs.
QString RevisionWindow::historyText() {
    QString t;
    for (const VersionBlock& b : kHistory) {
        t += QString::fromLatin1(b.title) + "\r\n";
        for (const char* line : b.lines) t += QString::fromLatin1(line) + "\r\n";
        t += "\r\n";
    }
    return t;
}

// The twip sizes give a fixed dialog of 489 by 344 pixels.
RevisionWindow::RevisionWindow(QWidget* parent) : QDialog(parent) {
    setObjectName("FormRevision");
    setWindowTitle("KVR Sudoku - Revision History");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(px(7335), px(5160));

    text1_ = new QPlainTextEdit(this);
    text1_->setObjectName("Text1");
    text1_->setReadOnly(true);
    text1_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    text1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text1_->setGeometry(px(120), px(120), px(7095), px(4215));

    auto* close = new QPushButton("Close", this);
    close->setObjectName("Command1");
    close->setGeometry(px(3120), px(4560), px(1215), px(495));
    close->setDefault(true);  // Enter closes; Escape closes as the dialog's reject
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    Form_Load();
}

// Centres using only the screen's width and height, not its position.
void RevisionWindow::Form_Load() {
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect r = screen->geometry();
        move((r.width() - width()) / 2, (r.height() - height()) / 2);
    }
    text_ = historyText();
    QString shown = text_;
    // The editor is given LF line ends, while text_ keeps the CR LF form that text() returns.
    shown.replace("\r\n", "\n");
    text1_->setPlainText(shown);
}

}  // namespace kvr
