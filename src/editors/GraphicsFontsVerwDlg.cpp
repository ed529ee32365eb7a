/*
 * Runs a modal manager for the picture fonts of the pool: an owner-drawn list, a preview of the
 * chosen font and buttons that open the font editor. A list row carries its font pointer as the
 * row's object, and LBSchriftenChanged turns the current row into FGraphicFont, which the preview
 * and the edit button follow. The dialog doesn't own these pointers, so Execute refills the list
 * before each showing and BtnNeuClick does so again after adding a font. Selection changes made by
 * code end in LBSchriftenChanged too, which keeps list, preview and button in step.
 */
#include "GraphicsFontsVerwDlg.h"

#include "DataComboBox.h"
#include "DzvCtrl.h"
#include "ExtDlgControls.h"
#include "FormFont.h"
#include "FormPlacement.h"
#include "GraphicFonts.h"
#include "GraphicsFontsDlg.h"
#include "ImageButtons.h"
#include "MenueImages.h"
#include "MyGDIPOBJ.h"
#include "ZentralImages.h"
#include "ZovPanel.h"

#include <QLabel>
#include <QPainter>
#include <QPointer>

#include <memory>
#include <utility>
#include <vector>

namespace {

// The QPointer turns null by itself when the main window deletes the dialog as its child, so
// Instance() then makes a new one instead of returning a dangling pointer.
QPointer<TDlgGraphicsFontVerw> &GFVerwInstance()
{
    static QPointer<TDlgGraphicsFontVerw> instance;
    return instance;
}

TImgButton *GFVerwButton(QWidget *Parent, TImgButtonKind Kind, const QString &Caption, int X, int Y, int W)
{
    auto *button = new TImgButton(Parent);
    button->SetKind(Kind);
    button->SetCaption(Caption);
    // Caption and modal result come after the kind, so they have the last word over what the kind
    // may set. With a result of 0, closing is left to the click handlers.
    button->SetModalResult(0);
    button->setGeometry(X, Y, W, 30);
    return button;
}

} // namespace

// Keeps the pointer without owning it, so the font must live until another one or null is set. It
// repaints even for the same pointer, whose content may have changed.
void TGFPreviewBox::SetFont(TGraphicFont *Value)
{
    FFont = Value;
    update();
}

void TGFPreviewBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!FFont) {
        painter.fillRect(rect(), QColor(0xC0, 0xC0, 0xC0));
        return;
    }
    painter.fillRect(rect(), palette().color(QPalette::Window));
    // Draws through the painter that is already open, because Qt allows only one active painter on
    // a widget at a time.
    TMyGraphics graphics(this, false, true, &painter);
    FFont->DrawChars(&graphics, TGPRectF{0.0f, 0.0f, float(width()), float(height())});
}

TDlgGraphicsFontVerw *TDlgGraphicsFontVerw::Instance()
{
    QPointer<TDlgGraphicsFontVerw> &instance = GFVerwInstance();
    if (!instance)
        instance = new TDlgGraphicsFontVerw(MainForm());
    return instance;
}

// Deleting null does nothing, so this may run when no dialog was made, or twice. The deletion also
// clears the QPointer.
void TDlgGraphicsFontVerw::Done()
{
    delete GFVerwInstance().data();
}

