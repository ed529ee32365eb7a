#pragma once

// Shared ground of the formatted-text tests: Qt, GDI+ and the formatted-text unit run for the
// whole program; texts are built part by part in DejaVu Sans.

#include "FontInfo.h"
#include "MyFormText.h"

#include "../graphics/GdiPStuffTestSupport.h"
#include "TextTestFonts.h"

#include <initializer_list>
#include <memory>

class FormTextEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        Qt.SetUp();
        Gdi.SetUp();
        InitMyFormText();
    }
    void TearDown() override
    {
        DoneMyFormText();
        Gdi.TearDown();
        Qt.TearDown();
    }

private:
    texttest::QtEnvironment Qt;
    GdiPStuffEnvironment Gdi;
};

inline const QString TestFamily = QStringLiteral("DejaVu Sans");

inline std::unique_ptr<TMyFormText> NewText(float Size = 12.0f, const QString &Family = TestFamily)
{
    TGPFontInfo info(Family, Size, 0xFF000000);
    return std::make_unique<TMyFormText>(&info);
}

struct PartSpec
{
    QString Text;
    TMFTTerminator Terminator;
};

// A text of one paragraph made of text parts, in order.
inline std::unique_ptr<TMyFormText> TextOfParts(std::initializer_list<PartSpec> Parts, float Size = 12.0f)
{
    auto text = NewText(Size);
    TMyFormTextParagraph *para = text->GetPara(0);
    para->DeletePart(0);
    for (const PartSpec &p : Parts) {
        auto part = std::make_unique<TMyFormTextPart>(para, p.Terminator);
        part->SetText(p.Text);
        para->AddPart(std::move(part));
    }
    return text;
}

inline QString PartTexts(const TMyFormTextParagraph *Para)
{
    QString s;
    for (int32_t i = 0; i < Para->PartsCount(); ++i) {
        if (i > 0)
            s += u'|';
        s += Para->GetPart(i)->Text() + u'#' + QString::number(Para->GetPart(i)->Terminator());
    }
    return s;
}
