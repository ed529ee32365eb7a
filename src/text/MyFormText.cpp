#include "MyFormText.h"

#include "Exceptions.h"
#include "ExtClipbrd.h"
#include "FontInfo.h"
#include "MyFormTextAttributes.h"
#include "MyFormTextRange.h"

#include <cmath>

void InitFormTextFonts();
void DoneFormTextFonts();

namespace {

uint16_t GClipboardFormat = 0;

bool UsableSize(float Size)
{
    return std::isfinite(Size) && Size > 0;
}

} // namespace

uint16_t FormTextClipboardFormat()
{
    return GClipboardFormat;
}

int32_t FormTextGray(uint32_t Color)
{
    const int32_t r = (Color >> 16) & 0xFF;
    const int32_t g = (Color >> 8) & 0xFF;
    const int32_t b = Color & 0xFF;
    return (77 * r + 151 * g + 28 * b) >> 8;
}

// ---- Part ----

TMyFormTextPart::TMyFormTextPart(TMyFormTextParagraph *Parent, TMFTTerminator Terminator)
    : FParent(Parent), FTerminator(Terminator), FRegion(std::make_unique<TGPRegion>())
{
    FRegion->MakeEmpty();
}

TMyFormTextPart::TMyFormTextPart(TMyFormTextParagraph *Parent, const TMyFormTextPart *Source)
    : TMyFormTextPart(Parent, Source->FTerminator)
{
    AssignAttributes(Source);
}

TMyFormTextPart::TMyFormTextPart(TMyFormTextParagraph *Parent, const TMyFormTextPart *Source, QChar Ch)
    : TMyFormTextPart(Parent, Source)
{
    if (Ch == u' ') {
        FTerminator = mfttSpace;
    } else {
        FText = QString(Ch);
        FTerminator = mfttNone;
    }
}

TMyFormTextPart::~TMyFormTextPart() = default;

std::unique_ptr<TMyFormTextPart> TMyFormTextPart::Clone(TMyFormTextParagraph *Parent,
                                                        const TMyFormTextPart *Source)
{
    return Source->CloneTo(Parent);
}

std::unique_ptr<TMyFormTextPart> TMyFormTextPart::CloneTo(TMyFormTextParagraph *Parent) const
{
    auto part = std::make_unique<TMyFormTextPart>(Parent, this);
    part->FText = FText;
    return part;
}

void TMyFormTextPart::AssignAttributes(const TMyFormTextPart *Source)
{
    FFontName = Source->FFontName;
    FFontSize = Source->FFontSize;
    FBold = Source->FBold;
    FItalic = Source->FItalic;
    FFontColor = Source->FFontColor;
    FUppercase = Source->FUppercase;
    FSmallCaps = Source->FSmallCaps;
    FUnderline = Source->FUnderline;
    FUnderWord = Source->FUnderWord;
    FUnderColor = Source->FUnderColor;
    FBackColor = Source->FBackColor;
}

void TMyFormTextPart::SetDefault()
{
    FFontName.clear();
    FFontSize = MFTUnset;
    FBold = bsIndefinite;
    FItalic = bsIndefinite;
    FFontColor = 0;
    FUppercase = false;
    FSmallCaps = false;
    FUnderline = mftuNone;
    FUnderWord = false;
    FUnderColor = 0;
    FBackColor = 0;
}

TMyFormText *TMyFormTextPart::FormText() const
{
    return FParent ? FParent->Parent() : nullptr;
}

void TMyFormTextPart::SetText(const QString &Text, TMFTTerminator Terminator)
{
    FText = Text;
    FTerminator = Terminator;
}

namespace {

TMyFormTextFont *DefaultFontOf(const TMyFormTextPart *Part)
{
    const TMyFormText *text = Part->FormText();
    return text ? text->DefaultFont() : nullptr;
}

} // namespace

void TMyFormTextPart::SetFontName(const QString &Value)
{
    const TMyFormTextFont *def = DefaultFontOf(this);
    FFontName = def && Value == def->Fontname() ? QString() : Value;
}

void TMyFormTextPart::SetFontSize(float Value)
{
    const TMyFormTextFont *def = DefaultFontOf(this);
    FFontSize = def && Value == def->FontSize() ? MFTUnset : Value;
}

