/*
 * Shows a printer's own figures in a dialog, portrait beside landscape, and lets the user switch
 * printers there. Execute builds the dialog, fills it and runs it; the constructor lays out the
 * widgets but leaves the value labels empty. ShowPrinterInfo turns the shared printer object to
 * each orientation in turn, and FillGroup converts the device caps valid at that moment into
 * millimetres. A choice in the printer list goes through PrinterChosen, which refills the same
 * labels and hands errors to ReportError.
 */
#include "PrinterInfo.h"

#include "Basics.h"
#include "Exceptions.h"
#include "NumberFormat.h"
#include "ZovPanel.h"
#include "ZovPrinters.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// One handler shared by all dialogs, in a function-local static so that it exists from the first
// call on. It is empty until SetErrorHandler fills it.
std::function<void(QWidget *, const QString &)> &ErrorHandler()
{
    static std::function<void(QWidget *, const QString &)> handler;
    return handler;
}

// "%5.2f": the user's decimal sign, never a thousands separator.
QString Fixed52(double Value)
{
    // The width of 5 pads a short number with leading spaces; a longer one is kept whole.
    return QStringLiteral("%1").arg(GermanFixed(Value, 2), 5);
}

// "%d mm": plain digits.
QString Millimetres(int32_t Value)
{
    return QStringLiteral("%1 mm").arg(Value);
}

QString Resolution(int32_t Dpi)
{
    // 25.4 mm to the inch: 600 DPI gives 600 / 25.4, about 23.62 pixels per millimetre.
    return QStringLiteral("%1 DPI / %2 Px/mm").arg(Dpi).arg(Fixed52(Dpi / 25.4));
}

// Puts the orientation back when the dialog has read both, also when the printer raises.
class OrientationKeeper
{
public:
    explicit OrientationKeeper(TPrinter &Printer) : FPrinter(Printer), FOrientation(Printer.Orientation()) {}
    ~OrientationKeeper()
    {
        try {
            // Skipped without a device mode or when the orientation is already the old one. The
            // catch is needed because an exception leaving a destructor would end the program.
            if (FPrinter.DevMode() && FPrinter.Orientation() != FOrientation)
                FPrinter.SetOrientation(FOrientation);
        } catch (const Exception &) {
            // The error that brought us here is the one reported.
        }
    }
    OrientationKeeper(const OrientationKeeper &) = delete;
    OrientationKeeper &operator=(const OrientationKeeper &) = delete;

private:
    TPrinter &FPrinter;
    TPrinterOrientation FOrientation;
};

} // namespace

QString TechnologyName(int32_t Technology)
{
    static const char *const Names[] = {"Plotter",       "Raster-Anzeige",   "Raster-Drucker",
                                        "Raster-Camera", "Character Stream", "Metafile",
                                        "Display File"};
    // The names fill indexes 0 to 6, so this bound must grow with the array.
    if (Technology < 0 || Technology > 6)
        return QString::number(Technology);
    return QString::fromLatin1(Names[Technology]);
}

// Passing an empty function brings the message box back.
void TDlgPrinterInfo::SetErrorHandler(std::function<void(QWidget *, const QString &)> Handler)
{
    ErrorHandler() = std::move(Handler);
}

