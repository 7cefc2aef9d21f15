/*
 * Builds help page URLs under the application folder and opens them in the desktop browser,
 * showing a warning box when no browser exists or opening fails; each menu handler does nothing
 * while busy.
 */
#include "game/help.h"

#include "platform/paths.h"
#include "platform/ui_services.h"

namespace kvr {

QUrl helpIndexUrl() { return QUrl::fromLocalFile(AppPath() + QStringLiteral("help/index.html")); }
QUrl homePageUrl() { return QUrl::fromLocalFile(AppPath() + QStringLiteral("help/about.html")); }

void openInBrowser(const QUrl& target) {
    // Checked before opening, so a missing browser gets its own message instead of the generic
    // open failure.
    if (!ui().hasBrowser()) {
        ui().message(QStringLiteral("Could not find associated Browser"), QStringLiteral("Browser Not Found"),
                     MsgButtons::Ok, MsgIcon::Warning);
        return;
    }
    if (!ui().openUrl(target))
        ui().message(QStringLiteral("Web Page not Opened"), QStringLiteral("URL Failed"), MsgButtons::Ok, MsgIcon::Warning);
}

void mnuHelpContents_Click(bool busy) {
    if (!busy) openInBrowser(helpIndexUrl());
}

void mnuHelpWeb_Click(bool busy) {
    if (!busy) openInBrowser(homePageUrl());
}

void mnuHelpRevision_Click(bool busy, const std::function<void()>& showRevision) {
    // An empty function is skipped as well as a busy state.
    if (!busy && showRevision) showRevision();
}

}  // namespace kvr
