#pragma once

#include <QComboBox>
#include <QFrame>
#include <QString>

#include <cstdint>
#include <functional>

class QPainter;
class QPushButton;
class QRect;
class TGPTexture;

// Paints one list entry: a tiled swatch of the texture, then its caption, cut with an ellipsis.
void PaintMusterItem(QPainter &Painter, const QRect &R, TGPTexture *Texture, const QString &Caption,
                     bool Selected, const QPalette &Palette);

// The list of the chooser: its closed face shows the chosen entry as the open list does.
class TMusterComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit TMusterComboBox(QWidget *Parent = nullptr);

    TGPTexture *TextureAt(int Index) const;

protected:
    void paintEvent(QPaintEvent *Event) override;
};

// Compact texture chooser of the fill and frame editors: a list of the library's textures with a
// swatch each, and a button that adds a picture file to the library and the list.
class TGPMusterBox : public QFrame
{
    Q_OBJECT

public:
    explicit TGPMusterBox(QWidget *AOwner = nullptr);
    ~TGPMusterBox() override;

    // Adds the file to the texture library and selects it; raises the stream errors of the library.
    void LoadAndAddBitmap(const QString &FileName);
    // Refills the list from the library and shows its first entry; nothing is notified.
    void Reload();

    bool AutoLoad() const { return FAutoLoad; }
    void SetAutoLoad(bool Value) { FAutoLoad = Value; }
    int32_t BtnWidth() const;
    void SetBtnWidth(int32_t Value);
    int32_t ItemIndex() const { return FItemIndex; }
    void SetItemIndex(int32_t Value);
    // The folder added pictures are copied into.
    const QString &Path() const { return FPath; }
    void SetPath(const QString &Value) { FPath = Value; }
    // The caption of the selected entry; setting it selects the entry of that caption, if any.
    QString Text() const;
    void SetText(const QString &Value);
    // The selected texture, or the library's not-found texture; setting it selects its entry, if any.
    TGPTexture *Texture() const;
    void SetTexture(TGPTexture *Value);

    std::function<void(TGPMusterBox *)> OnChange;
    std::function<void(TGPMusterBox *)> OnBtnClick;

    TMusterComboBox *ComboBox() const { return FComboBox; }
    QPushButton *ImgButton() const { return FImgButton; }

protected:
    void resizeEvent(QResizeEvent *Event) override;

private:
    void UpdateLayout();
    void Notify();
    void ComboPick(int Index);
    void ButtonClick();
    // The add dialog; answers false when it was cancelled.
    bool ChooseFile(QString &FileName);
    void AddChosenFile(const QString &FileName);
    void SelectIndex(int Index);

    TMusterComboBox *FComboBox = nullptr;
    QPushButton *FImgButton = nullptr;
    // 0 until a pick or a setter changes it, also after Reload.
    int32_t FItemIndex = 0;
    bool FAutoLoad = false;
    bool FDoNotify = false;
    QString FPath;
};
