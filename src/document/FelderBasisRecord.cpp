/*
 * Stores a field's common data in the layout stream and reads it back, including older formats.
 * The values carry no tags, so ReadBody has to consume them in exactly the order in which _Write
 * puts them out. _Read sends sub versions up to 12 to ReadV12 and handles the rest through
 * ReadBody, where LoadSubVersion decides which later additions are present. Both paths finish by
 * setting the angles afresh and invalidating the drawing.
 */
#include "FelderBasis.h"

#include "CZN_LayoutBlatt.h"
#include "EditServices.h"
#include "Exceptions.h"
#include "Filer.h"
#include "LoadVersions.h"
#include "ProgressLine.h"

#include <algorithm>
#include <climits>

namespace {

TLayoutBasis *Layout()
{
    return GetLayout();
}

} // namespace

// A value added here needs a matching read in ReadBody behind a new sub version test, or existing
// files would be read out of step.
void TFeldBasis::_Write(TWriter &Writer) const
{
    Writer.WriteInteger(FID);
    const TLayoutBasisSeite *Seite = FBereich ? FBereich->Seite() : nullptr;
    if (Seite) {
        Writer.WriteInteger(Seite->BlattArt());
        Writer.WriteInteger(Seite->Index());
        Writer.WriteInteger(FBereich->BereichTyp());
    } else {
        // A lone -1 stands for a field without an area or page; no index or area type follows, and
        // ReadBody expects none.
        Writer.WriteInteger(int32_t{-1});
    }
    Writer.WriteFloat(FPosX);
    Writer.WriteFloat(FPosY);
    Writer.WriteFloat(FWidth);
    Writer.WriteFloat(FHeight);
    Writer.WriteBoolean(FAutoWidth);
    Writer.WriteBoolean(FAutoHeight);
    Writer.WriteInteger(static_cast<int32_t>(FRelXPos));
    Writer.WriteInteger(static_cast<int32_t>(FRelYPos));
    Writer.WriteFloat(FRotate);
    Writer.WriteBoolean(FRotFilling);
    FSchatten->Write(Writer);
    Writer.WriteBoolean(FFixiert);
    Writer.WriteInteger(static_cast<int32_t>(FSnapHPos));
    Writer.WriteInteger(static_cast<int32_t>(FSnapVPos));
    Writer.WriteBoolean(FSnapMove);
    // Writing has side effects beyond the stream: it steps the status window and calls the main
    // window's message hook. FieldRecordBytes swaps both for quiet objects when it only wants the
    // bytes.
    FrmStatus().OneStep();
    MainWindowHooks().ProcessMessages();
}

void TFeldBasis::_WritePrint(TWriter &Writer) const
{
    _Write(Writer);
    ProgressLine().OneStep();
}

void TFeldBasis::_Read(TReader &Reader)
{
    // ReadV12 resets the flags, assigns the ID and shows the position itself, so nothing below may
    // run after it.
    if (LoadSubVersion <= 12) {
        ReadV12(Reader);
        return;
    }
    FIstNeu = false;
    FChanging = false;
    // A field read from a file has no change of its own pending; otherwise its first move would
    // be taken for a size change and give a thin line its minimum height.
    FSizeChanged = false;
    // Below sub version 28 no ID is taken from the stream and the field gets a fresh one.
    FID = LoadSubVersion >= 28 ? Reader.ReadInteger() : FieldHost().GetNextID();
    ReadBody(Reader);
    ShowReadPosition(Reader);
}

