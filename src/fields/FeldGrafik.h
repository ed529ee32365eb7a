#pragma once

// The graphic field: vector clip-art kept as the bytes of a Windows or enhanced metafile, exactly
// as loaded, drawn over the field's own fill and outer line. The player reads both metafile kinds,
// so clipboard and old-block metafiles keep the bytes they were read with.

#include "FeldFlaeche.h"
#include "Stream.h"

#include <QString>

#include <memory>

class TFeldGrafik : public TFeldFlaeche
{
public:
    // An empty graphic field.
    TFeldGrafik(TLayoutBereich *Bereich, ILayoutView *Preview, float PosX, float PosY);
    // The metafile of a file; the field is not marked new.
    TFeldGrafik(const QString &Filename, TLayoutBereich *Bereich, ILayoutView *Preview, float PosX,
                float PosY);
    ~TFeldGrafik() override;

    static std::unique_ptr<TFeldGrafik> CreateClone(const TFeldGrafik *Source);
    static std::unique_ptr<TFeldGrafik> CreateCopy(const TFeldGrafik *Source, float OffsetX, float OffsetY);

    // Names the file, then loads it; a file that is missing or no metafile changes nothing else.
    void LoadFromFile(const QString &FileName);
    // Loads GetFullName when it is a metafile; otherwise the metafile stays as it was.
    void LoadMetafile();
    // The graphics folder when no folder is stored.
    QString GetFullName() const;
    // A clipboard metafile, else the first metafile file among the clipboard's files.
    void LoadFromClipboard();
    bool HasGraphic() const { return FGrafik.Size() > 0; }

    // Old files: the metafile raw in the stream (its length from its own header) or in a binary
    // block of the value stream.
    void _ReadGrafik(TStream &Stream);
    void _ReadGrafik(TReader &Reader);

    void PaintGrafik(TMyGraphics &Graphics, const TGPRectF &OutRect, float Angle);

    void _Read(TReader &Reader) override;
    void _ReadPrint(TReader &Reader) override;
    void _Write(TWriter &Writer) const override;
    void CopyValues(const TFeldBasis *Source) override;
    void FreeMoveBitmap() override;
    void Paint(TMyGraphics &Graphics) override;
    void PaintOnBitmap(TMyGraphics &Graphics) override;
    void RemoveImagePathInfos() override;

    const QByteArray &Grafik() const { return FGrafik.Bytes(); }
    // Takes the bytes when they are a metafile; answers whether they were.
    bool SetGrafik(const QByteArray &Bytes);
    bool Intern() const { return FIntern; }
    bool Stretch() const { return FStretch; }
    void SetStretch(bool Value);
    QString Pfad() const { return FPfad; }
    QString Datei() const { return FDatei; }

private:
    explicit TFeldGrafik(const TFeldGrafik *Source);
    void AssignGrafik(const TFeldGrafik *Source);
    void SetFileName(const QString &FileName);
    // While LinkedFilesByName is set: only the bare file name of the link is kept.
    void ForgetLinkedFolder();
    void PaintMetafile(TMyGraphics &Graphics, const TGPRectF &R, float Angle);

    TMemoryStream FGrafik;
    bool FIntern = true;
    bool FStretch = false;
    QString FPfad;
    QString FDatei;
};

// The name a clipboard metafile is shown with.
QString SAusZwischenablage();

// Bytes of the metafile at the start of Bytes; 0 when they hold no metafile.
int64_t MetafileLength(const QByteArray &Bytes);

// Lets the field list make, clone, copy and read graphic fields; called once at start-up.
void RegisterFeldGrafik();