void TMyFormTextPart::SetBold(TBoolState Value)
{
    const TMyFormTextFont *def = DefaultFontOf(this);
    FBold = def && Value != bsIndefinite && (Value == bsTrue) == def->Bold() ? bsIndefinite : Value;
}

void TMyFormTextPart::SetItalic(TBoolState Value)
{
    const TMyFormTextFont *def = DefaultFontOf(this);
    FItalic = def && Value != bsIndefinite && (Value == bsTrue) == def->Italic() ? bsIndefinite : Value;
}

void TMyFormTextPart::SetFontColor(uint32_t Value)
{
    const TMyFormText *text = FormText();
    FFontColor = text && Value == text->DefaultColor() ? 0 : Value;
}

QString TMyFormTextPart::AktFontName() const
{
    if (!FFontName.isEmpty())
        return FFontName;
    const TMyFormTextFont *def = DefaultFontOf(this);
    return def ? def->Fontname() : QString();
}

float TMyFormTextPart::AktFontSize() const
{
    if (UsableSize(FFontSize))
        return FFontSize;
    const TMyFormTextFont *def = DefaultFontOf(this);
    return def ? def->FontSize() : 10.0f;
}

bool TMyFormTextPart::AktBold() const
{
    if (FBold != bsIndefinite)
        return FBold == bsTrue;
    const TMyFormTextFont *def = DefaultFontOf(this);
    return def && def->Bold();
}

bool TMyFormTextPart::AktItalic() const
{
    if (FItalic != bsIndefinite)
        return FItalic == bsTrue;
    const TMyFormTextFont *def = DefaultFontOf(this);
    return def && def->Italic();
}

uint32_t TMyFormTextPart::AktFontColor() const
{
    if (FFontColor != 0)
        return FFontColor;
    const TMyFormText *text = FormText();
    return text ? text->DefaultColor() : 0xFF000000;
}

uint32_t TMyFormTextPart::AktUnderlineColor() const
{
    return FUnderColor != 0 ? FUnderColor : AktFontColor();
}

void TMyFormTextPart::ChangeFont(const TGPFontInfo *FontInfo)
{
    SetFontName(FontInfo->Name());
    SetFontSize(FontInfo->Size());
    SetBold(FontInfo->Bold() ? bsTrue : bsFalse);
    SetItalic(FontInfo->Italic() ? bsTrue : bsFalse);
}

void TMyFormTextPart::SetAttribute(const TMyFormTextAttributes *Attribute)
{
    if (!Attribute->FontName().isEmpty())
        SetFontName(Attribute->FontName());
    if (std::isfinite(Attribute->FontSize()))
        SetFontSize(Attribute->FontSize());
    if (Attribute->Bold() != bsIndefinite)
        SetBold(Attribute->Bold());
    if (Attribute->Italic() != bsIndefinite)
        SetItalic(Attribute->Italic());
    if (Attribute->Uppercase() != bsIndefinite)
        FUppercase = Attribute->Uppercase() == bsTrue;
    if (Attribute->SmallCaps() != bsIndefinite)
        FSmallCaps = Attribute->SmallCaps() == bsTrue;
    if (Attribute->Underline() != mftuDifferent)
        FUnderline = Attribute->Underline();
    if (Attribute->UnderWord() != bsIndefinite)
        FUnderWord = Attribute->UnderWord() == bsTrue;
    if (Attribute->UnderColor() != MFTColorDifferent)
        FUnderColor = Attribute->UnderColor();
    if (Attribute->FontColor() != MFTColorDifferent)
        SetFontColor(Attribute->FontColor());
    if (Attribute->BackColor() != MFTColorDifferent)
        FBackColor = Attribute->BackColor();
}

bool TMyFormTextPart::HasSameAttributes(const TMyFormTextPart *TextPart) const
{
    if (!TextPart || TextPart->Terminator() == mfttVarBreak || TextPart->IsPlaceholder())
        return false;
    return FBold == TextPart->FBold && FItalic == TextPart->FItalic && FUppercase == TextPart->FUppercase &&
           FSmallCaps == TextPart->FSmallCaps && FUnderline == TextPart->FUnderline &&
           FUnderWord == TextPart->FUnderWord && FUnderColor == TextPart->FUnderColor &&
           FFontColor == TextPart->FFontColor && FBackColor == TextPart->FBackColor &&
           FFont == TextPart->FFont;
}

