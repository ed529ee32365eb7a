#include "Frame_ObjObjekt.h"

#include "PanelKindsSupport.h"

#include "ScreenshotSupport.h"

#include "../fields/OleCompoundBytes.h"

#include "ImageButtons.h"
#include "MyButtonControls.h"

namespace {

using panelkinds::PanelFixture;

// A "\1CompObj" stream: empty header, the user type, no clipboard format, the ProgID.
QByteArray CompObj(const QByteArray &UserType, const QByteArray &ProgId)
{
    QByteArray b(28, '\0');
    auto text = [&b](const QByteArray &s) {
        if (s.isEmpty()) {
            mfbytes::Put32(b, 0);
            return;
        }
        mfbytes::Put32(b, uint32_t(s.size() + 1));
        b += s;
        b += '\0';
    };
    text(UserType);
    mfbytes::Put32(b, 0);
    text(ProgId);
    return b;
}

QByteArray ObjectWith(const QByteArray &CompObjStream)
{
    return olebytes::Container(olebytes::CompoundFile(
        {{QByteArray("\x01"
                     "CompObj"),
          CompObjStream},
         {QByteArray("CONTENTS"), QByteArray(64, 'x')}}));
}

class FraObjObjektTest : public PanelFixture
{
protected:
    TFraObjObjekt *Frame() const { return FrameOf<TFraObjObjekt>("FraObjObjekt"); }
    TFraEigenschaft *SectionOf() const { return Model->Section(QStringLiteral("FraObjObjekt")); }
};

TEST_F(FraObjObjektTest, TheCaptionNamesTheStoredObjectsClass)
{
    struct Case
    {
        const char *Name;
        QByteArray Object;
        QString Shown;
    };
    const Case cases[] = {
        {"no object", QByteArray(), QString()},
        {"ProgID", ObjectWith(CompObj("Testobjekt", "Test.Objekt.1")), QStringLiteral("Test.Objekt.1")},
        {"user type only", ObjectWith(CompObj("Nur ein Typ", QByteArray())), QStringLiteral("Nur ein Typ")},
        {"damaged file", olebytes::Container(QByteArray(700, '\x5A')), QString()},
        {"stream cut short", ObjectWith(CompObj("Testobjekt", "Test.Objekt.1").left(40)), QString()},
    };
    float x = 100;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        TFeldObjekt *f = Ole(c.Object, x, 100);
        x += 50;
        ASSERT_EQ(f->HasObject(), !c.Object.isEmpty());
        Select(f);
        TFraObjObjekt *frame = Frame();
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(SectionOf()->Caption(), QStringLiteral("Informationen zum Objekt (OLE): ") + c.Shown);
        EXPECT_EQ(frame->BtnEntfernen->isEnabled(), f->HasObject());
        if (c.Shown == QStringLiteral("Test.Objekt.1")) {
            QApplication::processEvents();
            Screenshot(SectionOf(), QStringLiteral("panel-ole.png"));
        }
        for (const TImgButton *b : {frame->BtnBearbeiten, frame->BtnNeu, frame->BtnEinfuegen}) {
            EXPECT_TRUE(b->isVisibleTo(frame));
            EXPECT_FALSE(b->isEnabled());
        }
        // Each button shows its stock picture of the 22-pixel set beside its caption.
        const std::pair<const TImgButton *, int32_t> pictures[] = {{frame->BtnBearbeiten, 15},
                                                                   {frame->BtnNeu, 14},
                                                                   {frame->BtnEinfuegen, 41},
                                                                   {frame->BtnEntfernen, 13}};
        for (const auto &[button, index] : pictures) {
            EXPECT_TRUE(button->DefaultImages()) << button->text().toStdString();
            EXPECT_EQ(button->DefaultSize(), dsImages22) << button->text().toStdString();
            EXPECT_EQ(button->EnabledIndex(), index) << button->text().toStdString();
        }
    }
    EXPECT_EQ(FUndo.UndoCount(), 0);
}

TEST_F(FraObjObjektTest, RemovingIsOneStepAndUndoBringsTheBytesBack)
{
    const QByteArray object = ObjectWith(CompObj("Testobjekt", "Test.Objekt.1"));
    TFeldObjekt *f = Ole(object);
    Select(f);
    TFraObjObjekt *frame = Frame();
    LayoutModified = false;
    frame->BtnEntfernen->click();
    EXPECT_FALSE(f->HasObject());
    EXPECT_FALSE(frame->BtnEntfernen->isEnabled());
    ASSERT_EQ(FUndo.UndoCount(), 1);
    EXPECT_TRUE(FUndo.GetUndoText().endsWith(QStringLiteral("(Objekt geändert)")))
        << FUndo.GetUndoText().toStdString();
    EXPECT_TRUE(LayoutModified);
    EXPECT_EQ(SectionOf()->Caption(), QStringLiteral("Informationen zum Objekt (OLE): "));

    EXPECT_EQ(FUndo.GetUndoFieldChanged(), f);
    EXPECT_EQ(f->Object(), object);
}

TEST_F(FraObjObjektTest, EachFitSwitchReportsAndFillingReportsNothing)
{
    TFeldObjekt *f = Ole(ObjectWith(CompObj("Testobjekt", "Test.Objekt.1")));
    f->SetStretch(true);
    TFraObjObjekt frame;
    int reports = 0;
    frame.OnObjektChanged = [&](QObject *) { ++reports; };
    frame.SetInfos(f);
    EXPECT_TRUE(frame.RBAusfuellend->isChecked());
    EXPECT_EQ(reports, 0);
    frame.RBSeitenverhaeltnis->click();
    EXPECT_FALSE(f->Stretch());
    EXPECT_EQ(reports, 1);
    frame.RBAusfuellend->click();
    EXPECT_TRUE(f->Stretch());
    EXPECT_EQ(reports, 2);

    // In the panel each switch is a step of its own.
    Select(f);
    Frame()->RBSeitenverhaeltnis->click();
    Frame()->RBAusfuellend->click();
    EXPECT_EQ(FUndo.UndoCount(), 2);
}

} // namespace

ZV_PANEL_KINDS_TEST_MAIN()
