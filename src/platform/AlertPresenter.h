#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace quillet {

enum class AlertStyle { Informational, Warning, Critical };

// A modal question to the user. The first button is the default one.
struct Alert {
    AlertStyle style = AlertStyle::Informational;
    QString messageText;
    QString informativeText;
    // Titles in the order the buttons are shown; no title gives one plain OK button.
    QStringList buttonTitles;
    // The button that Escape and the window's close button choose; without one the
    // alert only closes through a button (a single button is always its own escape).
    std::optional<int> cancelButton;

    friend bool operator==(const Alert&, const Alert&) = default;
};

// Shows alerts and waits for the user's answer.
class AlertPresenter {
public:
    virtual ~AlertPresenter() = default;

    // Shows alert modally and answers the index of the chosen button, or -1 when the
    // alert ended without a choice.
    virtual int present(const Alert& alert) = 0;
};

} // namespace quillet
