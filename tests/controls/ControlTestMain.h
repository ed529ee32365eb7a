#pragma once

#include <QApplication>
#include <QLocale>

#include <gtest/gtest.h>

// Control tests run as the program does: numbers in the German locale.
#define ZV_CONTROL_TEST_MAIN()                                                                               \
    int main(int argc, char **argv)                                                                          \
    {                                                                                                        \
        ::testing::InitGoogleTest(&argc, argv);                                                              \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))                                                  \
            qputenv("QT_QPA_PLATFORM", "offscreen");                                                         \
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));                                     \
        QApplication app(argc, argv);                                                                        \
        return RUN_ALL_TESTS();                                                                              \
    }
