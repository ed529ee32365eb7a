#pragma once

// Gives the pictures of a folder to the characters of a picture font: the folder's pictures as
// thumbnails above, the 90 characters below; a thumbnail is dragged onto a character, a picture
// moved from one character to another, or a selected thumbnail given to the character typed.

#include "GraphicsFontCharsInfo.h"

#include <QDialog>

#include <array>
#include <cstdint>
#include <vector>

class QFileSystemModel;
class QLabel;
class QScrollArea;
class QTimer;
class QTreeView;
class TFraGraphicFontChar;
class TFraGraphicFontFile;
class TGraphicFont;
class TImgButton;
class TZovScrollBox;

class TDlgGraphicsFontChars : public QDialog
{
    Q_OBJECT

public:
    explicit TDlgGraphicsFontChars(QWidget *Parent = nullptr);
    ~TDlgGraphicsFontChars() override;

    // Made on first use and kept until Done.
    static TDlgGraphicsFontChars *Instance();
    static void Done();
    // Shows GraphicFont's characters; after "Übernehmen" (true) the new pictures replace the
    // font's characters and characters emptied here are emptied in the font.
    static bool Execute(TGraphicFont *GraphicFont);

    // Chooses the folder in the tree; while the dialog shows, its pictures are listed.
    void ShowFolder(const QString &Path);
    TFraGraphicFontChar *CharFrame(int32_t Index) const { return FCharFrames.at(size_t(Index)); }
    int32_t FileFrameCount() const { return int32_t(FFileFrames.size()); }
    TFraGraphicFontFile *FileFrame(int32_t Index) const { return FFileFrames.at(size_t(Index)); }
    int32_t SelIndex() const { return FSelIndex; }
    bool Changed() const { return FChanged; }
    // The list is to be filled or thumbnails are loading or waiting to load.
    bool Loading() const;
    const TGraphicsFontCharsInfos &Infos() const { return FInfos; }

    QLabel *Label1;
    QTreeView *ShellTreeView1;
    QFileSystemModel *FolderModel;
    QLabel *Label2;
    TZovScrollBox *SCGraphicFiles;
    QScrollArea *SCGraphicChars;
    TImgButton *BtnOK;
    TImgButton *BtnCancel;
    TImgButton *BtnHelp;
    // Starts the loading of the thumbnails that are not visible.
    QTimer *Timer1;

public slots:
    void done(int Result) override;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;
    void showEvent(QShowEvent *Event) override;
    void hideEvent(QHideEvent *Event) override;

private:
    enum TLoadPass : uint8_t { lpNone, lpVisible, lpBackground };

    void Prepare(TGraphicFont *GraphicFont);
    void Finish(bool TakeOver);
    QString TreeFolder() const;
    void FolderChanged();
    void RequestFillList();
    void FillFileList();
    void FillFrames();
    void MarkAssignedFiles();
    void FreeFileFrames();
    void StopLoad();
    void StartVisibleLoad();
    void RequestVisibleLoad();
    void LoadStep();
    void Timer1Timer();
    void SelectFile(TFraGraphicFontFile *Frame);
    bool KeyTyped(const QString &Text);
    void CharChanged();
    void DropAccept(QChar Ch, bool &Accept);
    bool AskVerwerfen();
    // Frames may not be freed now: a question or a drag runs its own event loop.
    bool Busy() const;

    TGraphicFont *FGraphicFont = nullptr;
    std::array<TFraGraphicFontChar *, 90> FCharFrames{};
    std::vector<TFraGraphicFontFile *> FFileFrames;
    int32_t FSelIndex = -1;
    int32_t FLoadIndex = 0;
    bool FReload = false;
    bool FChanged = false;
    TGraphicsFontCharsInfos FInfos;
    TLoadPass FPass = lpNone;
    int32_t FVisibleIndex = 0;
    // One thumbnail per tick, so that the window stays responsive.
    QTimer *FStepTimer;
    bool FFillRequested = false;
    bool FVisibleRequested = false;
    bool FFilling = false;
    int FQuestions = 0;
};
