#pragma once

// The form field: one of the predefined geometric outlines (rectangles, ovals, polygons, stars,
// crosses, boards, a diagonal stripe) filled with the field's fill, outlined with its line and
// carrying text inside.

#include "FeldTextBasis.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class TGPGraphicsPath;

enum TFormType : uint8_t {
    ftRechteck,
    ftRoundRect,
    ftAchteck,
    ftOval,
    ftEllipse,
    ftRaute,
    ftSechseckH,
    ftSechseckV,
    ftPolygon,
    ftStern,
    ftSternPoly,
    ftKreuz1,
    ftKreuz2,
    ftKreuz3,
    ftParallel,
    ftTrapez,
    ftErhTafel,
    ftVertTafel,
    ftDiagStreifen,
    ftSternAbger,
    ftSternKonkav,
    ftStern3D,
    ftSternWeihn,
};
constexpr int32_t FormTypeCount = ftSternWeihn + 1;

// Corner of the diagonal stripe.
enum TFormDStrPos : uint8_t { fdspObenLinks, fdspObenRechts, fdspUntenLinks, fdspUntenRechts };
constexpr int32_t FormDStrPosCount = fdspUntenRechts + 1;

// One entry of the form chooser: its caption and its form type.
struct TFormTypeItem
{
    QString Name;
    TFormType FormType;
};

class TFeldForm : public TFeldTextBasis
{
public:
    TFeldForm(TLayoutBereich *Bereich, ILayoutView *Preview, float PosX, float PosY);
    ~TFeldForm() override;

    static std::unique_ptr<TFeldForm> CreateClone(const TFeldForm *Source);
    static std::unique_ptr<TFeldForm> CreateCopy(const TFeldForm *Source, float OffsetX, float OffsetY);

    QString GetTypName() const override;
    void PaintSchatten(TMyGraphics &Graphics) override;
    void _Read(TReader &Reader) override;
    void _ReadPrint(TReader &Reader) override;
    void _Write(TWriter &Writer) const override;
    void CopyValues(const TFeldBasis *Source) override;
    void DrawFocusRect(bool Scaling) override;
    bool HasFilling() const override;
    void NewFilling(const QString &Filename) override;
    void Paint(TMyGraphics &Graphics) override;
    void PaintOnBitmap(TMyGraphics &Graphics) override;

    // Builds the three paths on Rect (centre-relative) as painting would, without drawing:
    // what the focus outline shows while the field is sized.
    void BuildPaths(const TGPRectF &Rect);
    // The paths of the last paint or build; empty before. Main thread, or the thread that owns
    // this field.
    const TGPGraphicsPath *OuterPath() const { return FOuterPath.get(); }
    const TGPGraphicsPath *FormPath() const { return FFormPath.get(); }
    const TGPGraphicsPath *InnerPath() const { return FInnerPath.get(); }
    float TxtRotate() const { return FTxtRotate; }
    const TGPPointF &TxtRotCenter() const { return FTxtRotCenter; }