QString TMyFormTextPart::AsString() const
{
    switch (FTerminator) {
    case mfttSpace:
        return FText + u' ';
    case mfttReturn:
        return FText + u'\n';
    case mfttParaEnd:
        return FText + QStringLiteral("\r\n");
    default:
        return FText;
    }
}

int32_t TMyFormTextPart::GetTextLength() const
{
    return CharCount() + (FTerminator == mfttSpace || FTerminator == mfttReturn ? 1 : 0);
}

int32_t TMyFormTextPart::GetPartIdx() const
{
    return FParent ? FParent->IndexOfPart(this) : -1;
}

bool TMyFormTextPart::IsLineEnd() const
{
    return !FSubParts.empty() && FSubParts.back()->IsLineEnd();
}

QChar TMyFormTextPart::GetLastChar() const
{
    return FText.isEmpty() ? QChar() : FText.back();
}

void TMyFormTextPart::UpdateFont()
{
    TMyFormText *text = FormText();
    TMyFormTextFont *def = text ? text->DefaultFont() : nullptr;
    FSmallFont = nullptr;
    if (FBold == bsIndefinite && FItalic == bsIndefinite && FFontName.isEmpty() && !UsableSize(FFontSize) &&
        def) {
        FFont = def;
    } else if (TMyFormTextFonts *fonts = FormTextFonts()) {
        FFont = fonts->GetFont(AktFontName(), AktFontSize(), AktBold(), AktItalic());
    } else {
        FFont = def;
    }
    if (FSmallCaps && FFont && FormTextFonts())
        FSmallFont = FormTextFonts()->GetSmallFont(FFont);
}

// ---- Placeholders ----

TMyFormTextVariable::TMyFormTextVariable(TMyFormTextParagraph *Parent, const QString &VarName,
                                         const TMyFormTextPart *Source)
    : TMyFormTextPart(Parent, mfttVarBreak), FVarName(VarName)
{
    if (Source)
        AssignAttributes(Source);
    FText = QString(QChar(MFTPlaceholderChar));
}

std::unique_ptr<TMyFormTextPart> TMyFormTextVariable::CloneTo(TMyFormTextParagraph *Parent) const
{
    return std::make_unique<TMyFormTextVariable>(Parent, FVarName, this);
}

QString TMyFormTextVariable::AsString() const
{
    return u'\u00AB' + FVarName + u'\u00BB';
}

TMyFormTextFunction::TMyFormTextFunction(TMyFormTextParagraph *Parent, const QString &FuncText,
                                         const TMyFormTextPart *Source)
    : TMyFormTextPart(Parent, mfttVarBreak), FFuncText(FuncText)
{
    if (Source)
        AssignAttributes(Source);
    FText = QString(QChar(MFTPlaceholderChar));
}

std::unique_ptr<TMyFormTextPart> TMyFormTextFunction::CloneTo(TMyFormTextParagraph *Parent) const
{
    return std::make_unique<TMyFormTextFunction>(Parent, FFuncText, this);
}

QString TMyFormTextFunction::AsString() const
{
    return FFuncText;
}

// ---- Paragraph ----

TMyFormTextParagraph::TMyFormTextParagraph(TMyFormText *Parent, TMyFormTextFont * /*Font*/, bool CreatePart)
    : FParent(Parent)
{
    if (CreatePart)
        AddPart(std::make_unique<TMyFormTextPart>(this, mfttParaEnd));
}

TMyFormTextParagraph::TMyFormTextParagraph(const TMyFormTextParagraph *Source) : FParent(Source->FParent)
{
    AssignAttributes(Source);
}

TMyFormTextParagraph::~TMyFormTextParagraph()
{
    // Lines refer to the parts' sub-parts.
    FLines.Clear();
}

std::unique_ptr<TMyFormTextParagraph> TMyFormTextParagraph::Clone(TMyFormText *Parent,
                                                                  const TMyFormTextParagraph *Source)
{
    auto para = std::make_unique<TMyFormTextParagraph>(Parent, nullptr, false);
    para->AssignAttributes(Source);
    for (const auto &part : Source->FParts)
        para->AddPart(part->CloneTo(para.get()));
    return para;
}

