#pragma once

// The rich-edit tests run with a widget application, GDI+ and its drawing objects (the card's
// RTF painter draws what the control wrote), numbers in the German locale.

#include "../../graphics/GdiPStuffTestSupport.h"

#include <QApplication>
#include <QLocale>

#include <gtest/gtest.h>

#define ZV_RICH_EDIT_TEST_MAIN()                                                                             \
    int main(int argc, char **argv)                                                                          \
    {                                                                                                        \
        ::testing::InitGoogleTest(&argc, argv);                                                              \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))                                                  \
            qputenv("QT_QPA_PLATFORM", "offscreen");                                                         \
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));                                     \
        QApplication app(argc, argv);                                                                        \
        ::testing::AddGlobalTestEnvironment(new GdiPStuffEnvironment);                                       \
        return RUN_ALL_TESTS();                                                                              \
    }

// A stored layout's rich text as the platform control wrote it: Arial and a symbol font, red and
// yellow; a bold red centred line, a highlighted line with "Grüße €", a bullet, tabs with leaders.
inline const QByteArray FixtureRtf =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
    "{\\f1\\fnil\\fcharset2 Symbol;}}\r\n"
    "{\\colortbl ;\\red255\\green0\\blue0;\\red255\\green255\\blue0;}\r\n"
    "{\\*\\generator Riched20 5.50.99.2014;}\\viewkind4\\uc1\\pard\\qc\\lang1031\\b\\cf1\\f0\\fs24 "
    "Zovan\\b0\\cf0\\par\r\n"
    "\\pard\\highlight2 Gr\\'fc\\'dfe \\'80\\highlight0\\par\r\n"
    "{\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'B7}}\\fi-360\\li360 "
    "Punkt\\par\r\n"
    "\\pard\\tqr\\tldot\\tx5000\\tqdec\\tx7000 Name\\tab 12,50\\par\r\n"
    "}\r\n";
