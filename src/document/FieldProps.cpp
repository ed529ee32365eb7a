/*
 * Builds the section lists of the property panel for each field kind, saves and loads which
 * sections are open, and passes panel requests on to an installed view. The constructors set order
 * and defaults, and a later Read changes nothing but the open states. TCZNFieldProps puts its
 * three lists behind the base class's eleven, both in the stream and in the lookup by kind. The
 * single model comes from FieldProps, while the view pointer is separate and falls back to a view
 * that does nothing. FieldRecordBytes stands apart from this and turns a field into comparable
 * bytes.
 */
#include "FieldProps.h"

#include "EditServices.h"
#include "Filer.h"
#include "Stream.h"

namespace {

// These names are the keys under which open states are stored. If one is changed, states saved
// under the old name find no entry and are skipped.
const QString LageGroesse = QStringLiteral("FraLageGroesse");
const QString Einrastpunkt = QStringLiteral("FraEinrastpunkt");
const QString RahmenFuellung = QStringLiteral("FraRahmenFuellung");
const QString Schatten = QStringLiteral("FraSchatten");
const QString Schrift = QStringLiteral("FraSchrift");
const QString SchriftEffekte = QStringLiteral("FraSchriftEffekte");
const QString TextInfos = QStringLiteral("FraTextInfos");
const QString Text = QStringLiteral("FraText");

// Every kind ends with its position and snap-point sections, closed.
void AddLageEinrastpunkt(TFieldPropGroups &Groups)
{
    Groups.AddGroup(QStringLiteral("Lage + Größe"), LageGroesse, false);
    Groups.AddGroup(QStringLiteral("Einrastpunkt"), Einrastpunkt, false);
}

// The shadow caption varies with the field kind, but the section name stays the same, so every
// such list refers to the same frame.
void AddRahmenSchatten(TFieldPropGroups &Groups, const QString &SchattenCaption)
{
    Groups.AddGroup(QStringLiteral("Rahmen + Füllung"), RahmenFuellung, false);
    Groups.AddGroup(SchattenCaption, Schatten, false);
}

// Returns the holder itself and not the model, so that FieldProps can fill it and DoneFieldProps
// can empty it.
std::unique_ptr<TCZNFieldProps> &Instance()
{
    static std::unique_ptr<TCZNFieldProps> instance;
    return instance;
}

TFieldPropsView DefaultFieldPropsView;
// Never null: it starts at the default view, and SetFieldPropsView turns nullptr back into that,
// so callers need no test.
TFieldPropsView *AktFieldPropsView = &DefaultFieldPropsView;

} // namespace

// The returned reference is good only until the next AddGroup on the same list, since a growing
// vector may move its entries. New entries start enabled.
TFieldPropGroup &TFieldPropGroups::AddGroup(const QString &Caption, const QString &Name, bool Open)
{
    return FGroups.emplace_back(TFieldPropGroup{Caption, Name, Open, true});
}

TFieldPropGroup *TFieldPropGroups::Find(const QString &Name)
{
    for (TFieldPropGroup &g : FGroups)
        if (g.Name == Name)
            return &g;
    return nullptr;
}

void TFieldPropGroups::Write(TWriter &Writer) const
{
    // Caption and Enabled are not stored. The marker before each entry lets a list gain or lose
    // sections without a new file version, because Read needs no count.
    for (const TFieldPropGroup &g : FGroups) {
        Writer.WriteBoolean(true);
        Writer.WriteString(g.Name);
        Writer.WriteBoolean(g.Open);
    }
    Writer.WriteBoolean(false);
}

void TFieldPropGroups::Read(TReader &Reader)
{
    while (Reader.ReadBoolean()) {
        const QString name = Reader.ReadString();
        // Name and state are both read before the lookup, so an unknown section is stepped over
        // completely and the next marker is found where it belongs.
        const bool open = Reader.ReadBoolean();
        if (TFieldPropGroup *g = Find(name))
            g->Open = open;
    }
}