    TFormType FormType() const { return FFormType; }
    void SetFormType(TFormType Value);
    bool RundungGleich() const { return FRundungGleich; }
    void SetRundungGleich(bool Value) { FRundungGleich = Value; }
    int32_t RundungG() const { return FRundungG; }
    void SetRundungG(int32_t Value) { FRundungG = Value; }
    int32_t RundungH() const { return FRundungH; }
    void SetRundungH(int32_t Value) { FRundungH = Value; }
    int32_t RundungV() const { return FRundungV; }
    void SetRundungV(int32_t Value) { FRundungV = Value; }
    // As stored; the builders use it within the editor's limits.
    int32_t Ecken() const { return FEcken; }
    void SetEcken(int32_t Value) { FEcken = Value; }
    int32_t Drehung() const { return FDrehung; }
    void SetDrehung(int32_t Value) { FDrehung = Value; }
    int32_t Schaerfe() const { return FSchaerfe; }
    void SetSchaerfe(int32_t Value) { FSchaerfe = Value; }
    float Abrundung() const { return FAbrundung; }
    void SetAbrundung(float Value) { FAbrundung = Value; }
    bool Relativ() const { return FRelativ; }
    void SetRelativ(bool Value) { FRelativ = Value; }
    int32_t RelValue() const { return FRelValue; }
    void SetRelValue(int32_t Value) { FRelValue = Value; }
    float RahmenBreite() const { return FRahmenBreite; }
    void SetRahmenBreite(float Value) { FRahmenBreite = Value; }
    bool RahmenAuto() const { return FRahmenAuto; }
    void SetRahmenAuto(bool Value) { FRahmenAuto = Value; }
    TColor RahmenHell() const { return FRahmenHell; }
    void SetRahmenHell(TColor Value) { FRahmenHell = Value; }
    TColor RahmenDunkel() const { return FRahmenDunkel; }
    void SetRahmenDunkel(TColor Value) { FRahmenDunkel = Value; }
    TFormDStrPos DStrPosition() const { return FDStrPosition; }
    void SetDStrPosition(TFormDStrPos Value) { FDStrPosition = Value; }
    int32_t DStrHoehe() const { return FDStrHoehe; }
    void SetDStrHoehe(int32_t Value) { FDStrHoehe = Value; }
    uint32_t DStrWinkel() const { return FDStrWinkel; }
    void SetDStrWinkel(uint32_t Value) { FDStrWinkel = Value; }
    bool EckeOL() const { return FEckeOL; }
    void SetEckeOL(bool Value) { FEckeOL = Value; }
    bool EckeOR() const { return FEckeOR; }
    void SetEckeOR(bool Value) { FEckeOR = Value; }
    bool EckeUL() const { return FEckeUL; }
    void SetEckeUL(bool Value) { FEckeUL = Value; }
    bool EckeUR() const { return FEckeUR; }
    void SetEckeUR(bool Value) { FEckeUR = Value; }
    bool TafelLinien() const { return FTafelLinien; }
    void SetTafelLinien(bool Value) { FTafelLinien = Value; }
    float TLDicke() const { return FTLDicke; }
    void SetTLDicke(float Value) { FTLDicke = Value; }
    ARGB TLColor() const { return FTLColor; }
    void SetTLColor(ARGB Value) { FTLColor = Value; }
    // A GDI+ dash style ordinal.
    int32_t TLDashStyle() const { return FTLDashStyle; }
    void SetTLDashStyle(int32_t Value) { FTLDashStyle = Value; }

protected:
    TGPRectF EditTextRect() override;

private:
    using TBuilder = void (TFeldForm::*)(const TGPRectF &O, const TGPRectF &R);

    explicit TFeldForm(const TFeldForm *Source);
    void AssignForm(const TFeldForm *Source);
    void MakePaths();
    void ResetAllPaths();
    TBuilder BuilderOf(TFormType Type) const;
    // The corner count within the editor's limits for the form type.
    int32_t UsedEcken() const;
    float LineWidth() const;

    // Records of older files.
    void ReadV22(TReader &Reader);
    void ReadFormValues(TReader &Reader);
    void ReadStripe(TReader &Reader);
    void ReadBefore3(TReader &Reader);
    void ReadBefore13(TReader &Reader);
    void ReadBefore23(TReader &Reader);
    void BoardLineToOuterLine();

    // Painting; the caller holds FLock.
    void PaintFormContent(TMyGraphics &Graphics, const TGPRectF &Rect);
    void PaintFormKind(TMyGraphics &Graphics, const TGPRectF &Rect, TBuilder Builder);
    void PaintTafel(TMyGraphics &Graphics, const TGPRectF &O, const TGPRectF &R);
    // A board's text area when its fill rect is R.
    TGPRectF TafelTextRect(const TGPRectF &R) const;
    void PrepareFormText(TMyGraphics &Graphics);
    void FillFormPath(TMyGraphics &Graphics, const TGPRectF &F, const TGPGraphicsPath *Path);
    // The fill with the glyphs knocked out; Fill is the rect filled, Clip the path clipped to.
    void FillMasked(TMyGraphics &Graphics, const TGPRectF &Fill, const TGPGraphicsPath *Clip);
    void BuildPathsUnlocked(const TGPRectF &Rect);

