#pragma once
// The Help menu's commands. Our help is a set of HTML pages in AppPath/help/, opened
// in the desktop's web browser.
//
// Each command does nothing while a scan, an autosolve or a validation runs: pass
// `busy` = ScanBusy || AutoSolveBusy || ValidateBusy.
#include <QUrl>
#include <functional>

namespace kvr {

// Caption for the menu item mnuHelpWeb (the program's own web page).
inline constexpr const char* kHelpWebCaption = "KVR Sudoku &Home Page...";

QUrl helpIndexUrl();  // AppPath + "help/index.html"
QUrl homePageUrl();   // AppPath + "help/about.html"

// Opens `target` in the browser: "Could not find associated Browser" / "Browser Not Found"
// when no program opens web pages, "Web Page not Opened" / "URL Failed" when opening fails.
void openInBrowser(const QUrl& target);

void mnuHelpContents_Click(bool busy);
void mnuHelpWeb_Click(bool busy);
// Shows the revision history window (handed in by the main window) unless busy.
void mnuHelpRevision_Click(bool busy, const std::function<void()>& showRevision);

}  // namespace kvr
