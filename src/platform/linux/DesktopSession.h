#pragma once

#include <QString>
#include <QUrl>

namespace quillet::desktopsession {

// What the X11 and Wayland application environments do alike.

// The POSIX locale of messages: $LC_ALL, $LC_MESSAGES or $LANG, the first one set.
QString messagesLocale();
// Opens a page, a settings pane or a folder in the default handler; logs a failure.
bool openUrl(const QUrl& url);
// Raises the program's visible windows, giving them the focus when takeFocus.
void raiseOwnWindows(bool takeFocus);

} // namespace quillet::desktopsession