void TFeldBasis::ReadBody(TReader &Reader)
{
    // The meaning of this first number depends on the version. From 28 on it is the page kind, so
    // 1, 0, 2 asks for GetBereich(1, 0, 2); before that it is the page index, and 1, 2 asks for
    // GetBereich(0, 1, 2).
    const int32_t a = Reader.ReadInteger();
    if (a == -1) {
        FBereich = nullptr;
    } else if (LoadSubVersion >= 28) {
        const int32_t SeitenIdx = Reader.ReadInteger();
        const int32_t BereichTyp = Reader.ReadInteger();
        // The numbers are consumed even when there is no layout, which keeps the stream in step
        // while the field ends up without an area.
        FBereich = Layout() ? Layout()->GetBereich(a, SeitenIdx, BereichTyp) : nullptr;
    } else {
        const int32_t BereichTyp = Reader.ReadInteger();
        FBereich = Layout() ? Layout()->GetBereich(0, a, BereichTyp) : nullptr;
    }
    FPosX = Reader.ReadSingle(MaxStoredExtent);
    FPosY = Reader.ReadSingle(MaxStoredExtent);
    FWidth = Reader.ReadSingle(MaxStoredExtent);
    FHeight = Reader.ReadSingle(MaxStoredExtent);
    FAutoWidth = Reader.ReadBoolean();
    FAutoHeight = Reader.ReadBoolean();
    FRelXPos = Reader.ReadOrdinal<TRelXPos>(4);
    FRelYPos = Reader.ReadOrdinal<TRelYpos>(4);
    SetRotate(Reader.ReadFiniteFloat());
    FRotFilling = Reader.ReadBoolean();
    // Each addition has its own threshold, and what a file lacks keeps its present value. Sub
    // version 20, for instance, brings the shadow and FFixiert but neither the snap positions nor
    // FSnapMove.
    if (LoadSubVersion > 16)
        FSchatten->Read(Reader);
    if (LoadSubVersion > 17)
        FFixiert = Reader.ReadBoolean();
    if (LoadSubVersion > 27) {
        FSnapHPos = Reader.ReadOrdinal<TSnapHPos>(3);
        FSnapVPos = Reader.ReadOrdinal<TSnapVPos>(3);
    }
    if (LoadSubVersion >= 32)
        FSnapMove = Reader.ReadBoolean();
    FAngle = FldAngle();
    // Both angles start equal, so loading does not look like a rotation.
    FOldAngle = FAngle;
    InvalidateDrawing();
}

// In this format position and size are whole numbers, there is no ID, and the area is a single
// number instead of page and type.
void TFeldBasis::ReadV12(TReader &Reader)
{
    FIstNeu = false;
    FChanging = false;
    FSizeChanged = false;
    FID = FieldHost().GetNextID();
    int32_t n = Reader.ReadInteger();
    // Files before version 3 count areas one lower, so a stored -1 becomes 0 and goes to
    // GetBereichAlt. What is still negative afterwards gets area 0, 0, 0, whereas -1 in ReadBody
    // means no area at all.
    if (LoadVersion < 3)
        n += 1;
    if (!Layout())
        FBereich = nullptr;
    else if (n < 0)
        FBereich = Layout()->GetBereich(0, 0, 0);
    else
        FBereich = Layout()->GetBereichAlt(n);
    FPosX = static_cast<float>(Reader.ReadInteger());
    FPosY = static_cast<float>(Reader.ReadInteger());
    FWidth = static_cast<float>(Reader.ReadInteger());
    FHeight = static_cast<float>(Reader.ReadInteger());
    FAutoWidth = Reader.ReadBoolean();
    FAutoHeight = Reader.ReadBoolean();
    FRelXPos = Reader.ReadOrdinal<TRelXPos>(4);
    FRelYPos = Reader.ReadOrdinal<TRelYpos>(4);
    // Rotation came with sub version 8 and FRotFilling with 9; reading either from an older file
    // would swallow the values that follow.
    if (LoadSubVersion >= 8)
        SetRotate(Reader.ReadFiniteFloat());
    if (LoadSubVersion >= 9)
        FRotFilling = Reader.ReadBoolean();
    FAngle = FldAngle();
    FOldAngle = FAngle;
    InvalidateDrawing();
    ShowReadPosition(Reader);
}