TDlgGraphicsFontVerw::TDlgGraphicsFontVerw(QWidget *Parent) : QDialog(Parent)
{
    setObjectName(QStringLiteral("DlgGraphicsFontVerw"));
    setWindowTitle(QStringLiteral("Verwaltung der Grafikschriften:"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFont(TahomaFormFont(13));
    setFixedSize(852, 432);
    SetHelpContext(this, 103);

    auto *label = new QLabel(QStringLiteral("Verfügbare Grafikschriften:"), this);
    label->setGeometry(8, 4, 300, 18);
    LBSchriften = new TMyListBox(this);
    LBSchriften->setGeometry(8, 24, 409, 369);
    LBSchriften->SetStyle(lbOwnerDrawFixed);
    LBSchriften->SetItemHeight(40);
    LBSchriften->OnDrawItem = [this](QWidget *, QPainter &Canvas, int Index, const QRect &Rect,
                                     bool Selected) {
        if (auto *font = static_cast<TGraphicFont *>(LBSchriften->Object(Index)))
            font->DrawListItem(Canvas, Rect, Selected);
    };
    LBSchriften->OnChanged = [this] { LBSchriftenChanged(); };

    ZovGroupBox1 = new TZovGroupBox(QStringLiteral("Ausgewählte Schrift:"), this);
    ZovGroupBox1->setGeometry(428, 16, 416, 330);
    PBSchrift = new TGFPreviewBox(ZovGroupBox1);
    PBSchrift->setGeometry(6, 18, 404, 305);

    BtnNeu = GFVerwButton(this, bkNew, QStringLiteral("&Hinzufügen"), 8, 396, 130);
    connect(BtnNeu, &QPushButton::clicked, this, [this] { BtnNeuClick(); });
    BtnAendern = GFVerwButton(this, bkEdit, QStringLiteral("&Bearbeiten"), 144, 396, 130);
    BtnAendern->setEnabled(false);
    connect(BtnAendern, &QPushButton::clicked, this, [this] { BtnAendernClick(); });
    BtnLoeschen = GFVerwButton(this, bkDelete, QStringLiteral("&Löschen"), 280, 396, 130);
    BtnLoeschen->setEnabled(false);
    BtnLoeschen->hide();
    // The picture-font pictures of the menu list, not the stock ones of the kinds.
    SetListImage(*BtnNeu, TImageListKind::ILMenue22, 98);
    SetListImage(*BtnAendern, TImageListKind::ILMenue22, 96);
    SetListImage(*BtnLoeschen, TImageListKind::ILMenue22, 97);
    BtnSchliessen = GFVerwButton(this, bkClose, QStringLiteral("&Schließen"), 588, 396, 124);
    connect(BtnSchliessen, &QPushButton::clicked, this, [this] { accept(); });
    BtnHilfe = GFVerwButton(this, bkHelp, QStringLiteral("&Hilfe"), 720, 396, 124);
    connect(BtnHilfe, &QPushButton::clicked, this, [this] { AppHelpContext(HelpContextOf(this)); });
}

// The list is a child and dies only in the base class destructor, after this class's part is gone.
// Its callbacks capture this, so they are taken off first.
TDlgGraphicsFontVerw::~TDlgGraphicsFontVerw()
{
    LBSchriften->OnChanged = nullptr;
    LBSchriften->OnDrawItem = nullptr;
}

void TDlgGraphicsFontVerw::FillList()
{
    // The handler is taken off while rows go and come, so no half-filled state reaches the
    // preview. The single call at the end then replaces FGraphicFont, which still holds the choice
    // from before the refill.
    const auto handler = std::exchange(LBSchriften->OnChanged, nullptr);
    LBSchriften->clear();
    std::vector<std::pair<QString, TGraphicFont *>> fonts;
    if (const TGraphicsFontsPool *pool = GraphicsFontsPool())
        pool->FillStrings(fonts);
    for (const auto &[name, font] : fonts)
        LBSchriften->AddItem(name, font);
    LBSchriften->OnChanged = handler;
    LBSchriftenChanged();
}

void TDlgGraphicsFontVerw::Execute()
{
    FillList();
    // Centres on the main window: a centre of (600, 500) puts the 852 by 432 dialog at (174, 284).
    if (QWidget *main = MainForm())
        move(main->frameGeometry().center() - QPoint(width() / 2, height() / 2));
    exec();
}

void TDlgGraphicsFontVerw::LBSchriftenChanged()
{
    const int row = LBSchriften->currentRow();
    // A list can have a current row that isn't selected, so the row alone doesn't count as a
    // choice. An empty list gives row -1 and thus no font.
    const bool chosen = row >= 0 && LBSchriften->item(row) && LBSchriften->item(row)->isSelected();
    FGraphicFont = chosen ? static_cast<TGraphicFont *>(LBSchriften->Object(row)) : nullptr;
    BtnAendern->setEnabled(FGraphicFont != nullptr);
    PBSchrift->SetFont(FGraphicFont);
}

void TDlgGraphicsFontVerw::Choose(TGraphicFont *Font)
{
    for (int i = 0; i < LBSchriften->count(); ++i)
        if (LBSchriften->Object(i) == Font) {
            LBSchriften->setCurrentRow(i);
            break;
        }
    // Called even if setCurrentRow has already reported the change, since the row may have been
    // current before. A second call only works out the same state again.
    LBSchriftenChanged();
}

void TDlgGraphicsFontVerw::BtnNeuClick()
{
    auto font = std::make_unique<TGraphicFont>();
    if (!TDlgGraphicFonts::Execute(font.get()))
        return;
    // Until here a cancelled editor simply destroys the new font. Now ownership moves on, so the
    // returned pointer is the one to look for in the refilled list.
    TGraphicFont *added = AddSavedFontToPool(std::move(font));
    FillList();
    Choose(added);
}

void TDlgGraphicsFontVerw::BtnAendernClick()
{
    if (FGraphicFont && TDlgGraphicFonts::Execute(FGraphicFont)) {
        PBSchrift->update();
        // The font was changed in place and its pointer still fits the row, so painting again is
        // enough. The rows are painted on the viewport, hence the update there.
        LBSchriften->viewport()->update();
    }
}