// The order of the calls is the order of the sections, and the flags are the open states that hold
// until Read replaces them.
TFieldProps::TFieldProps()
{
    // Added by hand because a group shows these two sections open, whereas AddLageEinrastpunkt
    // adds them closed.
    FPropGrp_Gruppe.AddGroup(QStringLiteral("Lage + Größe"), LageGroesse, true);
    FPropGrp_Gruppe.AddGroup(QStringLiteral("Einrastpunkt"), Einrastpunkt, true);

    FPropGrp_Bild.AddGroup(QStringLiteral("Bild / Bild-Vignette"), QStringLiteral("FraBild"), true);
    FPropGrp_Bild.AddGroup(QStringLiteral("Bildausrichtung"), QStringLiteral("FraBildAusrichtung"), true);
    // Pictures get the shadow section alone, without frame and filling, so AddRahmenSchatten is
    // not used here.
    FPropGrp_Bild.AddGroup(QStringLiteral("Bildschatten"), Schatten, false);
    AddLageEinrastpunkt(FPropGrp_Bild);

    AddRahmenSchatten(FPropGrp_Flaeche, QStringLiteral("Objektschatten"));
    // The helper has just added the frame section closed; as the first entry of a list that was
    // empty, it is index 0 and is opened here.
    FPropGrp_Flaeche.Items(0).Open = true;
    AddLageEinrastpunkt(FPropGrp_Flaeche);

    FPropGrp_Form.AddGroup(QStringLiteral("Art der Form"), QStringLiteral("FraObjForm"), true);
    FPropGrp_Form.AddGroup(QStringLiteral("Text"), Text, true);
    FPropGrp_Form.AddGroup(QStringLiteral("Textformatierung"), TextInfos, false);
    FPropGrp_Form.AddGroup(QStringLiteral("Schrifteffekte"), SchriftEffekte, false);
    FPropGrp_Form.AddGroup(QStringLiteral("Schrift"), Schrift, false);
    AddRahmenSchatten(FPropGrp_Form, QStringLiteral("Formschatten"));
    AddLageEinrastpunkt(FPropGrp_Form);

    FPropGrp_Linie.AddGroup(QStringLiteral("Art + Muster der Linie"), QStringLiteral("FraObjLinie"), true);
    AddLageEinrastpunkt(FPropGrp_Linie);

    FPropGrp_Grafik.AddGroup(QStringLiteral("Grafik"), QStringLiteral("FraObjGrafik"), true);
    AddRahmenSchatten(FPropGrp_Grafik, QStringLiteral("Objektschatten"));
    AddLageEinrastpunkt(FPropGrp_Grafik);

    FPropGrp_Objekt.AddGroup(QStringLiteral("Objekt (OLE)"), QStringLiteral("FraObjObjekt"), true);
    AddRahmenSchatten(FPropGrp_Objekt, QStringLiteral("Objektschatten"));
    AddLageEinrastpunkt(FPropGrp_Objekt);

    FPropGrp_Rahmen.AddGroup(QStringLiteral("Rahmen"), QStringLiteral("FraObjRahmen"), true);
    FPropGrp_Rahmen.AddGroup(QStringLiteral("Innere Füllung"), QStringLiteral("FraInnereFuellung"), false);
    AddLageEinrastpunkt(FPropGrp_Rahmen);

    FPropGrp_MengenText.AddGroup(QStringLiteral("Text"), QStringLiteral("FraObjMengentext"), true);
    AddRahmenSchatten(FPropGrp_MengenText, QStringLiteral("Objektschatten"));
    AddLageEinrastpunkt(FPropGrp_MengenText);

    FPropGrp_Shape.AddGroup(QStringLiteral("Umriss der äußeren Form"), QStringLiteral("FraObjShape"), true);
    FPropGrp_Shape.AddGroup(QStringLiteral("Text"), Text, true);
    FPropGrp_Shape.AddGroup(QStringLiteral("Schrift"), Schrift, false);
    FPropGrp_Shape.AddGroup(QStringLiteral("Textformatierung"), TextInfos, false);
    FPropGrp_Shape.AddGroup(QStringLiteral("Schrifteffekte"), SchriftEffekte, false);
    AddRahmenSchatten(FPropGrp_Shape, QStringLiteral("Formschatten"));
    AddLageEinrastpunkt(FPropGrp_Shape);

    FPropGrp_GrafikText.AddGroup(QStringLiteral("Text / Grafikschrift"), QStringLiteral("FraObjGrafikText"),
                                 true);
    FPropGrp_GrafikText.AddGroup(QStringLiteral("Textformatierung"), QStringLiteral("FraTextFormatierung"),
                                 false);
    FPropGrp_GrafikText.AddGroup(QStringLiteral("Tanzende Zeichen"), QStringLiteral("FraTanzendeZeichen"),
                                 false);
    AddRahmenSchatten(FPropGrp_GrafikText, QStringLiteral("Objektschatten"));
    AddLageEinrastpunkt(FPropGrp_GrafikText);
}

