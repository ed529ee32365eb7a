/*
 * Runs a modal font dialog whose single instance is kept between calls. The two Execute()
 * overloads load size, colour and face into the controls, let ShowFontDialog() set the family and
 * run the dialog, and write the result back only on confirmation. SetFontFamily() finds out which
 * faces a family offers; it and the handlers for face, size and text end in CheckFontStyle(). That
 * method decides on the OK button and fills the FVorschau fields, from which LayoutVorschau()
 * sizes the preview and PaintVorschau() draws it. The boxes are plain widgets painted through
 * eventFilter(). A face number is a bit set throughout: 1 for bold, 2 for italic.
 */
#include "SchriftenDlg.h"

#include "ColorStuff.h"
#include "DzvCtrl.h"
#include "EditorDialogs.h"
#include "ExtDlgButtonKinds.h"
#include "ExtDlgControls.h"
#include "FontClassChoice.h"
#include "FontInfo.h"
#include "ImageButtons.h"
#include "MyButtonControls.h"
#include "MyFormTextAttributes.h"
#include "MyGDIPOBJ.h"
#include "NumInput.h"
#include "PromptEditing.h"
#include "ZovPanel.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t HelpCtxSchriften = 249;
constexpr int SchriftenClientHeight = 609;
const QString SchriftenPangram =
    QStringLiteral("Zwölf Boxkämpfer jagen Viktor quer über den großen Sylter Deich.");

std::unique_ptr<TDlgSchriften> &SchriftenInstance()
{
    // Created empty on the first call. A dialog that FreeInstance() has not released is destroyed
    // with the other statics at program end.
    static std::unique_ptr<TDlgSchriften> instance;
    return instance;
}

const char16_t *SchriftenFaceName(int Style)
{
    static const char16_t *names[4] = {u"Normal", u"Fett", u"Kursiv", u"Fett kursiv"};
    // The mask keeps the index inside the four names; bold and italic together give 3.
    return names[Style & 3];
}

QFont SchriftenFont(const QString &Family, int Style, double PixelSize)
{
    QFont font(Family);
    // Qt needs a pixel size above 0, so tiny sizes become 1; 17.64 is rounded to 18.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(PixelSize))));
    font.setBold((Style & 1) != 0);
    font.setItalic((Style & 2) != 0);
    return font;
}

// 6 points on the 96-dpi screen the dialog is laid out for.
constexpr double SchriftenSamplePixels = 8.0;

// Em size of the preview in pixels for a size in points.
double SchriftenVorschauPixels(double Points)
{
    // 10 points give 35.28 and, halved, 17.64 pixels.
    return (Points * 254.0 / 72.0) / 2.0;
}

} // namespace

QString SchriftenSampleText()
{
    // The lines end in CR LF. Measuring and painting both replace that with a plain line feed, and
    // must go on doing the same or the boxes no longer fit the text.
    return QStringLiteral(
        "ABCDEFGHIJKLMNOPQRSTUVWXZY\r\nabcdefghijklmnopqrstuvwxyz\r\nÄÖÜ äöüß 0123456789\r\n"
        "@ € ° ^ ! \" § $ % & / ( ) = ? ` ´ * + ~ # ' < > | , ; . : - _\r\n"
        "¡¿¢£¤¥¦©®™»«±×÷¹²³¼½‰¾\r\nÀÁÂÃÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕØÙÚÛÝŸŒÞŠ\r\n"
        "àáâãåæçèéêëìíîïðñòóôõøùúûýÿœþš");
}

