/*
 * Shows a TTextInfo in controls and writes each choice back into it. The base class builds the
 * direction, circle and curve parts, and this class adds the two alignment lists and picks the
 * lower page that fits the direction. SetInfos holds FChanging while it fills the controls, so the
 * handlers here neither write nor report then. The reports go out through callbacks that may be
 * left unset.
 */
#include "Frame_TextFormatierung.h"

#include "DataComboBox.h"
#include "EditorGuards.h"
#include "ExtDlgControls.h"
#include "MyButtonControls.h"
#include "TextInfo.h"
#include "ZovPanel.h"

#include <QLabel>
#include <QStackedWidget>

namespace {

// Items are numbered from 0 in the order given, so "Rechts" gets 2. The handlers cast these
// numbers to StringAlignment, so the order of the items must match that enum.
TDataComboBox *FormatierungList(QWidget *Parent, const char *Name, int Y,
                                std::initializer_list<const char16_t *> Items)
{
    auto *box = new TDataComboBox(Parent);
    box->setObjectName(QString::fromLatin1(Name));
    box->setEditable(false);
    box->setGeometry(74, Y, 114, 24);
    int32_t value = 0;
    for (const char16_t *item : Items)
        box->AddValue(QString::fromUtf16(item), value++);
    return box;
}

} // namespace

TFraTextFormatierung::TFraTextFormatierung(QWidget *Parent) : TTextRichtungBase(Parent)
{
    setObjectName(QStringLiteral("FraTextFormatierung"));
    resize(400, 267);
    SetHelpContext(this, 62);
    BuildRichtung(false, 166);
    GBAAusrichtung = new TZovGroupBox(QStringLiteral("Textausrichtung:"), this);
    GBAAusrichtung->setObjectName(QStringLiteral("GBAAusrichtung"));
    GBAAusrichtung->setGeometry(200, 0, 200, 80);
    auto *horzLabel = new QLabel(QStringLiteral("Horizontal:"), GBAAusrichtung);
    horzLabel->setGeometry(6, 22, 66, 20);
    CBHorzAusrichtung =
        FormatierungList(GBAAusrichtung, "CBHorzAusrichtung", 20, {u"Links", u"Mitte", u"Rechts"});
    LbVertAusrichtung = new QLabel(QStringLiteral("Vertikal:"), GBAAusrichtung);
    LbVertAusrichtung->setGeometry(6, 50, 66, 20);
    CBVertAusrichtung =
        FormatierungList(GBAAusrichtung, "CBVertAusrichtung", 48, {u"Oben", u"Mitte", u"Unten"});
    // An index below 0 means that no item is selected, so there is no value to write. The info is
    // updated before the two reports, and listeners find the new alignment in it.
    CBHorzAusrichtung->OnChange = [this] {
        if (FChanging || !FInfo || CBHorzAusrichtung->currentIndex() < 0)
            return;
        FInfo->SetAlignmentH(static_cast<StringAlignment>(CBHorzAusrichtung->Value()));
        DoTextAusrChanged();
        DoChange();
    };
    CBVertAusrichtung->OnChange = [this] {
        if (FChanging || !FInfo || CBVertAusrichtung->currentIndex() < 0)
            return;
        FInfo->SetAlignmentV(static_cast<StringAlignment>(CBVertAusrichtung->Value()));
        DoTextAusrChanged();
        DoChange();
    };
    BuildLowerPages(168, 99);
    // The graphic text has no circle of its own to offer.
    RBRichtKreisfoermig->hide();
    GBKreisfoermig->hide();
    PCTextRichtung->setCurrentWidget(TSLeer);
}

TFraTextFormatierung::~TFraTextFormatierung()
{
    DetachChildEvents(this);
}

// A null TextInfo leaves the controls as they are, and the alignment handlers then do nothing.
// UpdateDependent comes last, because it reads the direction that ShowRichtung has selected.
void TFraTextFormatierung::SetInfos(TTextInfo *TextInfo)
{
    TFlagScope updating(FChanging);
    FInfo = TextInfo;
    if (!FInfo)
        return;
    CBHorzAusrichtung->SetValue(FInfo->AlignmentH());
    CBVertAusrichtung->SetValue(FInfo->AlignmentV());
    ShowRichtung();
    ShowKreis();
    RBRichtGeschwungen->setVisible(true);
    ShowPfad();
    UpdateDependent();
}

// A line break is recognised by its CR, as in texts with CR LF; text split by "\n" alone would
// count as one line. Disabling a button doesn't change a direction already selected.
void TFraTextFormatierung::UpdateTextRichtungen(const QString &Text)
{
    const bool oneLine = !Text.contains(QChar(u'\r'));
    RBRichtSenkrecht->setEnabled(oneLine);
    RBRichtGeschwungen->setEnabled(oneLine);
}

// Vertical alignment is disabled for circle and curve. With trGeschwungen, for instance, both
// vertical controls go off, the panel for turned text is disabled and the curve page comes up; a
// direction without a page of its own shows the empty one.
void TFraTextFormatierung::UpdateDependent()
{
    const int r = SelectedRichtung();
    PnGedreht->setEnabled(r == trGedreht);
    const bool special = r == trKreisfoermig || r == trGeschwungen;
    LbVertAusrichtung->setEnabled(!special);
    CBVertAusrichtung->setEnabled(!special);
    if (r == trKreisfoermig)
        PCTextRichtung->setCurrentWidget(TSKreisfoermig);
    else if (r == trGeschwungen)
        PCTextRichtung->setCurrentWidget(TSGeschwungen);
    else
        PCTextRichtung->setCurrentWidget(TSLeer);
}

void TFraTextFormatierung::DoChange()
{
    if (OnChangeFormat)
        OnChangeFormat(this);
}

void TFraTextFormatierung::DoTextAusrChanged()
{
    if (OnTextAusrChanged)
        OnTextAusrChanged(this);
}

void TFraTextFormatierung::DoChangeInput()
{
    if (OnChangeInput)
        OnChangeInput(this);
}