void TMyFormTextParagraph::AssignAttributes(const TMyFormTextParagraph *Source)
{
    FJustification = Source->FJustification;
    FMarginTop = Source->FMarginTop;
    FMarginBottom = Source->FMarginBottom;
    FIndentFirst = Source->FIndentFirst;
    FIndentLeft = Source->FIndentLeft;
    FIndentRight = Source->FIndentRight;
    FLineDistance = Source->FLineDistance;
    FProportional = Source->FProportional;
    FMinLineHeight = Source->FMinLineHeight;
    FLeading = Source->FLeading;
    FBackColor = Source->FBackColor;
}

void TMyFormTextParagraph::SetAttribute(const TMyFormParaAttributes *Attribute)
{
    if (Attribute->Justification() != btjustHard)
        FJustification = Attribute->Justification();
    auto set = [](float &Field, float Value) {
        if (std::isfinite(Value))
            Field = Value;
    };
    set(FMarginTop, Attribute->MarginTop());
    set(FMarginBottom, Attribute->MarginBottom());
    set(FIndentFirst, Attribute->IndentFirst());
    set(FIndentLeft, Attribute->IndentLeft());
    set(FIndentRight, Attribute->IndentRight());
    if (Attribute->LineDistance() != mftldDifferent)
        FLineDistance = Attribute->LineDistance();
    set(FProportional, Attribute->Proportional());
    set(FMinLineHeight, Attribute->MinLineHeight());
    set(FLeading, Attribute->Leading());
    if (Attribute->BackColor() != MFTColorDifferent)
        FBackColor = Attribute->BackColor();
}

QString TMyFormTextParagraph::AsString() const
{
    QString s;
    for (const auto &part : FParts)
        s += part->AsString();
    return s;
}

int32_t TMyFormTextParagraph::CharCount() const
{
    int32_t n = 0;
    for (const auto &part : FParts)
        n += part->GetTextLength();
    return n;
}

int32_t TMyFormTextParagraph::IndexOfPart(const TMyFormTextPart *Part) const
{
    for (size_t i = 0; i < FParts.size(); ++i)
        if (FParts[i].get() == Part)
            return static_cast<int32_t>(i);
    return -1;
}

int32_t TMyFormTextParagraph::GetParaIdx() const
{
    return FParent ? FParent->IndexOfPara(this) : -1;
}

TMyFormTextPart *TMyFormTextParagraph::AddPart(std::unique_ptr<TMyFormTextPart> Part)
{
    return InsertPart(PartsCount(), std::move(Part));
}

TMyFormTextPart *TMyFormTextParagraph::InsertPart(int32_t Index, std::unique_ptr<TMyFormTextPart> Part)
{
    Part->SetParent(this);
    Index = std::clamp(Index, 0, PartsCount());
    return FParts.insert(FParts.begin() + Index, std::move(Part))->get();
}

std::unique_ptr<TMyFormTextPart> TMyFormTextParagraph::TakePart(int32_t Index)
{
    // The lines would point into the part's sub-parts.
    FLines.Clear();
    auto part = std::move(FParts.at(static_cast<size_t>(Index)));
    FParts.erase(FParts.begin() + Index);
    return part;
}

void TMyFormTextParagraph::DeletePart(int32_t Index)
{
    TakePart(Index);
}

// ---- Text ----

TMyFormText::TMyFormText() : FSelRange(std::make_unique<TMyFormEditRange>(this)) {}

TMyFormText::TMyFormText(const TGPFontInfo *FontInfo) : TMyFormText()
{
    if (TMyFormTextFonts *fonts = FormTextFonts())
        FDefaultFont = fonts->GetFont(FontInfo);
    FDefaultColor = FontInfo->Color();
    AddPara(std::make_unique<TMyFormTextParagraph>(this, FDefaultFont, true));
    Subscribe();
}

TMyFormText::TMyFormText(const QString &FontName, float FontSize, bool Bold, bool Italic) : TMyFormText()
{
    if (TMyFormTextFonts *fonts = FormTextFonts())
        FDefaultFont = fonts->GetFont(FontName, FontSize, Bold, Italic);
    FDefaultColor = 0xFF000000;
    AddPara(std::make_unique<TMyFormTextParagraph>(this, FDefaultFont, true));
    Subscribe();
}

TMyFormText::~TMyFormText()
{
    Unsubscribe();
    FSelRange.reset();
    FParagraphs.clear();
}

void TMyFormText::Subscribe()
{
    if (!FDefaultFont)
        return;
    FColorFont = FDefaultFont;
    FDefaultFont->SetColorSubscriber(this, [this](TGPFontInfo *Sender) { DefaultColorChanged(Sender); });
}

