/*
 * Shows an Alert as a modal Qt message box and answers the index of the clicked button in the
 * alert's own button order. iconOf maps the alert's style to a box icon. present adds the buttons,
 * picks the default and escape buttons, runs the dialog, then turns the clicked button back into
 * an index.
 */
#include "platform/linux/MessageBoxAlertPresenter.h"

#include <QMessageBox>
#include <QPushButton>

namespace quillet {
namespace {

// Informational, and any value not listed, falls through to the Information icon.
QMessageBox::Icon iconOf(AlertStyle style)
{
    switch (style) {
    case AlertStyle::Warning:
        return QMessageBox::Warning;
    case AlertStyle::Critical:
        return QMessageBox::Critical;
    case AlertStyle::Informational:
        break;
    }
    return QMessageBox::Information;
}

} // namespace

int MessageBoxAlertPresenter::present(const Alert& alert)
{
    QMessageBox box;
    box.setWindowTitle(QStringLiteral("Quillet"));
    box.setIcon(iconOf(alert.style));
    box.setText(alert.messageText);
    box.setInformativeText(alert.informativeText);

    QList<QPushButton*> buttons;
    for (const QString& title : alert.buttonTitles) {
        // One role for all keeps the platform style from reordering the buttons.
        buttons.append(box.addButton(title, QMessageBox::AcceptRole));
    }
    // With no titles, a lone OK button is added so the dialog can still be answered; its index is
    // 0.
    if (buttons.isEmpty()) {
        buttons.append(box.addButton(QMessageBox::Ok));
    }
    box.setDefaultButton(buttons.first());
    // cancelButton counts only when in range: with two buttons, a cancelButton of 2 leaves the
    // escape button unset.
    if (alert.cancelButton && *alert.cancelButton >= 0 && *alert.cancelButton < buttons.size()) {
        box.setEscapeButton(buttons.at(*alert.cancelButton));
    } else if (buttons.size() == 1) {
        box.setEscapeButton(buttons.first());
    }

    box.exec();
    // indexOf answers -1 when the clicked button is not in the list, such as when clickedButton()
    // is null.
    return static_cast<int>(buttons.indexOf(box.clickedButton()));
}

} // namespace quillet