TDlgSchriften::TDlgSchriften(QWidget *Parent) : QDialog(Parent)
{
    setObjectName(QStringLiteral("DlgSchriften"));
    setFixedSize(780, SchriftenClientHeight);
    SetHelpContext(this, HelpCtxSchriften);

    auto *nameLabel = new QLabel(QStringLiteral("Schriftart:"), this);
    nameLabel->setGeometry(8, 6, 200, 20);
    CBFontname = new TFontNameBox(this);
    CBFontname->SetRowRules(SchriftenRowRules);
    CBFontname->setGeometry(8, 26, 336, 30);
    SetHelpContext(CBFontname, 250);
    CBFontname->OnChange = [this] {
        // A negative index means that the list does not hold the family; FFamilyName then stays as
        // it is.
        if (CBFontname->currentIndex() >= 0)
            SetFontFamily(CBFontname->itemText(CBFontname->currentIndex()));
    };
    auto *sizeLabel = new QLabel(QStringLiteral("Größe in Pt:"), this);
    sizeLabel->setGeometry(8, 66, 80, 20);
    FIFontSize = new TFloatInput(this);
    FIFontSize->setObjectName(QStringLiteral("FIFontSize"));
    FIFontSize->setGeometry(90, 62, 76, 26);
    FIFontSize->SetMin(4.0);
    FIFontSize->SetMax(150.0);
    FIFontSize->SetIncrement(1.0);
    FIFontSize->SetPrecision(1);
    // Out-of-range sizes are corrected, not refused.
    FIFontSize->SetAutoRange(true);
    // Set before the handlers are attached, because CheckFontStyle() uses the buttons and preview
    // that are created further down.
    FIFontSize->SetValue(10.0);
    SetHelpContext(FIFontSize, 250);
    FIFontSize->OnChangeValue = [this] { CheckFontStyle(); };
    FIFontSize->OnChangeText = [this] { CheckFontStyle(); };
    auto *colorLabel = new QLabel(QStringLiteral("Farbe:"), this);
    colorLabel->setGeometry(186, 66, 44, 20);
    CBFontColor = new TZovColorBox(this);
    CBFontColor->setObjectName(QStringLiteral("CBFontColor"));
    CBFontColor->setGeometry(232, 60, 112, 30);
    CBFontColor->OnBtnClick = ColorButtonClick;

    GBFontFamilies = new TFontClassGroup(this, 1);
    GBFontFamilies->setGeometry(8, 98, 336, 200);
    SetHelpContext(GBFontFamilies, 251);
    GBFontFamilies->OnClassClick = [this](TFontClass Class, bool Checked) { ClassClick(Class, Checked); };
    GBFontFamilies->OnAllClick = [this] { AllFamiliesClick(); };

    // Faces by style: 0 regular, 1 bold, 2 italic, 3 bold italic; shown as Normal, Kursiv, Fett,
    // Fett Kursiv.
    const struct
    {
        int Style;
        const char16_t *Caption;
        const char *Name;
        int X, Y;
    } faces[] = {{0, u"Normal:", "RBNormal", 352, 4},
                 {2, u"Kursiv:", "RBKursiv", 568, 4},
                 {1, u"Fett:", "RBFett", 352, 154},
                 {3, u"Fett Kursiv:", "RBFettKursiv", 568, 154}};
    // The table is in screen order, while the arrays are filled by style: the second entry,
    // Kursiv, goes to index 2.
    for (const auto &f : faces) {
        auto *group = new TZovGroupBox(QStringLiteral("             "), this);
        group->setGeometry(f.X, f.Y, 210, 146);
        GBFaces[f.Style] = group;
        // A child of the dialog, not of the group box: Qt makes radio buttons exclusive among
        // siblings, so all four need the same parent.
        auto *radio = new TMyRadioButton(this);
        radio->setObjectName(QString::fromLatin1(f.Name));
        radio->setText(QString::fromUtf16(f.Caption));
        radio->setGeometry(f.X + 8, f.Y, 190, 20);
        // The blank caption leaves the group's line open under the whole button that stands
        // for it, mark and text.
        const int blank = std::max(1, group->fontMetrics().horizontalAdvance(u' '));
        // Rounded up to whole blanks: a button 70 pixels wide with blanks of 4 needs 18. The
        // minimum of 1 above prevents a division by zero.
        group->setTitle(QString((radio->sizeHint().width() + blank - 1) / blank, u' '));
        SetHelpContext(radio, 252);
        radio->OnClick = [this] { CheckFontStyle(); };
        RBFaces[f.Style] = radio;
        auto *scroll = new QScrollArea(group);
        scroll->setGeometry(6, 22, 198, 118);
        // Created without a parent because setWidget() hands it to the scroll area, which then
        // owns it. Its content is drawn by PaintFace() through the event filter.
        auto *box = new QWidget;
        box->resize(180, 100);
        box->installEventFilter(this);
        scroll->setWidget(box);
        SCFaces[f.Style] = scroll;
        PBFaces[f.Style] = box;
    }
    RBNormal = RBFaces[0];
    RBFett = RBFaces[1];
    RBKursiv = RBFaces[2];
    RBFettKursiv = RBFaces[3];
    RBNormal->setChecked(true);

    PEVorschau = new TPromptEdit(this);
    PEVorschau->setObjectName(QStringLiteral("PEVorschau"));
    PEVorschau->SetPrompt(QStringLiteral("Geben Sie hier einen anderen Text für die Vorschau ein"));
    PEVorschau->setGeometry(8, 306, 764, 26);
    SetHelpContext(PEVorschau, 253);
    connect(PEVorschau, &QLineEdit::textChanged, this, [this] { CheckFontStyle(); });
    GBVorschau = new TZovGroupBox(QStringLiteral("Vorschau:   "), this);
    GBVorschau->setGeometry(8, 336, 764, 222);
    SCVorschau = new QScrollArea(GBVorschau);
    SCVorschau->setGeometry(6, 20, 752, 196);
    PBVorschau = new QWidget;
    PBVorschau->setObjectName(QStringLiteral("PBVorschau"));
    PBVorschau->resize(740, 190);
    PBVorschau->installEventFilter(this);
    SCVorschau->setWidget(PBVorschau);
    // The box gets its size only when the dialog first shows; the preview fills it then.
    SCVorschau->viewport()->installEventFilter(this);

    BtnOK = new TImgButton(this);
    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    BtnOK->SetCaption(QStringLiteral("Übernehmen"));
    BtnOK->SetDefault(true);
    // ShowFontDialog() accepts only this result, so closing the dialog in another way discards the
    // input.
    BtnOK->SetModalResult(mrYes);
    BtnOK->setGeometry(392, 568, 122, 32);
    BtnCancel = new TImgButton(this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    BtnCancel->SetCaption(QStringLiteral("Verwerfen"));
    BtnCancel->SetCancel(true);
    BtnCancel->SetModalResult(mrNo);
    BtnCancel->setGeometry(520, 568, 122, 32);
    ImgButton1 = new TImgButton(this);
    ImgButton1->setObjectName(QStringLiteral("ImgButton1"));
    ImgButton1->SetCaption(QStringLiteral("Hilfe"));
    ImgButton1->setGeometry(648, 568, 124, 32);
    ImgButton1->OnClick = [] { AppHelpContext(HelpCtxSchriften); };
}

TDlgSchriften::~TDlgSchriften() = default;

// The dialog keeps its state between calls, among it the chosen font classes. A pointer obtained
// here is invalid after FreeInstance().
TDlgSchriften *TDlgSchriften::Instance()
{
    std::unique_ptr<TDlgSchriften> &instance = SchriftenInstance();
    if (!instance)
        instance = std::make_unique<TDlgSchriften>();
    return instance.get();
}

void TDlgSchriften::FreeInstance()
{
    SchriftenInstance().reset();
}

void TDlgSchriften::Prepare(const QString &DlgTitle)
{
    setWindowTitle(DlgTitle);
    setFixedHeight(SchriftenClientHeight);
}

void TDlgSchriften::CheckFace(int Face)
{
    // Radio buttons refuse to clear the checked one of their group; without a face all go.
    for (TMyRadioButton *button : RBFaces)
        button->setAutoExclusive(false);
    for (int style = 0; style < 4; ++style)
        RBFaces[style]->setChecked(style == Face);
    for (TMyRadioButton *button : RBFaces)
        button->setAutoExclusive(true);
}

int TDlgSchriften::CheckedFace() const
{
    for (int style = 0; style < 4; ++style)
        if (RBFaces[style]->isChecked())
            return style;
    return -1;
}

bool TDlgSchriften::Execute(const QString &DlgTitle, TGPFontInfo &FontInfo, const QString &Text)
{
    TDlgSchriften *dialog = Instance();
    dialog->Prepare(DlgTitle);
    // Size, colour and face are loaded before ShowFontDialog(), whose call of SetFontFamily()
    // already evaluates the size and the face. FontInfo stays untouched on cancel.
    dialog->FIFontSize->SetValue(FontInfo.Size());
    dialog->CBFontColor->SetGPColor(FontInfo.Color());
    dialog->CheckFace((FontInfo.Bold() ? 1 : 0) | (FontInfo.Italic() ? 2 : 0));
    if (!dialog->ShowFontDialog(FontInfo.Name(), Text))
        return false;
    // Underline and strike-out are not offered here and stay as they were.
    const int face = std::max(0, dialog->CheckedFace());
    FontInfo.SetName(dialog->FFamilyName);
    FontInfo.SetBold((face & 1) != 0);
    FontInfo.SetItalic((face & 2) != 0);
    FontInfo.SetColor(dialog->CBFontColor->GPColor());
    FontInfo.SetSize(static_cast<float>(dialog->FIFontSize->Value()));
    return true;
}

// The attributes may describe a selection with mixed values. Mixed size, colour or face is shown
// as undecided, and what is still undecided on confirmation is not written, so the text keeps its
// differences there.
bool TDlgSchriften::Execute(const QString &DlgTitle, TMyFormTextAttributes &TextAttributes, const QString &Text)
{
    TDlgSchriften *dialog = Instance();
    dialog->Prepare(DlgTitle);
    const float size = TextAttributes.FontSize();
    // A size that is not finite leaves the field empty, and the write-back below looks for that
    // emptiness.
    if (std::isfinite(size))
        dialog->FIFontSize->SetValue(size);
    else
        dialog->FIFontSize->SetText(QString());
    dialog->CBFontColor->SetGPColor(TextAttributes.FontColor());
    // A face stands for both bold and italic, so it is checked only when neither is mixed.
    const TBoolState bold = TextAttributes.Bold();
    const TBoolState italic = TextAttributes.Italic();
    if (bold == bsIndefinite || italic == bsIndefinite)
        dialog->CheckFace(-1);
    else
        dialog->CheckFace((bold == bsTrue ? 1 : 0) | (italic == bsTrue ? 2 : 0));
    if (!dialog->ShowFontDialog(TextAttributes.FontName(), Text))
        return false;
    // No path may leave between this and EndUpdate(); each setter has its own condition instead of
    // a return.
    TextAttributes.BeginUpdate();
    // An empty name means that no single family was given or chosen.
    if (!dialog->FFamilyName.isEmpty())
        TextAttributes.SetFontName(dialog->FFamilyName);
    // The text is tested, not the value, since a number cannot express an empty field.
    if (!dialog->FIFontSize->Edit()->text().trimmed().isEmpty())
        TextAttributes.SetFontSize(static_cast<float>(dialog->FIFontSize->Value()));
    if (const ARGB color = dialog->CBFontColor->GPColor(); color != MFTColorDifferent)
        TextAttributes.SetFontColor(color);
    // A chosen face decides both properties: 2 sets bold to false and italic to true. With -1
    // neither is touched.
    if (const int face = dialog->CheckedFace(); face >= 0) {
        TextAttributes.SetBold((face & 1) != 0 ? bsTrue : bsFalse);
        TextAttributes.SetItalic((face & 2) != 0 ? bsTrue : bsFalse);
    }
    TextAttributes.EndUpdate();
    return true;
}

bool TDlgSchriften::ShowFontDialog(const QString &FontName, const QString &Text)
{
    // The filter starts with the class of the given font. Later calls keep the user's last
    // selection, unless every class was cleared.
    if (FFontFamilies.IsEmpty())
        FFontFamilies = TFontClasses{GetFontClassOf(FontName)};
    GBFontFamilies->ShowClasses(FFontFamilies, false);
    // Must precede FillFontNames(), which reads FFamilyName to fill the list and select the entry.
    SetFontFamily(FontName);
    FillFontNames();
    // A text that differs runs CheckFontStyle() again through textChanged; the same text was
    // already evaluated by SetFontFamily().
    PEVorschau->setText(Text);
    if (QWidget *main = QApplication::activeWindow(); main && main != this)
        move(main->geometry().center() - rect().center());
    // The object behind FFontFamily is needed only while faces are looked up and goes after
    // closing. FFamilyName stays, as both Execute() overloads read it afterwards.
    const bool confirmed = exec() == mrYes;
    FFontFamily.reset();
    return confirmed;
}

void TDlgSchriften::FillFontNames()
{
    // Changing the filter changes only what the list offers; the chosen family stays FFamilyName.
    CBFontname->Fill(FontNamesWith(FFontFamilies, FFamilyName));
    CBFontname->setCurrentIndex(CBFontname->IndexOfName(FFamilyName));
}

// A face that the new family lacks is disabled and its sample hidden, but a checked button stays
// checked. CheckFontStyle() at the end then reports the mismatch instead of silently switching to
// another face.
void TDlgSchriften::SetFontFamily(const QString &Name)
{
    FFamilyName = Name;
    FFontFamily = std::make_unique<TGPFontFamily>(Name);
    // An empty name or a family that cannot be opened offers no face at all.
    const bool exists = !Name.isEmpty() && FFontFamily->GetLastStatus() == Ok;
    static const int styles[4] = {FontStyleRegular, FontStyleBold, FontStyleItalic, FontStyleBoldItalic};
    for (int style = 0; style < 4; ++style) {
        FFaceOffered[style] = exists && FFontFamily->IsStyleAvailable(styles[style]);
        RBFaces[style]->setEnabled(FFaceOffered[style]);
        SCFaces[style]->setVisible(FFaceOffered[style]);
        if (FFaceOffered[style]) {
            const QFontMetrics metrics(SchriftenFont(Name, style, SchriftenSamplePixels));
            const QRect used = metrics.boundingRect(
                QRect(0, 0, 4000, 4000), Qt::AlignLeft | Qt::AlignTop,
                QString(SchriftenSampleText()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
            // Measured with the font PaintFace() uses. That method insets the text by 3 pixels on
            // each side, so 10 extra leave 4 to spare.
            PBFaces[style]->resize(used.width() + 10, used.height() + 10);
            PBFaces[style]->update();
        }
    }
    CheckFontStyle();
}

void TDlgSchriften::CheckFontStyle()
{
    const int face = CheckedFace();
    // No checked face is not an error, since mixed text may be confirmed without one. With italic
    // checked for a family that has none, OK is disabled and the preview names Kursiv in a
    // message.
    FWrongStyle = face >= 0 && !FFaceOffered[face];
    BtnOK->setEnabled(!FWrongStyle);
    FVorschauWrong = FWrongStyle;
    if (FWrongStyle) {
        FVorschauText = QStringLiteral("Der Schriftschnitt \"%1\" ist bei dieser Schrift nicht verfügbar!\r\n"
                                       "Wählen Sie einen anderen Schriftschnitt aus.")
                            .arg(QString::fromUtf16(SchriftenFaceName(face)));
        // The message uses a fixed size and the regular face, independent of the user's input.
        FVorschauSize = 10.0;
        FVorschauStyle = 0;
    } else {
        FVorschauText = PEVorschau->text().isEmpty() ? SchriftenPangram : PEVorschau->text();
        // A selection of mixed sizes leaves the size empty; the preview then takes 10 points.
        FVorschauSize = FIFontSize->Edit()->text().trimmed().isEmpty() ? 10.0 : FIFontSize->Value();
        // Without a face the preview shows the regular one.
        FVorschauStyle = std::max(0, face);
    }
    LayoutVorschau();
}

void TDlgSchriften::LayoutVorschau()
{
    // Family, style and size must match PaintVorschau(), or the measured area no longer fits the
    // drawn text. The message is set in Arial because the chosen family lacks the face.
    const QString family = FVorschauWrong ? QStringLiteral("Arial") : FFamilyName;
    const QFont font = SchriftenFont(family, FVorschauStyle, SchriftenVorschauPixels(FVorschauSize));
    const QRect used = QFontMetrics(font).boundingRect(
        QRect(0, 0, width() - 30, 100000), Qt::AlignHCenter | Qt::TextWordWrap,
        QString(FVorschauText).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    const QSize client = SCVorschau->viewport()->size();
    // The box is never smaller than the viewport, so short text is centred in the visible area;
    // longer text makes it grow and scroll. In a viewport 194 high, text of 40 gives 194 and text
    // of 300 gives 310.
    PBVorschau->resize(std::max(used.width() + 10, client.width()),
                       std::max(used.height() + 10, client.height()));
    PBVorschau->update();
}

void TDlgSchriften::PaintFace(QWidget *Box, int Face)
{
    // Qt allows painting on a widget only during its paint event, so this is called from
    // eventFilter() alone.
    QPainter p(Box);
    p.fillRect(Box->rect(), palette().button());
    p.fillRect(Box->rect().adjusted(2, 2, -2, -2), Qt::white);
    p.setFont(SchriftenFont(FFamilyName, Face, SchriftenSamplePixels));
    p.setPen(Qt::black);
    p.drawText(Box->rect().adjusted(3, 3, -3, -3), Qt::AlignLeft | Qt::AlignTop,
               QString(SchriftenSampleText()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void TDlgSchriften::PaintVorschau()
{
    QPainter p(PBVorschau);
    p.fillRect(PBVorschau->rect(), palette().button());
    p.fillRect(PBVorschau->rect().adjusted(2, 2, -2, -2), Qt::white);
    const QString family = FVorschauWrong ? QStringLiteral("Arial") : FFamilyName;
    p.setFont(SchriftenFont(family, FVorschauStyle, SchriftenVorschauPixels(FVorschauSize)));
    // Red marks the message about a missing face; normal preview text is black.
    p.setPen(FVorschauWrong ? QColor(Qt::red) : QColor(Qt::black));
    p.drawText(PBVorschau->rect().adjusted(3, 3, -3, -3), Qt::AlignCenter | Qt::TextWordWrap,
               QString(FVorschauText).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

bool TDlgSchriften::eventFilter(QObject *Watched, QEvent *Event)
{
    // Not consumed: the viewport still handles its own resize after the preview has been fitted.
    if (Event->type() == QEvent::Resize && Watched == SCVorschau->viewport())
        LayoutVorschau();
    if (Event->type() == QEvent::Paint) {
        if (Watched == PBVorschau) {
            PaintVorschau();
            // Returning true ends the event here, so the widget's own paint handler does not run
            // afterwards.
            return true;
        }
        for (int style = 0; style < 4; ++style)
            if (Watched == PBFaces[style]) {
                PaintFace(PBFaces[style], style);
                return true;
            }
    }
    return QDialog::eventFilter(Watched, Event);
}

void TDlgSchriften::ClassClick(TFontClass Class, bool Checked)
{
    // ShowFontDialog() sets the boxes before the dialog is visible; a report from that must not
    // alter the filter.
    if (!isVisible())
        return;
    if (Checked)
        FFontFamilies.Include(Class);
    else
        FFontFamilies.Exclude(Class);
    FillFontNames();
}

void TDlgSchriften::AllFamiliesClick()
{
    // The set is assigned first and the boxes are then shown from it. It stays in force for the
    // next call, as the instance is kept.
    FFontFamilies = TFontClasses{fcDontCare, fcRoman, fcSwiss, fcModern, fcScript, fcDecorative, fcSymbol};
    GBFontFamilies->ShowClasses(FFontFamilies, false);
    FillFontNames();
}
