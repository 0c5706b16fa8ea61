/*
 * Drives MessageBoxAlertPresenter::present, which shows a modal QMessageBox and returns the index
 * of the chosen button. Because present blocks, whenShown queues an action on a zero-delay timer.
 * The timer fires inside the modal loop, where the action reads the box and then clicks or closes
 * it, which ends the loop.
 */
#include "platform/linux/MessageBoxAlertPresenter.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace quillet {
namespace {

// Acts on the message box once it runs modally.
void whenShown(std::function<void(QMessageBox&)> action)
{
    // The zero-delay timer fires once present's modal loop is running, so activeModalWidget is the
    // alert box.
    QTimer::singleShot(0, [action = std::move(action)] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        action(*box);
    });
}

QStringList buttonTexts(const QMessageBox& box)
{
    QStringList texts;
    for (QAbstractButton* button : box.buttons()) {
        texts.append(button->text());
    }
    return texts;
}

TEST(MessageBoxAlertPresenterTest, ShowsTheAlertAndAnswersTheChosenButton)
{
    MessageBoxAlertPresenter presenter;
    QString text;
    QString informative;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList titles;
    whenShown([&](QMessageBox& box) {
        text = box.text();
        informative = box.informativeText();
        icon = box.icon();
        titles = buttonTexts(box);
        // Clicking the third button must make present return 2, which ties the order of
        // box.buttons() to the Alert's button list.
        box.buttons().at(2)->click();
    });

    // The Alert carries a style, the message text, the informative text, the button titles and an
    // optional cancel index, here none.
    const int chosen = presenter.present(Alert{AlertStyle::Warning,
                                               QStringLiteral("应用位置提醒"),
                                               QStringLiteral("第一行\n\n第三行"),
                                               {"我知道了", "打开应用程序文件夹", "不再提醒"},
                                               std::nullopt});

    EXPECT_EQ(chosen, 2);
    EXPECT_EQ(text, QStringLiteral("应用位置提醒"));
    EXPECT_EQ(informative, QStringLiteral("第一行\n\n第三行"));
    EXPECT_EQ(icon, QMessageBox::Warning);
    EXPECT_EQ(titles, (QStringList{"我知道了", "打开应用程序文件夹", "不再提醒"}));
}

TEST(MessageBoxAlertPresenterTest, ClosingChoosesTheCancelButton)
{
    MessageBoxAlertPresenter presenter;
    whenShown([](QMessageBox& box) { box.close(); });
    // With a cancel index of 1, closing the box answers 1.
    EXPECT_EQ(presenter.present(Alert{AlertStyle::Critical,
                                      QStringLiteral("发现新版本"),
                                      QString(),
                                      {"前往下载页", "以后再说"},
                                      1}),
              1);

    whenShown([](QMessageBox& box) { box.close(); });
    // With no buttons and no cancel index, closing answers 0.
    EXPECT_EQ(presenter.present(Alert{
                  AlertStyle::Informational, QStringLiteral("好"), QString(), {}, std::nullopt}),
              0);
}

} // namespace
} // namespace quillet