void TMyFormText::Unsubscribe()
{
    if (FColorFont)
        FColorFont->DropColorSubscriber(this);
    FColorFont = nullptr;
}

void TMyFormText::DefaultColorChanged(TGPFontInfo *Sender)
{
    if (Sender)
        FDefaultColor = Sender->Color();
}

void TMyFormText::SetDefaultFont(TMyFormTextFont *Value)
{
    Unsubscribe();
    FDefaultFont = Value;
    if (FDefaultFont)
        FDefaultColor = FDefaultFont->FontInfo()->Color();
    Subscribe();
}

void TMyFormText::SetDefaultColor(uint32_t Value)
{
    FDefaultColor = Value;
    if (FDefaultFont)
        FDefaultFont->FontInfo()->SetColor(Value);
}

void TMyFormText::Assign(const TMyFormText *Source)
{
    if (!Source || Source == this)
        return;
    FDefaultFont = Source->FDefaultFont;
    FDefaultColor = Source->FDefaultColor;
    ClearParas();
    for (const auto &para : Source->FParagraphs)
        AddPara(TMyFormTextParagraph::Clone(this, para.get()));
}

void TMyFormText::ChangeDefaultFont(const TGPFontInfo *FontInfo)
{
    if (TMyFormTextFonts *fonts = FormTextFonts())
        FDefaultFont = fonts->GetFont(FontInfo);
    FDefaultColor = FontInfo->Color();
}

void TMyFormText::SetOrgFormText(TMyFormText *OrgFormText)
{
    Unsubscribe();
    FOrgFormText = OrgFormText;
    Assign(OrgFormText);
    Subscribe();
}

void TMyFormText::UpdateOrgFormText()
{
    if (FOrgFormText)
        FOrgFormText->Assign(this);
}

TMyFormTextParagraph *TMyFormText::GetPara(int32_t Index) const
{
    if (Index < 0 || Index >= ParaCount())
        throw EListError(QStringLiteral("Listenindex überschreitet das Maximum (%1)").arg(Index));
    return FParagraphs[static_cast<size_t>(Index)].get();
}

int32_t TMyFormText::IndexOfPara(const TMyFormTextParagraph *Para) const
{
    for (size_t i = 0; i < FParagraphs.size(); ++i)
        if (FParagraphs[i].get() == Para)
            return static_cast<int32_t>(i);
    return -1;
}

TMyFormTextParagraph *TMyFormText::AddPara(std::unique_ptr<TMyFormTextParagraph> Para)
{
    return InsertPara(ParaCount(), std::move(Para));
}

TMyFormTextParagraph *TMyFormText::InsertPara(int32_t Index, std::unique_ptr<TMyFormTextParagraph> Para)
{
    Para->SetParent(this);
    Index = std::clamp(Index, 0, ParaCount());
    return FParagraphs.insert(FParagraphs.begin() + Index, std::move(Para))->get();
}

void TMyFormText::DeletePara(int32_t Index)
{
    GetPara(Index);
    FParagraphs.erase(FParagraphs.begin() + Index);
}

void TMyFormText::ClearParas()
{
    FParagraphs.clear();
}

QString TMyFormText::VarRequest(const QString &VarName)
{
    QString value;
    if (OnVarRequest)
        OnVarRequest(this, VarName, value);
    return value;
}

QString TMyFormText::FuncRequest(const QString &FuncText)
{
    QString value;
    if (OnFuncRequest)
        OnFuncRequest(this, FuncText, value);
    return value;
}

bool TMyFormText::IsFuncText(const QString &FuncText)
{
    bool ok = false;
    if (OnFuncTextOK)
        OnFuncTextOK(this, FuncText, ok);
    return ok;
}

bool TMyFormText::HasSelRange() const
{
    return !FSelRange->IsEmpty();
}

void TMyFormText::SetStartPos(const TMyFormTextPos *CaretPos)
{
    FSelRange->SetStartPos(CaretPos);
}

void TMyFormText::SetEndPos(const TMyFormTextPos *CaretPos)
{
    FSelRange->SetEndPos(CaretPos);
}

QString TMyFormText::AsString() const
{
    QString s;
    for (const auto &para : FParagraphs)
        s += para->AsString();
    return s;
}