// This order is the file format: the lists follow one another in the stream with no mark of their
// kind. Swapping two would give their open states to the wrong kinds, and a twelfth would shift
// whatever is stored behind them. The const_cast lets the const Write share the list with Read;
// Write itself goes through const pointers only.
std::vector<TFieldPropGroups *> TFieldProps::BaseLists() const
{
    auto *self = const_cast<TFieldProps *>(this);
    return {&self->FPropGrp_Gruppe, &self->FPropGrp_Bild,      &self->FPropGrp_Flaeche,
            &self->FPropGrp_Form,   &self->FPropGrp_Linie,     &self->FPropGrp_Grafik,
            &self->FPropGrp_Objekt, &self->FPropGrp_Rahmen,    &self->FPropGrp_MengenText,
            &self->FPropGrp_Shape,  &self->FPropGrp_GrafikText};
}

void TFieldProps::Read(TReader &Reader)
{
    for (TFieldPropGroups *groups : BaseLists())
        groups->Read(Reader);
}

void TFieldProps::Write(TWriter &Writer) const
{
    for (const TFieldPropGroups *groups : BaseLists())
        groups->Write(Writer);
}

void TFieldProps::UpdateSeriendruck()
{
    FieldPropsView().UpdateSeriendruck();
}

// Like its neighbours, this only forwards to the view installed at the moment of the call; the
// model keeps no record of the field shown.
void TFieldProps::ShowProps(TFeldBasis *Feld)
{
    FieldPropsView().ShowProps(Feld);
}

void TFieldProps::ShowPropsClear(bool Grouped)
{
    FieldPropsView().ShowPropsClear(Grouped);
}

void TFieldProps::UpdateProps()
{
    FieldPropsView().UpdateProps();
}

void TFieldProps::UpdateLageGroesse()
{
    FieldPropsView().UpdateLageGroesse();
}

TFieldPropGroups *TFieldProps::Groups(TFeldType Kind)
{
    switch (Kind) {
    case ftGruppe:
        return &FPropGrp_Gruppe;
    case ftBild:
        return &FPropGrp_Bild;
    case ftFlaeche:
        return &FPropGrp_Flaeche;
    case ftForm:
        return &FPropGrp_Form;
    case ftLinie:
        return &FPropGrp_Linie;
    case ftGrafik:
        return &FPropGrp_Grafik;
    case ftObjekt:
        return &FPropGrp_Objekt;
    case ftDynRahmen:
        return &FPropGrp_Rahmen;
    case ftMengenText:
        return &FPropGrp_MengenText;
    case ftShape:
        return &FPropGrp_Shape;
    case ftGrafikText:
        return &FPropGrp_GrafikText;
    // Kinds without a list end here, so callers have to expect nullptr. The text, variable text
    // and 2D barcode kinds are answered by the derived class before it asks this one.
    default:
        return nullptr;
    }
}

