// Writes the seed corpus of every fuzz target with the program's own writers, and the inputs that
// once crashed a reader, made by changing the bytes of a written record.
// Usage: fuzz_seeds DIRECTORY (the repository keeps its output under fuzz/corpus).

#include "FuzzLayout.h"
#include "FuzzTarget.h"

#include "BilderBasis.h"
#include "BilderPool.h"
#include "CZN_Daten.h"
#include "CZN_FeldQRCode.h"
#include "CZN_VCardInfos.h"
#include "CZN_FeldText.h"
#include "CZN_FeldVarText.h"
#include "CZN_VisiBlattInfos.h"
#include "ClipboardPaste.h"
#include "FeldBild.h"
#include "FeldFlaeche.h"
#include "FeldForm.h"
#include "FeldGrafikText.h"
#include "FeldGruppe.h"
#include "FeldLinie.h"
#include "FeldNotizen.h"
#include "FeldRahmen.h"
#include "FeldShape.h"
#include "FillTypes.h"
#include "FontInfo.h"
#include "Fuellungen.h"
#include "GdiPExtPolygon.h"
#include "GdiPExtPolygons.h"
#include "GifStuff.h"
#include "GraphicFonts.h"
#include "LineStuff.h"
#include "LoadVersions.h"
#include "MyFormText.h"
#include "MyIniFile.h"
#include "OleObjectForms.h"
#include "PatternKonfetti.h"
#include "PatternQuadrate.h"
#include "PatternTartan.h"
#include "PatternTexture.h"
#include "PatternThreads.h"
#include "PatternTypes.h"
#include "PatternVichy.h"
#include "SchriftInfo.h"
#include "TextInfo.h"
#include "QpkStuff.h"
#include "ZipCompLib.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>

#include <climits>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

// Set in main before the first seed is written; Save and FillFrames resolve their paths against
// it.
QDir Root;

// Creates the target's subdirectory when needed and replaces a file of the same name. A failed
// open or a short write is reported on stderr, and the run goes on with the next seed.
void Save(const char *Target, const char *Name, const QByteArray &Bytes)
{
    Root.mkpath(QString::fromLatin1(Target));
    QFile file(Root.filePath(QString::fromLatin1(Target) + QLatin1Char('/') + QString::fromLatin1(Name)));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(Bytes) != Bytes.size())
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
}

// Runs Write on a writer over a memory stream and returns what arrived there. The bytes are taken
// while the writer still exists, so they hold only what it has passed on to the stream by then.
QByteArray Written(const std::function<void(TWriter &)> &Write)
{
    TMemoryStream stream;
    TWriter writer(stream);
    Write(writer);
    return stream.Bytes();
}

QByteArray Hex(const char *Text)
{
    return QByteArray::fromHex(QByteArray(Text).replace(' ', ""));
}