QString TMyFormText::FirstLineText() const
{
    try {
        if (FParagraphs.empty())
            return {};
        const QString s = FParagraphs.front()->AsString();
        const qsizetype cr = s.indexOf(u'\r');
        return cr < 0 ? s : s.left(cr);
    } catch (...) {
        return {};
    }
}

bool TMyFormText::IsEmpty() const
{
    if (FParagraphs.size() != 1)
        return false;
    const QString s = FParagraphs.front()->AsString();
    qsizetype b = 0;
    qsizetype e = s.size();
    while (b < e && s.at(b).unicode() <= 0x20)
        ++b;
    while (e > b && s.at(e - 1).unicode() <= 0x20)
        --e;
    return b == e;
}

void TMyFormText::SetText(const QString &Text, TBTJustification Justification)
{
    ClearParas();
    if (Text.isEmpty())
        return;
    auto newPara = [&] {
        auto p = std::make_unique<TMyFormTextParagraph>(this, FDefaultFont, false);
        p->SetJustification(Justification);
        return p;
    };
    auto para = newPara();
    auto part = std::make_unique<TMyFormTextPart>(para.get(), mfttNone);
    std::unique_ptr<TMyFormTextPart> variable;
    QString braces;
    bool inBraces = false;

    // A placeholder follows: a trailing space of the text before it becomes its terminator.
    auto closePart = [&] {
        if (part->Text().endsWith(u' ')) {
            part->SetText(part->Text().chopped(1));
            part->SetTerminator(mfttSpace);
        }
        auto next = std::make_unique<TMyFormTextPart>(para.get(), part.get());
        next->SetTerminator(mfttNone);
        next->SetText(QString());
        if (!part->Text().isEmpty() || part->Terminator() != mfttNone)
            para->AddPart(std::move(part));
        part = std::move(next);
    };
    auto leaveBraces = [&] {
        if (inBraces)
            part->SetText(part->Text() + u'{' + braces);
        inBraces = false;
    };

    for (const QChar c : Text) {
        if (c == u'\n')
            continue;
        if (variable && c == u'\r') {
            // A line end inside a name: the open mark and the name stay as text.
            auto *v = static_cast<TMyFormTextVariable *>(variable.get());
            part->SetText(part->Text() + u'\u00BB' + v->VarName());
            variable.reset();
        } else if (variable && c != u'\u00AB') {
            auto *v = static_cast<TMyFormTextVariable *>(variable.get());
            v->SetVarName(v->VarName() + c);
            continue;
        }
        if (c == u'\r') {
            leaveBraces();
            part->SetTerminator(mfttParaEnd);
            para->AddPart(std::move(part));
            AddPara(std::move(para));
            para = newPara();
            part = std::make_unique<TMyFormTextPart>(para.get(), mfttNone);
        } else if (c == u'{') {
            braces.clear();
            inBraces = true;
        } else if (c == u'}' && inBraces) {
            inBraces = false;
            if (IsFuncText(braces)) {
                auto func = std::make_unique<TMyFormTextFunction>(para.get(), braces, part.get());
                closePart();
                para->AddPart(std::move(func));
            } else {
                part->SetText(part->Text() + u'{' + braces + u'}');
            }
        } else if (c == u'\u00BB') {
            leaveBraces();
            variable = std::make_unique<TMyFormTextVariable>(para.get(), QString(), part.get());
            closePart();
        } else if (c == u'\u00AB') {
            // A closing mark with no open variable is kept as text.
            if (variable) {
                para->AddPart(std::move(variable));
                part->SetTerminator(mfttNone);
            } else {
                part->SetText(part->Text() + c);
            }
        } else if (inBraces) {
            braces += c;
        } else {
            part->SetText(part->Text() + c);
        }
    }
    // A variable never closed is dropped with its name.
    variable.reset();
    leaveBraces();
    part->SetTerminator(mfttParaEnd);
    para->AddPart(std::move(part));
    AddPara(std::move(para));
}

// ---- Unit start-up ----

void InitMyFormText()
{
    InitFormTextFonts();
    InitFormTextMarks();
    GClipboardFormat = RegisterClipboardFormat(QStringLiteral("QZS: FormText"));
}

void DoneMyFormText()
{
    GClipboardFormat = 0;
    DoneFormTextMarks();
    DoneFormTextFonts();
}
