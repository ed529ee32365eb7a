#pragma once

// For the window tests of the app folders that work on a document: a QApplication with the
// document services started as the document tests start them, and the undo tests' fixture (a
// two-sided card, the front page's layers current, a history of 100 steps).

#include "../document/UndoSessionSupport.h"
#include "../foundation/ui/ExtDlgTestSupport.h"

#include <QApplication>
#include <QLocale>
#include <QTimer>

// Answers the next message dialog with the button captioned Caption (polled, so that it also
// finds a dialog opened by another modal one).
inline void AnswerMessage(const QString &Caption, int Tries = 4000)
{
    QTimer::singleShot(5, [Caption, Tries] {
        if (QWidget *modal = QApplication::activeModalWidget(); modal && modal->isVisible())
            for (QPushButton *button : modal->findChildren<QPushButton *>())
                if (button->text().remove(u'&') == Caption && button->isVisible()) {
                    button->click();
                    return;
                }
        if (Tries > 0)
            AnswerMessage(Caption, Tries - 1);
    });
}

#define ZV_APP_DOCUMENT_TEST_MAIN()                                                                          \
    int main(int argc, char **argv)                                                                          \
    {                                                                                                        \
        ::testing::InitGoogleTest(&argc, argv);                                                              \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))                                                  \
            qputenv("QT_QPA_PLATFORM", "offscreen");                                                         \
        QApplication app(argc, argv);                                                                        \
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));                                     \
        size_t started = 0;                                                                                  \
        for (const docsession::TStep &step : docsession::Steps) {                                            \
            step.first();                                                                                    \
            ++started;                                                                                       \
        }                                                                                                    \
        const int result = RUN_ALL_TESTS();                                                                  \
        while (started > 0)                                                                                  \
            docsession::Steps[--started].second();                                                           \
        return result;                                                                                       \
    }
