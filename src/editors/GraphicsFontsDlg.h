#pragma once

// The editor of one picture font: its 90 characters in frames, the width of the blank and the
// gap between characters, saved into the picture-font folder.

#include <QDialog>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>

class QLabel;
class QScrollArea;
class TFloatInput;
class TFraGraphicsFonts;
class TGraphicFont;
class TImgButton;

// Asks for the file of a new font inside Folder; the chosen path, empty when cancelled.
using TGFNameChooser = std::function<QString(QWidget *Parent, const QString &Folder)>;
// An empty function restores the platform's save dialog kept in the folder.
void SetGFNameChooser(TGFNameChooser Chooser);

// Every graphic text of the document set in Font is laid out and drawn anew before its next paint.
void RelayoutGraphicTexts(const TGraphicFont *Font);

// A new font the editor saved goes into the pool. Saved over an installed font of that name, the
// installed one reads the file again (the pool keeps one font per name), and its texts are laid
// out anew. Answers the pool's font of that name.
TGraphicFont *AddSavedFontToPool(std::unique_ptr<TGraphicFont> Font);

class TDlgGraphicFonts : public QDialog
{
    Q_OBJECT

public:
    explicit TDlgGraphicFonts(QWidget *Parent = nullptr);
    ~TDlgGraphicFonts() override;

    // Edits GraphicFont in a window of its own; true when it was saved.
    static bool Execute(TGraphicFont *GraphicFont);
    // The editor while Execute runs, else null.
    static TDlgGraphicFonts *Active();

    // Shows the font's values and characters, both change marks cleared.
    void Prepare(TGraphicFont *GraphicFont);
    // The files in name order (case ignored) into the frames from StartIdx on; files beyond the
    // last frame are left out. Answers the files that are no usable picture.
    QStringList SetMultiChars(const QStringList &Files, int32_t StartIdx);

    TFraGraphicsFonts *Frame(int32_t Index) const { return FFrames.at(size_t(Index)); }
    bool Changed() const { return FChanged; }
    bool Saved() const { return FSaved; }
    bool AnyChanged() const;

    TImgButton *BtnUebernehmen;
    TImgButton *BtnVerwerfen;
    TImgButton *BtnHelp;
    TImgButton *BtnZuordnen;
    QScrollArea *SCZeichen;
    QLabel *Label1;
    QLabel *Label2;
    QLabel *Label3;
    TFloatInput *FISpaceSize;
    TFloatInput *FICharSpace;

public slots:
    void done(int Result) override;

private:
    void BtnZuordnenClick();
    void BtnUebernehmenClick();
    bool AskName(QString &Name);
    // Writes a copy of what the editor shows under Name; false after the error was shown.
    bool SaveCopy(const QString &Name);
    void TakeIntoFont(const QString &Name);

    std::array<TFraGraphicsFonts *, 90> FFrames{};
    bool FChanged = false;
    bool FSaved = false;
    TGraphicFont *FGraphicFont = nullptr;
    // The name asked for a new font, kept when its save failed so it is not asked again.
    QString FNewName;
};
