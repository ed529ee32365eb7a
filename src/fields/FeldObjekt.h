#pragma once

// The OLE object field. There is no OLE here: the object is kept as the opaque bytes of the
// container's stream form, copied and written back exactly as read, and shown through the
// picture the object cached of itself (OlePresentation.h), over the field's fill and outer line.
//
// Threads: a clone owns its bytes and its cached image, so the zoom thread may render a clone.

#include "FeldFlaeche.h"

#include <QByteArray>

#include <memory>

class TStream;

class TFeldObjekt : public TFeldFlaeche
{
public:
    TFeldObjekt(TLayoutBereich *Bereich, ILayoutView *Preview, float PosX, float PosY);
    ~TFeldObjekt() override;

    static std::unique_ptr<TFeldObjekt> CreateClone(const TFeldObjekt *Source);
    static std::unique_ptr<TFeldObjekt> CreateCopy(const TFeldObjekt *Source, float OffsetX, float OffsetY);

    // The target takes the source's object bytes; an empty source empties the target.
    static void CopyOleObject(const TFeldObjekt *Source, TFeldObjekt *Target);

    // After the fields of a layout file, when the record said that an object follows: the
    // container header ("BDOC", aspect, size) and its data. A wrong header is a read error.
    void _ReadObject(TStream &Stream);
    // The same from a binary value of older group records.
    void _ReadObject(TReader &Reader);
    void _WriteObject(TStream &Stream) const;
    void _WriteObject(TWriter &Writer) const;
    // The next paint renders the object again.
    void ObjektChanged();

    void PaintObjekt(TMyGraphics &Graphics, const TGPRectF &OutRect, float Angle);

    void _Read(TReader &Reader) override;
    void _ReadPrint(TReader &Reader) override;
    void _Write(TWriter &Writer) const override;
    void _WritePrint(TWriter &Writer) const override;
    void CopyValues(const TFeldBasis *Source) override;
    void Paint(TMyGraphics &Graphics) override;
    void PaintOnBitmap(TMyGraphics &Graphics) override;
    bool UseOLEObjects() const override;

    bool HasObject() const { return !FObject.isEmpty(); }
    const QByteArray &Object() const { return FObject; }
    // The field holds no object any more.
    void RemoveObject();
    // Takes the container's stream form; false (nothing changed) when its header is wrong.
    bool SetObject(const QByteArray &Object);
    bool Stretch() const { return FStretch; }
    void SetStretch(bool Value);
    bool LoadObject() const { return FLoadObject; }
    // The cached rendering of the object at the size last drawn; nil before the first paint.
    TGPBitmap *ObjImage() const { return FObjImage.get(); }

private:
    explicit TFeldObjekt(const TFeldObjekt *Source);
    void AssignObjekt(const TFeldObjekt *Source);
    // Renders the cached image of w by h pixels; false when the object has no picture to draw.
    bool RenderObject(int32_t w, int32_t h);
    void PaintOleObject(TMyGraphics &Graphics, const TGPRectF &OutRect, float Angle);

    QByteArray FObject;
    bool FStretch = false;
    bool FLoadObject = false;
    std::unique_ptr<TGPBitmap> FObjImage;
    // The object's picture could not be read: shown as missing until the object changes.
    bool FObjBroken = false;
};

// What an OLE field without a drawable object shows.
QString SKeinObjekt();

// Lets the field list make, clone, copy and read OLE object fields; called once at start-up.
void RegisterFeldObjekt();