// The base constructor has already filled the eleven common lists by now.
TCZNFieldProps::TCZNFieldProps()
{
    FPropGrp_Text.AddGroup(QStringLiteral("Angezeigte Informationen"), QStringLiteral("FraObjText"), true);
    FPropGrp_Text.AddGroup(QStringLiteral("Textformatierung"), TextInfos, false);
    FPropGrp_Text.AddGroup(QStringLiteral("Schrifteffekte"), SchriftEffekte, false);
    FPropGrp_Text.AddGroup(QStringLiteral("Schrift"), Schrift, false);
    AddRahmenSchatten(FPropGrp_Text, QStringLiteral("Objektschatten"));
    AddLageEinrastpunkt(FPropGrp_Text);

    FPropGrp_VarText.AddGroup(QStringLiteral("Angezeigte Informationen"), QStringLiteral("FraObjVarText"),
                              true);
    FPropGrp_VarText.AddGroup(QStringLiteral("Schrift"), Schrift, false);
    AddRahmenSchatten(FPropGrp_VarText, QStringLiteral("Objektschatten"));
    AddLageEinrastpunkt(FPropGrp_VarText);

    FPropGrp_QRCode.AddGroup(QStringLiteral("QR-Code-Angaben"), QStringLiteral("FraObjQRCode"), true);
    // Has to remain the second entry, because FFPG_VCardInfos is taken from index 1 below.
    FPropGrp_QRCode.AddGroup(QStringLiteral("vCard-Daten"), QStringLiteral("FraVCardInfos"), false);
    FPropGrp_QRCode.AddGroup(QStringLiteral("Text"), Text, true);
    FPropGrp_QRCode.AddGroup(QStringLiteral("Schrift"), Schrift, false);
    FPropGrp_QRCode.AddGroup(QStringLiteral("Textformatierung"), TextInfos, false);
    AddLageEinrastpunkt(FPropGrp_QRCode);
    // Taken once the list is whole, so that no later entry moves it.
    FFPG_VCardInfos = &FPropGrp_QRCode.Items(1);
}

// The eleven base lists come first and then these three, in the same sequence as in Write. As the
// lists are not labelled, the two methods can only be changed together.
void TCZNFieldProps::Read(TReader &Reader)
{
    TFieldProps::Read(Reader);
    FPropGrp_Text.Read(Reader);
    FPropGrp_VarText.Read(Reader);
    FPropGrp_QRCode.Read(Reader);
}

void TCZNFieldProps::Write(TWriter &Writer) const
{
    TFieldProps::Write(Writer);
    FPropGrp_Text.Write(Writer);
    FPropGrp_VarText.Write(Writer);
    FPropGrp_QRCode.Write(Writer);
}

TFieldPropGroups *TCZNFieldProps::Groups(TFeldType Kind)
{
    switch (Kind) {
    case ftText:
        return &FPropGrp_Text;
    case ftVarText:
        return &FPropGrp_VarText;
    case ft2DBarcode:
        return &FPropGrp_QRCode;
    default:
        return TFieldProps::Groups(Kind);
    }
}

// The reference holds until DoneFieldProps. A call after that builds a new model with default open
// states, so anything loaded before has to be read again.
TCZNFieldProps &FieldProps()
{
    if (!Instance())
        Instance() = std::make_unique<TCZNFieldProps>();
    return *Instance();
}

void DoneFieldProps()
{
    Instance().reset();
}

TFieldPropsView &FieldPropsView()
{
    return *AktFieldPropsView;
}

// The object is only pointed to, not owned. Passing nullptr brings back the default view, which an
// installer must do before its own view is destroyed.
void SetFieldPropsView(TFieldPropsView *Value)
{
    AktFieldPropsView = Value ? Value : &DefaultFieldPropsView;
}

QByteArray FieldRecordBytes(const TFeldBasis &Feld)
{
    // Writing a record steps the status window and lets the main window handle events, as a save
    // does; a comparison inside a change handler must do neither.
    static TFrmStatus QuietStatus;
    static TMainWindowHooks QuietHooks;
    // The current objects are remembered so that both ways out, normal and by exception, can put
    // them back.
    TFrmStatus *status = &FrmStatus();
    TMainWindowHooks *hooks = &MainWindowHooks();
    SetFrmStatus(&QuietStatus);
    SetMainWindowHooks(&QuietHooks);
    TMemoryStream stream;
    try {
        // The writer lives only inside the try block, so it is gone, with anything its destructor
        // does, before the bytes are taken from the stream.
        TWriter writer(stream);
        Feld._Write(writer);
    } catch (...) {
        // Without this an exception while writing would leave the quiet objects installed, and
        // later saves would show no progress.
        SetFrmStatus(status);
        SetMainWindowHooks(hooks);
        throw;
    }
    SetFrmStatus(status);
    SetMainWindowHooks(hooks);
    return stream.Bytes();
}