    // Derive the text area and the shadow outline from FFormPath.
    void AddInnerPath(float Width);
    void AddOuterPath(float Width);
    void DeriveStandard();

    // Builders: O is the whole rect, R the fill or line rect.
    void BuildRechteck(const TGPRectF &O, const TGPRectF &R);
    void BuildRoundRect(const TGPRectF &O, const TGPRectF &R);
    void BuildAchteck(const TGPRectF &O, const TGPRectF &R);
    void BuildOval(const TGPRectF &O, const TGPRectF &R);
    void BuildEllipse(const TGPRectF &O, const TGPRectF &R);
    void BuildRaute(const TGPRectF &O, const TGPRectF &R);
    void BuildSechseckH(const TGPRectF &O, const TGPRectF &R);
    void BuildSechseckV(const TGPRectF &O, const TGPRectF &R);
    void BuildPolygon(const TGPRectF &O, const TGPRectF &R);
    void BuildStern(const TGPRectF &O, const TGPRectF &R);
    void BuildSternPoly(const TGPRectF &O, const TGPRectF &R);
    void BuildKreuz1(const TGPRectF &O, const TGPRectF &R);
    void BuildKreuz2(const TGPRectF &O, const TGPRectF &R);
    void BuildKreuz3(const TGPRectF &O, const TGPRectF &R);
    void BuildParallel(const TGPRectF &O, const TGPRectF &R);
    void BuildTrapez(const TGPRectF &O, const TGPRectF &R);
    void BuildTafel(const TGPRectF &O, const TGPRectF &R);
    void BuildDiagStreifen(const TGPRectF &O, const TGPRectF &R);
    void BuildSternAbger(const TGPRectF &O, const TGPRectF &R);
    void BuildSternKonkav(const TGPRectF &O, const TGPRectF &R);
    void BuildStern3D(const TGPRectF &O, const TGPRectF &R);
    void BuildSternWeihn(const TGPRectF &O, const TGPRectF &R);
    void BuildKreuzRound(const TGPRectF &O, const TGPRectF &R, bool Double);
    float KreuzNotch(const TGPRectF &O) const;
    void TafelQuads(const TGPRectF &R, float W, std::vector<std::vector<TGPPointF>> &Quads) const;

    TFormType FFormType = ftRechteck;
    bool FRundungGleich = true;
    int32_t FRundungG = 100;
    int32_t FRundungH = 200;
    int32_t FRundungV = 100;
    int32_t FEcken = 5;
    int32_t FDrehung = 0;
    int32_t FSchaerfe = 50;
    float FAbrundung = 0.2f;
    bool FRelativ = true;
    int32_t FRelValue = 25;
    float FRahmenBreite = 50.0f;
    bool FRahmenAuto = true;
    TColor FRahmenHell = 0xC0C0C0;
    TColor FRahmenDunkel = 0x808080;
    TFormDStrPos FDStrPosition = fdspUntenRechts;
    int32_t FDStrHoehe = 33;
    uint32_t FDStrWinkel = 45;
    bool FEckeOL = true;
    bool FEckeOR = true;
    bool FEckeUL = true;
    bool FEckeUR = true;
    bool FTafelLinien = false;
    float FTLDicke = 5.0f;
    ARGB FTLColor = 0xFFFF0000;
    int32_t FTLDashStyle = 0;
    // Rebuilt on every paint. Guarded by FLock while painting, since the zoom thread paints
    // clones and the lock keeps path building and destruction apart.
    std::unique_ptr<TGPGraphicsPath> FOuterPath;
    std::unique_ptr<TGPGraphicsPath> FFormPath;
    std::unique_ptr<TGPGraphicsPath> FInnerPath;
    float FTxtRotate = 0.0f;
    std::mutex FLock;
};

// The quadrant of a turn in whole degrees that orients parallelogram and trapezoid.
int32_t AngleQuadrant(int32_t Angle);
// The forms the chooser offers, in its order; the 3D star is not among them.
std::vector<TFormTypeItem> FillFormTypeList();
void FillFormTypeList(QStringList &Strings, std::vector<TFormType> &Types);

// Lets the field list make, clone and copy form fields; called once at start-up.
void RegisterFeldForm();
