#pragma once

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

// Runs Action on the modal window as soon as it shows (the dialog blocks in its own loop).
inline void WhenShown(std::function<void(QWidget *)> Action)
{
    auto *poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, Action] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        Action(modal);
    });
    poll->start();
}

// The dialog's buttons in their order on the window.
inline std::vector<QPushButton *> ButtonsOf(QWidget *Form)
{
    std::vector<QPushButton *> buttons;
    for (int i = 1;; ++i) {
        auto *b = Form->findChild<QPushButton *>(QStringLiteral("Button%1").arg(i));
        if (!b)
            return buttons;
        buttons.push_back(b);
    }
}

// Answers a modal window as a hurried user does: its first button, or closed when it has none.
inline void PressFirstButtonOrClose(QWidget *Modal)
{
    const std::vector<QPushButton *> buttons = ButtonsOf(Modal);
    if (!buttons.empty())
        buttons.front()->click();
    else
        Modal->close();
}

// The application lives on main's stack: shown dialogs register input devices that must go
// before the program's static objects do. Listing the tests happens without the test
// environment, so the headless platform is the default here.
#define ZV_DIALOG_TEST_MAIN()                                                                       \
    int main(int argc, char **argv)                                                                 \
    {                                                                                               \
        ::testing::InitGoogleTest(&argc, argv);                                                     \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))                                         \
            qputenv("QT_QPA_PLATFORM", "offscreen");                                                \
        QApplication app(argc, argv);                                                               \
        return RUN_ALL_TESTS();                                                                     \
    }