// A file that cannot be opened gives the same empty array as an empty file.
QByteArray FileBytes(const QString &Path)
{
    QFile file(Path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A small picture with four colours, saved as PNG for the picture records.
std::unique_ptr<TGPBitmap> SmallBitmap()
{
    auto bitmap = std::make_unique<TGPBitmap>(6, 4, PixelFormat32bppARGB);
    const ARGB colours[] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0x80FFFFFFu};
    // Four blocks of 3 x 2 pixels: x = 4, y = 3 gives index 1 + 2 * 1 = 3, the half-transparent
    // white, so the seeds carry an alpha value other than full.
    for (INT y = 0; y < 4; ++y)
        for (INT x = 0; x < 6; ++x)
            bitmap->SetPixel(x, y, colours[(x / 3) + 2 * (y / 2)]);
    return bitmap;
}

QString SmallPng()
{
    QImage image(6, 4, QImage::Format_ARGB32);
    image.fill(QColor(200, 40, 40));
    // FuzzFile is called for the path only; the save below overwrites the empty file. Repeated
    // calls reuse the same name, so the returned path always leads to the latest picture.
    const QString path = FuzzFile(QStringLiteral("klein.png"), QByteArray());
    image.save(path, "PNG");
    return path;
}

void ValueStream()
{
    Save("ValueStream", "every-kind", Written([](TWriter &w) {
             w.WriteBoolean(true);
             w.WriteBoolean(false);
             // The four integers need 8, 16, 32 and 64 bits in turn, matching the integer tags
             // that the target's switch tells apart.
             w.WriteInteger(int32_t{-5});
             w.WriteInteger(int32_t{1000});
             w.WriteInteger(int32_t{-100000});
             w.WriteInteger(int64_t{1} << 40);
             w.WriteFloat(-0.5);
             w.WriteFloat(1e300);
             w.WriteString(QStringLiteral("Zovan"));
             // The last two characters lie outside Latin-1, so this text cannot be stored as
             // single-byte characters without loss.
             w.WriteString(QStringLiteral("Grüße aus Köln, 東京"));
             // 300 characters are more than a one-byte length can count (255).
             w.WriteString(QString(300, QLatin1Char('x')));
             w.WriteChar(QChar(0x20AC));
         }));
    // A list, a set, a binary block and a collection, as the skipping reader meets them.
    Save("ValueStream", "nested",
         Hex("01 02 05 06 02 41 42 00 0B 01 41 00 0A 03 00 00 00 01 02 03 0E 01 "
             "02 07 00 00 00 08 09"));
}

// A card with a text field, a filled form and a group of two forms on the front.
void FillLayout()
{
    TCZNLayout *layout = GetLayout();
    // A count of 1 means the built-in sheets have not been added yet. The check keeps a later Fill
    // function from adding them again, and Items(2) below needs at least three entries.
    if (KartenPool().Count() == 1)
        AddStdVisiBlaetter();
    layout->SetVisiBlatt(KartenPool().Items(2));
    // Switched on before any field is made, because the fields take layout->Visitenkarte() as
    // their first argument.
    layout->SetVisitenkarte(true);
    TLayers *layers = layout->Vorderseite()->Layers();
    layers->MakeCurrent();
    // Kept by pointer so that the two forms go into this layer, while the text goes into whichever
    // layer is current.
    TLayer *second = layers->AddNewLayer(2, QStringLiteral("Logo"));
    auto text = std::make_unique<TFeldText>(layout->Visitenkarte(), nullptr, 50, 40);
    text->SetWidth(400);
    text->SetHeight(80);
    text->SetText(QStringLiteral("Zovan Visitenkarten"));
    text->SetFldAngle(15);
    text->SetIstNeu(false);
    text->EndChanging();
    // The layer takes over the field; text is empty afterwards, so all settings have to be made
    // before this line.
    layers->AktLayer()->AddFeld(std::move(text), nullptr);
    std::vector<TFeldBasis *> members;
    for (float x : {100.0f, 300.0f}) {
        auto form = std::make_unique<TFeldFlaeche>(layout->Visitenkarte(), nullptr, x, 200);
        form->SetWidth(150);
        form->SetHeight(100);
        form->SetIstNeu(false);
        form->EndChanging();
        // AddFeld hands back a plain pointer to the field it now owns, which is what the group
        // needs once form has been moved away.
        members.push_back(second->AddFeld(std::move(form), nullptr));
    }
    // Grouping comes last, when both members are already in their layer. They span 100 to 250 and
    // 300 to 450 across, so they do not overlap.
    TFeldGruppe::Create(members);
}

// A card with a star and a stripe of the form field and two shape fields with text, one of them
// with the text cut out of its fill and deformed.
void FillFormsAndShapes()
{
    TCZNLayout *layout = GetLayout();
    if (KartenPool().Count() == 1)
        AddStdVisiBlaetter();
    layout->SetVisiBlatt(KartenPool().Items(2));
    layout->SetVisitenkarte(true);
    TLayers *layers = layout->Vorderseite()->Layers();
    layers->MakeCurrent();
    // Takes the common text base, so form and shape fields share the closing steps. Settings of
    // one kind must be made before the call, as the field is moved into the layer here.
    auto place = [&](std::unique_ptr<TFeldTextBasis> feld, float w, float h) {
        feld->SetWidth(w);
        feld->SetHeight(h);
        feld->SetText(QStringLiteral("Zovan"));
        feld->SetIstNeu(false);
        feld->EndChanging();
        layers->AktLayer()->AddFeld(std::move(feld), nullptr);
    };
    auto star = std::make_unique<TFeldForm>(layout->Visitenkarte(), nullptr, 20, 20);
    star->SetFormType(ftStern);
    star->SetEcken(7);
    star->Schatten()->SetSchattenArt(saSchatten);
    place(std::move(star), 200, 200);
    auto stripe = std::make_unique<TFeldForm>(layout->Visitenkarte(), nullptr, 300, 20);
    stripe->SetFormType(ftDiagStreifen);
    stripe->SetDStrPosition(fdspObenLinks);
    stripe->SchriftInfo()->SetTextFuellung(tfMaske);
    place(std::move(stripe), 400, 250);
    auto flag = std::make_unique<TFeldShape>(layout->Visitenkarte(), nullptr, 20, 300);
    flag->SchriftInfo()->SetTextFuellung(tfMaske);
    flag->TextInfo()->SetTextRichtung(trDeformiert);
    place(std::move(flag), 300, 200);
    auto bubble = std::make_unique<TFeldShape>(layout->Visitenkarte(), nullptr, 400, 300);
    bubble->SetUseInnerForm(true);
    place(std::move(bubble), 300, 200);
}

// Same three writes in the same order as WriteLayoutBack in FuzzLayout.h; a change to the order
// has to be made in both. The result depends on whatever the global layout and field list hold at
// the moment of the call.
QByteArray LayoutBytes()
{
    return Written([](TWriter &w) {
        GetLayout()->_Write(w);
        GetFelder()->_Write(w);
        GetLayout()->WriteLayer(w);
    });
}

// A picture field without a picture, a horizontal line with a motif, a frame and a notes field.
void FillPictureLineNotes()
{
    TCZNLayout *layout = GetLayout();
    if (KartenPool().Count() == 1)
        AddStdVisiBlaetter();
    layout->SetVisiBlatt(KartenPool().Items(2));
    layout->SetVisitenkarte(true);
    TLayers *layers = layout->Vorderseite()->Layers();
    layers->MakeCurrent();
    TLayoutBereich *karte = layout->Visitenkarte();
    // Works on the plain field base, since these kinds are given no text here.
    auto place = [&](std::unique_ptr<TFeldBasis> f, float w, float h) {
        f->SetWidth(w);
        f->SetHeight(h);
        f->SetIstNeu(false);
        f->EndChanging();
        layers->AktLayer()->AddFeld(std::move(f), nullptr);
    };
    auto bild = std::make_unique<TFeldBild>(karte, nullptr, 40, 30);
    bild->Schatten()->SetSchattenArt(saSchatten);
    place(std::move(bild), 300, 200);
    auto linie = std::make_unique<TFeldLinie>(karte, nullptr, 40, 300);
    linie->SetMuster(true);
    linie->SetMusterType(mtSechseck);
    place(std::move(linie), 700, 50);
    auto rahmen = std::make_unique<TFeldLinie>(karte, nullptr, 10, 10);
    rahmen->SetLinienType(ltRahmen);
    rahmen->SetDicke(20);
    // In tenths of a millimetre: a frame of 83 x 53 mm that starts 1 mm from the left and top.
    place(std::move(rahmen), 830, 530);
    auto notizen = std::make_unique<TFeldNotizen>(karte, nullptr, 500, 200);
    notizen->SetUeberSchriftLage(ulLinks);
    place(std::move(notizen), 300, 300);
}

// QR codes of each content kind: a typed address with a caption, a vCard with a boxed logo, the
// company's site with a logo on a contour border, turned, and a size too small for its symbol.
void FillQRCodes()
{
    TCZNLayout *layout = GetLayout();
    if (KartenPool().Count() == 1)
        AddStdVisiBlaetter();
    layout->SetVisiBlatt(KartenPool().Items(2));
    layout->SetVisitenkarte(true);
    TLayers *layers = layout->Vorderseite()->Layers();
    layers->MakeCurrent();
    TLayoutBereich *karte = layout->Visitenkarte();
    // Typed to the QR field, yet it sets only size and state; content, logo and colours are set by
    // each block before it hands the field over.
    auto place = [&](std::unique_ptr<TFeldQRCode> f, float w, float h) {
        f->SetWidth(w);
        f->SetHeight(h);
        f->SetIstNeu(false);
        f->EndChanging();
        layers->AktLayer()->AddFeld(std::move(f), nullptr);
    };
    auto url = std::make_unique<TFeldQRCode>(karte, nullptr, 20, 20);
    url->SetInhalt(qriURL);
    // Without a scheme, unlike the address of the last code below, so both ways of typing one are
    // in the seed.
    url->SetURL(QStringLiteral("zovan.de/karten"));
    url->SetText(QStringLiteral("Zovan"));
    url->SetHAlign(TZintHAlign::haLeft);
    place(std::move(url), 250, 200);
    auto vcard = std::make_unique<TFeldQRCode>(karte, nullptr, 300, 20);
    vcard->SetInhalt(qriVCard);
    vcard->VCardInfos()->Info_FName()->SetVerwenden(true);
    vcard->VCardInfos()->Info_PTitel()->SetAltText(QStringLiteral("Dr."));
    vcard->Logo()->LoadBitmap(QImage(SmallPng()));
    vcard->SetLogoDraw(true);
    vcard->SetQRGroesse(qrs57);
    place(std::move(vcard), 250, 250);
    // SetInhalt is not called here, so this code keeps the content kind its constructor gives it.
    auto site = std::make_unique<TFeldQRCode>(karte, nullptr, 580, 20);
    site->Logo()->LoadBitmap(QImage(SmallPng()));
    site->SetLogoDraw(true);
    site->SetLogoContur(true);
    site->SetBackColor(0xFFF0F0FF);
    site->SetRotate(0.5);
    place(std::move(site), 250, 250);
    auto tiny = std::make_unique<TFeldQRCode>(karte, nullptr, 300, 300);
    tiny->SetInhalt(qriURL);
    tiny->SetURL(QStringLiteral("https://zovan.de/eine/lange/adresse"));
    tiny->SetVertAbstand(0);
    // 4 mm a side for the longest address of the four codes.
    place(std::move(tiny), 40, 40);
}

// One frame of each kind, the symbol frame with the sample metafile for its rows and the font
// symbol for its columns.
void FillFrames()
{
    TCZNLayout *layout = GetLayout();
    if (KartenPool().Count() == 1)
        AddStdVisiBlaetter();
    layout->SetVisiBlatt(KartenPool().Items(2));
    layout->SetVisitenkarte(true);
    TLayers *layers = layout->Vorderseite()->Layers();
    layers->MakeCurrent();
    TLayoutBereich *karte = layout->Visitenkarte();
    // Looked up in the output directory, and this program does not write it. Without that file the
    // three bytes "EMF" take its place, so the frame-kinds seed differs between a fresh directory
    // and one that already holds the sample.
    QFile emf(Root.filePath(QStringLiteral("Metafile/sample-emf")));
    const QByteArray picture = emf.open(QIODevice::ReadOnly) ? emf.readAll() : QByteArray("EMF");
    // Walks the enumeration by number, so a kind placed after rtSchmuck is left out until the
    // bound is moved. Frames are 150 wide at steps of 160, which leaves 10 units between
    // neighbours.
    for (int kind = rtLinien; kind <= rtSchmuck; ++kind) {
        auto f = std::make_unique<TFeldRahmen>(karte, nullptr, 20.0f + 160.0f * kind, 20);
        f->SetRahmenType(static_cast<TRahmenType>(kind));
        f->SetZeigeBild(kind == rtSchmuck);
        f->SetFuellungInnen(kind == rtBild);
        f->InnerFill()->SetDoFill(kind != rtLinien);
        // Changes one entry only, so the line frame mixes this corner type with the default of the
        // others.
        if (kind == rtLinien)
            f->LinienInfos()[1].rliTyp = rltKonkavRund4;
        if (kind == rtSymbol) {
            f->SetSymbolArt(rsaEMFImage);
            // Only the symbol frame receives the metafile; the raw bytes read above are passed
            // with a size of 40 x 30.
            f->CreateMetaInfoH(picture, 40, 30);
            f->SetSVarGroesse(rsvIKleiner);
        }
        if (kind == rtMuster)
            f->ChangeMusterInfosSize(1);
        f->SetWidth(150);
        f->SetHeight(300);
        f->SetIstNeu(false);
        f->EndChanging();
        layers->AktLayer()->AddFeld(std::move(f), nullptr);
    }
}

// A picture font of two small pictures, the question mark standing in for the rest.
std::unique_ptr<TGraphicFont> SeedFont()
{
    auto font = std::make_unique<TGraphicFont>();
    font->SetFilename(QStringLiteral("Zier"));
    // Encodes a one-colour picture as PNG in memory and lets TGFCharInfo read it from a stream, so
    // the font holds real picture bytes without any file being involved.
    const auto add = [&](int32_t Slot, int W, int H, QRgb Colour, float BaseLine) {
        QImage image(W, H, QImage::Format_ARGB32);
        image.fill(Colour);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        TMemoryStream bytes;
        bytes.WriteBuffer(png);
        // Writing leaves the position at the end; without the rewind the reader would find no
        // bytes.
        bytes.SetPosition(0);
        auto info = std::make_unique<TGFCharInfo>(bytes);
        info->SetBaseLine(BaseLine);
        info->SetLOffset(5);
        font->SetCharInfo(Slot, std::move(info));
    };
    add(0, 6, 10, 0xFFFF0000, 0);
    // Differs from the first picture in size, colour and base line, so that mixing up the two
    // slots would change the written record.
    add(GFNoCharSlot, 5, 9, 0xFF0000FF, 20);
    return font;
}

// Straight, vertical and curved graphic texts naming a picture font.
void FillGraphicTexts(TGraphicFont *Font)
{
    TCZNLayout *layout = GetLayout();
    if (KartenPool().Count() == 1)
        AddStdVisiBlaetter();
    layout->SetVisiBlatt(KartenPool().Items(2));
    layout->SetVisitenkarte(true);
    TLayers *layers = layout->Vorderseite()->Layers();
    layers->MakeCurrent();
    const TTextRichtung kinds[] = {trNormal, trSenkrecht, trGeschwungen};
    for (int i = 0; i < 3; ++i) {
        auto f = std::make_unique<TFeldGrafikText>(layout->Visitenkarte(), nullptr, 20.0f + 280.0f * i, 40);
        // The fields receive a plain pointer, so the caller must keep the font alive until they
        // have been cleared.
        f->SetGraphicFont(Font);
        f->SetText(QStringLiteral("Aa?"));
        f->SetFontSize(60);
        // The first text only rotates its characters, the second neither rotates nor offsets them,
        // and the third does both.
        f->SetCharRotate(i != 1);
        f->SetCharOffset(i == 2);
        f->TextInfo()->SetTextRichtung(kinds[i]);
        f->SetWidth(250);
        f->SetHeight(400);
        f->SetIstNeu(false);
        f->EndChanging();
        layers->AktLayer()->AddFeld(std::move(f), nullptr);
    }
}

void GraphicFont()
{
    TGraphicFont empty;
    TMemoryStream out;
    empty.SaveToStream(out);
    Save("GraphicFont", "empty", out.Bytes());
    const auto font = SeedFont();
    TMemoryStream full;
    font->SaveToStream(full);
    Save("GraphicFont", "two-pictures", full.Bytes());
    // The first picture's byte count raised beyond the end of the file.
    QByteArray tooLong = full.Bytes();
    // 89 50 are the first two bytes of a PNG signature, so this is where the first picture's data
    // starts, with its byte count stored directly before it.
    const qsizetype count = tooLong.indexOf(QByteArray::fromHex("8950"));
    // Goes on only if the count is a tag of 02 with a single value byte. Should the record ever be
    // laid out differently, the seed is left out instead of being damaged in some other place.
    if (count > 2 && tooLong[count - 2] == char(0x02)) {
        // Swaps the two-byte count for tag 04 and the four bytes of 0x7FFFFFFF, that is
        // 2147483647, so the file grows by three bytes.
        tooLong.replace(count - 2, 2, QByteArray::fromHex("04FFFFFF7F"));
        Save("GraphicFont", "count-past-end", tooLong);
    }
}

// A data text turned into a variable text, and a new variable text of two paragraphs.
void FillVarTexts()
{
    TCZNLayout *layout = GetLayout();
    if (KartenPool().Count() == 1)
        AddStdVisiBlaetter();
    layout->SetVisiBlatt(KartenPool().Items(2));
    layout->SetVisitenkarte(true);
    TLayers *layers = layout->Vorderseite()->Layers();
    layers->MakeCurrent();
    TLayoutBereich *karte = layout->Visitenkarte();
    auto text = std::make_unique<TFeldText>(karte, nullptr, 40, 300);
    text->SetWidth(400);
    text->SetHeight(80);
    text->SetIstNeu(false);
    text->EndChanging();
    text->SetFeldQuelle(fqData);
    // The guillemets enclose the names of data items, and the carriage return separates two
    // paragraphs.
    text->SetDQText(QStringLiteral("\u00BBTitel + Name\u00AB\r\u00BBPosition\u00AB"));
    // Taken before the move, because text no longer points at the field after AddFeld.
    TFeldText *placed = text.get();
    layers->AktLayer()->AddFeld(std::move(text), nullptr);
    // The angle is set on the field that the call returns, not on placed, which was the one to be
    // replaced.
    ReplaceFeldTextByVarText(placed)->SetFldAngle(8);
    auto var = std::make_unique<TFeldVarText>(karte, nullptr, 450, 40);
    var->SetWidth(300);
    var->SetHeight(150);
    var->SetIstNeu(false);
    var->EndChanging();
    var->VarText()->SetText(QStringLiteral("Tel. \u00BBTelefon\u00AB\rFax \u00BBFax\u00AB"), btjustCenter);
    var->SetAlignmentV(StringAlignmentFar);
    layers->AktLayer()->AddFeld(std::move(var), nullptr);
}

void Layout()
{
    // Has to come first, while the layout is still as the session started it.
    Save("Layout", "empty", LayoutBytes());
    FillLayout();
    Save("Layout", "text-forms-group", LayoutBytes());
    ResetLayout();
    FillPictureLineNotes();
    Save("Layout", "picture-line-notes", LayoutBytes());
    // No reset before this call, so the next seed holds the picture, line, frame and notes fields
    // as well as the forms and shapes.
    FillFormsAndShapes();
    Save("Layout", "form-shape-fields", LayoutBytes());
    // Corner counts the editor never gives: the drawing clamps them, the record keeps them.
    for (TFeldBasis *feld : GetFelder()->List())
        if (auto *form = dynamic_cast<TFeldForm *>(feld)) {
            // The star stays a star and gets 0 corners; the stripe is turned into a polygon and
            // gets INT32_MAX, so both ends of the range are covered in one seed.
            form->SetFormType(form->FormType() == ftStern ? ftStern : ftPolygon);
            form->SetEcken(form->FormType() == ftStern ? 0 : INT32_MAX);
        }
    Save("Layout", "form-corners-outside-limits", LayoutBytes());
    ResetLayout();
    FillFrames();
    Save("Layout", "frame-kinds", LayoutBytes());
    ResetLayout();
    // Declared here so that it outlives the graphic text fields, which ResetLayout clears before
    // the function ends.
    const auto font = SeedFont();
    FillGraphicTexts(font.get());
    Save("Layout", "graphic-texts", LayoutBytes());
    ResetLayout();
    FillVarTexts();
    Save("Layout", "variable-texts", LayoutBytes());
    ResetLayout();
    FillQRCodes();
    Save("Layout", "qr-codes", LayoutBytes());
    ResetLayout();
}

void Paste()
{
    FillLayout();
    // The front entry is used below as the text field, which FillLayout adds before the forms.
    std::vector<TFeldBasis *> all = GetFelder()->List();
    Save("ClipboardPaste", "fields", Written([&](TWriter &w) { WriteFieldEnvelope(w, all); }));
    Save("ClipboardPaste", "one-field", Written([&](TWriter &w) { WriteFieldEnvelope(w, {all.front()}); }));
    // A field kind ID at the bottom of the integer range.
    Save("ClipboardPaste", "kind-id-int-min", Hex("09 04 00 00 00 80"));
    // The text field turned by +infinity: the turn is the first float after the four of the
    // field's place and size.
    QByteArray turned = Written([&](TWriter &w) { WriteFieldEnvelope(w, {all.front()}); });
    // Encodes the turn with the same writer to learn its bytes, then replaces their first
    // occurrence. That works only while no earlier value has the same encoding; FillLayout's angle
    // of 15 keeps the turn apart from the place and size values 50, 40, 400 and 80.
    const QByteArray angle = Written([&](TWriter &w) { w.WriteFloat(all.front()->Rotate()); });
    const qsizetype at = turned.indexOf(angle);
    if (at >= 0) {
        // A tag byte and an 80-bit float, lowest byte first: exponent 7FFF over a mantissa with
        // just its top bit set, which is how that format stores infinity.
        turned.replace(at, angle.size(), Hex("05 00 00 00 00 00 00 00 80 FF 7F"));
        Save("ClipboardPaste", "turn-infinite", turned);
    }
    ResetLayout();
}

void Catalogue()
{
    // The saver takes a file name, so the catalogue goes through a file in the session's directory
    // and is read back from there.
    const QString path = FuzzFile(QStringLiteral("seed.vkl"), QByteArray());
    AddStdVisiBlaetter();
    SaveVisiLayouts(path);
    Save("SheetCatalogue", "built-in", FileBytes(path));
}

void DataSource()
{
    // SaveDatenquelle receives nothing but a path and takes the company from this global; EndDaten
    // ends the data again once the seed is saved.
    AktFirma = NewFirmenInfo();
    AktFirma->fiName = QStringLiteral("Zovan & Söhne");
    AktFirma->fiOrt = QStringLiteral("Köln");
    AktFirma->fiStammTel = QStringLiteral("0221 123");
    for (const char *name : {"Weber", "Özdemir"}) {
        auto person = std::make_unique<TPersonInfo>();
        person->piNachname = QString::fromUtf8(name);
        person->piVorname = QStringLiteral("Anna");
        person->piDurchwahl = QStringLiteral("17");
        // The list is given a plain pointer, so release() makes sure the unique_ptr does not
        // delete the person at the end of the round.
        AktFirma->fiPersonen.Add(person.release());
    }
    const QString path = FuzzFile(QStringLiteral("seed.vkd"), QByteArray());
    SaveDatenquelle(path);
    Save("DataSource", "company-two-persons", FileBytes(path));
    EndDaten();
}

void Settings()
{
    TMyMemIniFile ini(FuzzFile(QStringLiteral("seed.ini"), QByteArray()));
    ini.WriteString(QStringLiteral("Allgemein"), QStringLiteral("Datenordner"),
                    QStringLiteral("/home/anna/Karten"));
    ini.WriteInteger(QStringLiteral("Allgemein"), QStringLiteral("Zoom"), 150);
    ini.WriteBoolean(QStringLiteral("Fenster"), QStringLiteral("Maximiert"), true);
    ini.WriteBinary(QStringLiteral("Fenster"), QStringLiteral("Lage"), Hex("01 02 03 FF"));
    // A large, a small and a negative number, so sign and width both show in the stored list.
    ini.WriteListAsIntegers(QStringLiteral("Farben"), QStringLiteral("Zuletzt"), {0xFF0000, 255, -1});
    std::bitset<72> flags;
    flags.set(3);
    // Bit 70 lies beyond the first 64, so the flags cannot pass through a single 64-bit word.
    flags.set(70);
    ini.WriteCheckBoxes(QStringLiteral("Druck"), QStringLiteral("Optionen"), flags);
    // The member function, not the helper above: it makes the bytes from the settings in memory,
    // so nothing has to be saved first.
    Save("Settings", "sections", ini.FileBytes());
}

void Shapes()
{
    // The reverse of the Shapes target's first byte. Version 32 gives 12 << 1 = 24 for a shape and
    // 25 for an outline; the target computes 20 + 12 = 32 and picks the record by the lowest bit.
    // Only versions 20 to 35 come back unchanged.
    const auto version = [](int32_t v, bool outline) { return char(((v - 20) << 1) | (outline ? 1 : 0)); };
    int n = 0;
    for (TGPExtShapeForm form : {esfRoundRect, esfRectHKoncav, TGPExtShapeForm(40), TGPExtShapeForm(120)}) {
        TGPExtPolygons shape(form);
        const QByteArray record = Written([&](TWriter &w) { shape.Write(w); });
        Save("Shapes", qPrintable(QStringLiteral("shape-%1").arg(++n)),
             QByteArray(1, version(32, false)) + record);
        // A form without polygons yields no outline file. The outline reuses the number of its
        // shape, so outline-3 always comes from shape-3.
        if (shape.PolygonCount() > 0) {
            const QByteArray outline = Written([&](TWriter &w) { shape.Polygon(0)->Write(w); });
            Save("Shapes", qPrintable(QStringLiteral("outline-%1").arg(n)),
                 QByteArray(1, version(32, true)) + outline);
        }
    }
}

void Fills()
{
    // The leading byte tells the records apart: 0 in its low two bits for a composite, with the
    // read type above them, then 1 for a pattern, 2 for a blend or hatch and 3 for a line.
    for (const TFillReadType readType : {frtReadFirst, frtReadLast}) {
        TFillInfo composite(0xFF3366CCu, true, readType);
        Save("Fills", readType == frtReadFirst ? "composite-first" : "composite-last",
             QByteArray(1, char(readType << 2)) + Written([&](TWriter &w) { composite.Write(w); }));
    }
    Save("Fills", "pattern-none", QByteArray(1, 1) + Written([&](TWriter &w) { PatternNone()->Write(w); }));
    // Takes the pattern by its base class, so one helper writes every kind through its own Write.
    const auto savePattern = [](const char *Name, const TPatternBasic &Pattern) {
        Save("Fills", Name, QByteArray(1, 1) + Written([&](TWriter &w) { Pattern.Write(w); }));
    };
    TPatternThreads threads;
    threads.SetPatternSize(64);
    threads.SetAnzahl(50);
    threads.AddFarbe(0x800000FFu);
    savePattern("pattern-threads", threads);
    TPatternVichy vichy;
    vichy.SetHatchStyle(HatchStyleDiagonalCross);
    vichy.SetAngle(30);
    savePattern("pattern-vichy", vichy);
    savePattern("pattern-tartan", TPatternTartan());
    TPatternKonfetti konfetti;
    konfetti.SetBlaettchenMenge(12);
    konfetti.SetFarben(pkfAuswahl);
    savePattern("pattern-konfetti", konfetti);
    TPatternQuadrate quadrate;
    quadrate.SetReihen(2);
    quadrate.SetSpalten(3);
    quadrate.SetDrehung(30);
    quadrate.SetDrehVerlauf(bfHorz);
    savePattern("pattern-quadrate", quadrate);
    TPatternTexture texture;
    // Loaded from the small PNG, so the record carries a picture as well as its settings.
    texture.Load(SmallPng());
    texture.SetTileSize(2.5f);
    texture.SetAngle(15);
    savePattern("pattern-texture", texture);
    TFillBlending blend;
    Save("Fills", "blend", QByteArray(1, 2) + Written([&](TWriter &w) { blend.Write(w); }));
    TFillHatch hatch;
    Save("Fills", "hatch", QByteArray(1, 2) + Written([&](TWriter &w) { hatch.Write(w); }));

    TLineInfo line;
    line.SetDashStyle(edsDash31);
    line.SetDoMultiLines(true);
    const QByteArray lineRecord = Written([&](TWriter &w) { line.Write(w); });
    Save("Fills", "line-dashed-stripes", QByteArray(1, 3) + lineRecord);
    // The width is the record's first value: the widths that once crashed or hung the drawing.
    const QByteArray width = Written([&](TWriter &w) { w.WriteFloat(line.LineWidth()); });
    const auto withWidth = [&](const QByteArray &Value) {
        QByteArray bytes = lineRecord;
        // The new value may be longer or shorter than the old one; the rest of the record moves
        // along unchanged.
        bytes.replace(0, width.size(), Value);
        return QByteArray(1, 3) + bytes;
    };
    // Given as bytes because a double cannot hold it: exponent 6400 hex is 25600, less the bias
    // 16383 makes 9217, so the width is 1.5 * 2^9217, while a double ends below 2^1024.
    Save("Fills", "line-width-beyond-double", withWidth(Hex("05 00 00 00 00 00 00 00 C0 00 64")));
    Save("Fills", "line-width-2e32", withWidth(Written([](TWriter &w) { w.WriteFloat(2e32); })));
    Save("Fills", "line-width-4e-6-dashed", withWidth(Written([](TWriter &w) { w.WriteFloat(4e-6); })));
}

void Pictures()
{
    std::unique_ptr<TGPBitmap> bitmap = SmallBitmap();
    MemBilder->AddBild(bitmap.get());
    // The leading 0 is even, which sends the Pictures target to the pool's store.
    Save("Pictures", "pool-one-picture", QByteArray(1, 0) + Written([](TWriter &w) { MemBilder->Write(w); }));
    {
        TBild bild(true);
        bild.LoadFromFile(SmallPng());
        for (const bool vignette : {false, true}) {
            // Bit 0 selects the picture record, bit 1 the vignette flag, and the version less one
            // sits above them; the target adds the one again. Version 32 with a vignette gives 1 +
            // 2 + (31 << 2) = 127. Past 32 the target's remainder would wrap back to 1.
            const char mode = char(1 | (vignette ? 2 : 0) | ((CurrentLayoutSubVersion - 1) << 2));
            Save("Pictures", vignette ? "picture-vignette" : "picture",
                 QByteArray(1, mode) + Written([&](TWriter &w) { bild._Write(w, vignette); }));
        }
    }
    // The pool is shared by the whole process, so the picture must not stay behind for later
    // seeds.
    MemBilder->Clear();
}

void PictureFiles()
{
    std::unique_ptr<TGPBitmap> bitmap = SmallBitmap();
    TQPKImage qpk;
    qpk.Assign(bitmap.get());
    // Gives the record a text that is not empty beside the picture.
    qpk.SetCopyright(QStringLiteral("Zovan"));
    TMemoryStream qpkBytes;
    qpk.SaveToStream(qpkBytes);
    Save("QpkPicture", "small", qpkBytes.Bytes());
    TGifImage gif;
    gif.Assign(bitmap.get());
    TMemoryStream gifBytes;
    gif.SaveToStream(gifBytes);
    Save("GifPicture", "small", gifBytes.Bytes());
}

void CompressedStream()
{
    for (const bool compressed : {false, true}) {
        TMemoryZipStream zip;
        // 20 characters repeated 20 times make 400 bytes, repetitive enough for compression to
        // have something to shorten. Both files hold the same text.
        const QByteArray text = QByteArray("Zovan Visitenkarten ").repeated(20);
        zip.WriteBuffer(text.constData(), text.size());
        if (compressed)
            zip.Compress();
        TMemoryStream out;
        zip.SaveToStream(out);
        Save("CompressedStream", compressed ? "compressed" : "plain", out.Bytes());
    }
}

} // namespace

// The objects the program makes itself: a static picture, packages of a picture and of another
// file, and a bare package stream.
void OleObjects()
{
    QImage picture(6, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    Save("OleObject", "package-picture", PackageObject(QStringLiteral("rot.png"), png));
    Save("OleObject", "package-text", PackageObject(QStringLiteral("Brief.txt"), "Sehr geehrte Damen und Herren"));
    // Has no container header around it; the OleObject target also hands its input straight to
    // ReadOle10Native, which is where this seed leads.
    Save("OleObject", "package-stream", WriteOle10Native(QStringLiteral("Brief.txt"), "abc"));
}

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIRECTORY\n", argv[0]);
        return 2;
    }
    // Comes before every seed function, since they use the layout, the pools and the session's
    // directory for FuzzFile.
    StartFuzzSession();
    Root = QDir(QString::fromLocal8Bit(argv[1]));
    ValueStream();
    Layout();
    // Relies on Layout having ended with a reset: fields left over would come first in the list
    // and take the place of the text field.
    Paste();
    Catalogue();
    DataSource();
    Settings();
    Shapes();
    Fills();
    Pictures();
    PictureFiles();
    CompressedStream();
    GraphicFont();
    OleObjects();
    EndFuzzSession();
    return 0;
}