TDlgPrinterInfo::TDlgPrinterInfo(TPrinter &Printer, QWidget *Parent) : QDialog(Parent), FPrinter(Printer)
{
    setWindowTitle(QStringLiteral("Informationen des aktuellen Druckers"));
    auto *main = new QVBoxLayout(this);
    auto *top = new QFormLayout;
    CBDrucker = new QComboBox(this);
    CBDrucker->setObjectName(QStringLiteral("CBDrucker"));
    TxtType = new QLabel(this);
    TxtType->setObjectName(QStringLiteral("TxtType"));
    TxtDrehung = new QLabel(this);
    TxtDrehung->setObjectName(QStringLiteral("TxtDrehung"));
    top->addRow(QStringLiteral("Drucker:"), CBDrucker);
    top->addRow(QStringLiteral("Drucker-Typ:"), TxtType);
    top->addRow(QStringLiteral("Drehung bei \"Querformat\":"), TxtDrehung);
    main->addLayout(top);
    auto *groups = new QHBoxLayout;
    main->addLayout(groups);
    FHoch = AddGroup(QStringLiteral(" Hochformat: "), QLatin1Char('H'));
    FQuer = AddGroup(QStringLiteral(" Querformat: "), QLatin1Char('Q'));
    // Direct children are the two outer groups; the margin boxes sit inside them and must not be
    // moved out into this row. The children come in creation order, so portrait stands left of
    // landscape.
    for (QGroupBox *box : findChildren<QGroupBox *>(QString(), Qt::FindDirectChildrenOnly))
        groups->addWidget(box);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("BntOK"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    main->addWidget(buttons);

    CBDrucker->addItems(FPrinter.Printers());
    CBDrucker->setCurrentIndex(FPrinter.PrinterIndex());
    // The activated signal answers the user's choice, not setCurrentIndex, so filling the list
    // above starts no printer change.
    connect(CBDrucker, &QComboBox::activated, this, &TDlgPrinterInfo::PrinterChosen);
}

// Builds one orientation's group and returns pointers to its value labels. Qt's parent chain owns
// the labels, so they live as long as the dialog.
TDlgPrinterInfo::TFormatTexts TDlgPrinterInfo::AddGroup(const QString &Title, QChar Tag)
{
    auto *box = new TZovGroupBox(Title, this);
    auto *form = new QFormLayout(box);
    // Tag keeps the object names of the two groups apart: 'H' with "Breite" becomes TxtHBreite,
    // 'Q' gives TxtQBreite.
    const auto text = [&](const QString &Caption, const QString &Name, QFormLayout *Into) {
        auto *label = new QLabel(box);
        label->setObjectName(QStringLiteral("Txt%1%2").arg(Tag).arg(Name));
        Into->addRow(Caption, label);
        return label;
    };
    TFormatTexts t{};
    t.Breite = text(QStringLiteral("Blatt-Breite:"), QStringLiteral("Breite"), form);
    t.Hoehe = text(QStringLiteral("Blatt-Höhe:"), QStringLiteral("Hoehe"), form);
    t.DruckBreite = text(QStringLiteral("bedruckbar:"), QStringLiteral("DruckBreite"), form);
    t.DruckHoehe = text(QStringLiteral("bedruckbar:"), QStringLiteral("DruckHoehe"), form);
    t.HAufloesung = text(QStringLiteral("Horiz. Auflösung:"), QStringLiteral("HAufloesung"), form);
    t.VAufloesung = text(QStringLiteral("Vert. Auflösung:"), QStringLiteral("VAufloesung"), form);
    auto *inner = new TZovGroupBox(QStringLiteral("\"nichtbedruckbare\" Bereiche:"), box);
    auto *innerForm = new QFormLayout(inner);
    form->addRow(inner);
    t.RandOben = text(QStringLiteral("Oben:"), QStringLiteral("RandOben"), innerForm);
    t.RandLinks = text(QStringLiteral("Links:"), QStringLiteral("RandLinks"), innerForm);
    t.RandUnten = text(QStringLiteral("Unten:"), QStringLiteral("RandUnten"), innerForm);
    t.RandRechts = text(QStringLiteral("Rechts:"), QStringLiteral("RandRechts"), innerForm);
    return t;
}

bool TDlgPrinterInfo::Execute(TPrinter &Printer, QWidget *Parent)
{
    TDlgPrinterInfo dialog(Printer, Parent);
    // Filled before exec, so a printer error here reaches the caller and no dialog opens.
    dialog.ShowPrinterInfo();
    return dialog.exec() == QDialog::Accepted;
}

void TDlgPrinterInfo::ShowPrinterInfo()
{
    const int32_t rotation = FPrinter.DCOrientation();
    TxtType->setText(TechnologyName(FPrinter.Caps().Technology));
    TxtDrehung->setText(QStringLiteral("%1°").arg(rotation));
    // Must stand before the first SetOrientation, since it remembers the orientation found at this
    // point.
    const OrientationKeeper keeper(FPrinter);
    FPrinter.SetOrientation(poPortrait);
    FillGroup(FHoch, false, rotation);
    // The caps are read again after each switch; filling both groups after one switch would show
    // the same sheet twice.
    FPrinter.SetOrientation(poLandscape);
    FillGroup(FQuer, true, rotation);
}

void TDlgPrinterInfo::FillGroup(const TFormatTexts &Texts, bool Landscape, int32_t Rotation)
{
    const TDeviceCaps &c = FPrinter.Caps();
    const double rx = c.LogPixelsX;
    const double ry = c.LogPixelsY;
    // Pixels / DPI * 25.4 in floating point: 4960 pixels at 600 DPI give 209.97, shown as 210 mm.
    const double w = c.PhysWidth / rx * 25.4;
    const double h = c.PhysHeight / ry * 25.4;
    const double left = c.PhysOffsetX / rx * 25.4;
    // HorzSize is already in millimetres, and the right margin is what remains: a width of 209.97
    // less 4.23 on the left and 201 printable leaves 4.74.
    const double right = w - left - c.HorzSize;
    double top = c.PhysOffsetY / ry * 25.4;
    double bottom = h - top - c.VertSize;
    // In landscape the vertical offset counts as the top margin for a rotation of 270 and as the
    // bottom margin for any other. Bottom is set first because top is then the remainder.
    if (Landscape && Rotation != 270) {
        bottom = c.PhysOffsetY / ry * 25.4;
        top = h - bottom - c.VertSize;
    }
    Texts.Breite->setText(Millimetres(RoundHalfEven(w)));
    Texts.Hoehe->setText(Millimetres(RoundHalfEven(h)));
    Texts.DruckBreite->setText(Millimetres(c.HorzSize));
    Texts.DruckHoehe->setText(Millimetres(c.VertSize));
    Texts.HAufloesung->setText(Resolution(c.LogPixelsX));
    Texts.VAufloesung->setText(Resolution(c.LogPixelsY));
    Texts.RandOben->setText(Fixed52(top) + QStringLiteral(" mm"));
    Texts.RandLinks->setText(Fixed52(left) + QStringLiteral(" mm"));
    Texts.RandUnten->setText(Fixed52(bottom) + QStringLiteral(" mm"));
    Texts.RandRechts->setText(Fixed52(right) + QStringLiteral(" mm"));
}

void TDlgPrinterInfo::PrinterChosen(int Index)
{
    // Nothing may escape into the event loop.
    try {
        // The printer must change first, as ShowPrinterInfo reads whichever one is current.
        FPrinter.SetPrinterIndex(Index);
        ShowPrinterInfo();
    } catch (const Exception &e) {
        ReportError(e.Message());
    } catch (const std::exception &e) {
        ReportError(QString::fromLocal8Bit(e.what()));
    }
}

void TDlgPrinterInfo::ReportError(const QString &Message)
{
    // Both ways get this dialog as the parent widget.
    if (ErrorHandler())
        ErrorHandler()(this, Message);
    else
        QMessageBox::critical(this, windowTitle(), Message);
}
