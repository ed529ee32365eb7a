#pragma once

// A help viewer that only notes what it was asked to show: the application's help file in a
// temporary folder whose context map names one page per context ("<n>.htm"). Restores the help
// as it was when it goes.

#include "DzvCtrl.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>

#include <initializer_list>
#include <memory>
#include <vector>

class THelpRecorder
{
public:
    explicit THelpRecorder(std::initializer_list<int> Contexts)
        : FOldFile(ApplicationHelpFile())
    {
        QDir(FFolder.path()).mkpath(QStringLiteral("hilfe"));
        QByteArray map;
        for (const int context : Contexts) {
            map += QByteArray::number(context) + '=' + QByteArray::number(context) + ".htm\n";
            QFile page(FFolder.filePath(QStringLiteral("hilfe/%1.htm").arg(context)));
            if (page.open(QIODevice::WriteOnly))
                page.write("<html></html>");
        }
        QFile contexts(FFolder.filePath(QStringLiteral("hilfe/contexts.txt")));
        if (contexts.open(QIODevice::WriteOnly))
            contexts.write(map);
        contexts.close();
        SetHelpFolder(FFolder.path());
        SetApplicationHelpFile(FFolder.filePath(QStringLiteral("hilfe.chm")));
        auto shown = FShown;
        SetHtmlHelpFinder([shown]() -> THtmlHelpShow {
            return [shown](const QUrl &Page) {
                shown->push_back(QFileInfo(Page.fileName()).completeBaseName().toInt());
                return true;
            };
        });
        UnloadHtmlHelp();
        LoadHtmlHelp();
    }
    ~THelpRecorder()
    {
        UnloadHtmlHelp();
        SetHtmlHelpFinder(nullptr);
        SetHelpFolder({});
        SetApplicationHelpFile(FOldFile);
        LoadHtmlHelp();
    }
    THelpRecorder(const THelpRecorder &) = delete;
    THelpRecorder &operator=(const THelpRecorder &) = delete;

    // The contexts shown so far, in order.
    std::vector<int> Shown() const { return *FShown; }
    void Clear() { FShown->clear(); }

private:
    QTemporaryDir FFolder;
    QString FOldFile;
    std::shared_ptr<std::vector<int>> FShown = std::make_shared<std::vector<int>>();
};
