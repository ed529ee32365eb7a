#include "FieldSessionSupport.h"

#include "DataComboBox.h"
#include "DelayedReport.h"
#include "FeldForm.h"
#include "FontInfo.h"
#include "FontStuff.h"
#include "Frame_Schrift.h"
#include "Frame_Text.h"
#include "Frame_TextInfos.h"
#include "MyButtonControls.h"
#include "NumInput.h"
#include "PromptEditing.h"
#include "SessionTestMain.h"
#include "SpeedButtons.h"
#include "TextInfo.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A family whose only face is bold: the test's font configuration renames DejaVu Sans Bold.
const QString NurFett = QStringLiteral("ZV Nur Fett");

void RegisterTextFrameKinds()
{
    RegisterFeldFlaeche();
    RegisterFeldForm();
}

const auto TextFrameSteps = [] {
    auto steps = docsession::Steps;
    for (docsession::TStep &step : steps)
        if (step.first == docsession::RegisterFieldKinds)
            step.first = RegisterTextFrameKinds;
    return steps;
}();

class TextFrameTest : public fieldsession::FieldFixture
{
protected:
    void SetUp() override
    {
        FieldFixture::SetUp();
        Form = Place(std::make_unique<TFeldForm>(Card(), nullptr, 100, 100), 300, 150);
        Form->DefinedFontInfo()->SetName(QStringLiteral("DejaVu Sans"));
        Form->DefinedFontInfo()->SetStyle({fsBold});
        Form->SetUseParentFont(false);
        Frame.OnChange = [this](QObject *) { ++Reports; };
        Frame.show();
        Frame.activateWindow();
        QApplication::processEvents();
    }

    void TearDown() override
    {
        // What was typed goes with the field.
        Frame.Timer1()->Cancel();
        FieldFixture::TearDown();
    }

    void Fill()
    {
        Frame.SetInfos(
            Form, &Schrift, &Infos,
            QStringLiteral("Geben Sie hier den Text ein,\rder innerhalb der Form erscheinen soll."));
        Schrift.SetInfos(Form->DefinedFontInfo(), Form->ParentFontInfo(), Form->UseParentFont(), Form->Text(),
                         QString());
        Infos.SetInfos(Form->TextInfo(), {trKreisfoermig, trGeschwungen, trFormFuellung});
    }

    void SetAreaFont(const QString &Name)
    {
        const TGPFontInfo font(Name, 12.0f, 0xFF000000);
        Card()->SetFontInfo(&font);
    }

    TFeldForm *Form = nullptr;
    TFraSchrift Schrift;
    TFraTextInfos Infos;
    TFraText Frame;
    int Reports = 0;
};

TEST_F(TextFrameTest, TypingStoresEveryLetterAndReportsOnceWhenTheTimeIsUp)
{
    Fill();
    EXPECT_EQ(Frame.MmText->Prompt(),
              QStringLiteral("Geben Sie hier den Text ein,\nder innerhalb der Form erscheinen soll."));
    EXPECT_EQ(Frame.Timer1()->Interval(), 500);
    Frame.MmText->setFocus();
    QString typed;
    for (const QChar c : QStringLiteral("Hallo")) {
        QTest::keyClicks(Frame.MmText, QString(c));
        typed += c;
        EXPECT_EQ(Form->Text(), typed);
    }
    EXPECT_EQ(Reports, 0);
    Frame.Timer1()->Flush();
    EXPECT_EQ(Reports, 1);
    Frame.Timer1()->Flush();
    EXPECT_EQ(Reports, 1);
}

TEST_F(TextFrameTest, CtrlMinusTypesTheConditionalHyphen)
{
    Fill();
    Frame.MmText->setFocus();
    QTest::keyClicks(Frame.MmText, QStringLiteral("ab"));
    QTest::keyClick(Frame.MmText, Qt::Key_Minus, Qt::ControlModifier);
    QTest::keyClicks(Frame.MmText, QStringLiteral("c"));
    EXPECT_EQ(Frame.MmText->Text(), QStringLiteral("ab\u00A6c"));
    EXPECT_EQ(Form->Text(), QStringLiteral("ab\u00A6c"));
    Frame.BtnTrennstelle->Click();
    EXPECT_EQ(Form->Text(), QStringLiteral("ab\u00A6c\u00A6"));
}

TEST_F(TextFrameTest, MemoWritesInASymbolAreaFontElseInArial)
{
    QString symbol;
    for (const TFontClassEntry &entry : FontClassList())
        if (entry.Class == fcSymbol) {
            symbol = entry.Name;
            break;
        }
    SetAreaFont(QStringLiteral("Liberation Serif"));
    Form->SetUseParentFont(true);
    Fill();
    EXPECT_EQ(Frame.FontName(), QStringLiteral("Arial"));
    EXPECT_EQ(Frame.MmText->font().family(), QStringLiteral("Arial"));
    // Without an installed symbol font the substitute of the best-known one may answer.
    if (symbol.isEmpty())
        symbol = QStringLiteral("Wingdings");
    SetAreaFont(symbol);
    if (Form->TextFont()->FontClass() != fcSymbol)
        GTEST_SKIP() << "no symbol font installed";
    Fill();
    EXPECT_EQ(Frame.FontName(), symbol);
    EXPECT_EQ(Frame.MmText->font().family(), symbol);
}

TEST_F(TextFrameTest, BoldOnlyFamilyDisablesBoldAndNormalKeepsIt)
{
    TFontInfo *own = Form->DefinedFontInfo();
    own->SetName(NurFett);
    own->SetStyle({fsBold, fsItalic, fsUnderline});
    ASSERT_TRUE(own->HasBold());
    ASSERT_FALSE(own->HasRegular());
    Fill();
    EXPECT_FALSE(Frame.BtnFSFett->isEnabled());
    EXPECT_TRUE(Frame.BtnFSFett->Down());
    Frame.BtnFSNormal->Click();
    EXPECT_TRUE(own->Bold());
    EXPECT_FALSE(own->Italic());
    EXPECT_FALSE(own->Underline());
    EXPECT_EQ(Reports, 1);

    own->SetName(QStringLiteral("DejaVu Sans"));
    own->SetStyle({fsBold});
    Fill();
    EXPECT_TRUE(Frame.BtnFSFett->isEnabled());
    Frame.BtnFSNormal->Click();
    EXPECT_FALSE(own->Bold());
}

TEST_F(TextFrameTest, StyleButtonsUseTheOwnFontAndRefreshTheFontFrame)
{
    SetAreaFont(QStringLiteral("Liberation Serif"));
    Form->SetUseParentFont(true);
    Form->DefinedFontInfo()->SetStyle({});
    Fill();
    ASSERT_TRUE(Schrift.RBFontParent->isChecked());
    QTest::mouseClick(Frame.BtnFSKursiv, Qt::LeftButton);
    EXPECT_FALSE(Form->UseParentFont());
    EXPECT_TRUE(Form->DefinedFontInfo()->Italic());
    EXPECT_TRUE(Frame.BtnFSKursiv->Down());
    EXPECT_TRUE(Schrift.RBFontDefined->isChecked());
    EXPECT_EQ(Schrift.CBFontStyle->currentText(), QStringLiteral("Kursiv"));
    EXPECT_EQ(Reports, 1);
}

TEST_F(TextFrameTest, BackToTheAreaFontKeepsTheOwnFont)
{
    SetAreaFont(QStringLiteral("Liberation Serif"));
    Form->DefinedFontInfo()->SetSize(17);
    Fill();
    Frame.BtnFSBereichSchrift->Click();
    EXPECT_TRUE(Form->UseParentFont());
    EXPECT_EQ(Form->DefinedFontInfo()->Name(), QStringLiteral("DejaVu Sans"));
    EXPECT_FLOAT_EQ(Form->DefinedFontInfo()->Size(), 17.0f);
    EXPECT_TRUE(Form->DefinedFontInfo()->Bold());
    EXPECT_TRUE(Schrift.RBFontParent->isChecked());
    EXPECT_EQ(Reports, 1);
    // Switching back shows the own font as it was.
    Schrift.RBFontDefined->click();
    EXPECT_EQ(Schrift.CBFontName->currentText(), QStringLiteral("DejaVu Sans"));
    EXPECT_DOUBLE_EQ(Schrift.FIFontSize->Value(), 17.0);
}

TEST_F(TextFrameTest, MemoFollowsTheTextAlignment)
{
    const struct
    {
        TBTJustification Justification;
        Qt::Alignment Memo;
    } cases[] = {{btjustLeft, Qt::AlignLeft},
                 {btjustCenter, Qt::AlignHCenter},
                 {btjustRight, Qt::AlignRight},
                 {btjustFull, Qt::AlignLeft}};
    for (const auto &c : cases) {
        Form->TextInfo()->SetNeueAusricht(true);
        Form->TextInfo()->SetJustification(c.Justification);
        Fill();
        EXPECT_EQ(Frame.MmText->Alignment(), c.Memo) << int(c.Justification);
    }
}

// Fontconfig reads this instead of the system's configuration: the installed fonts with their
// usual aliases, scanned afresh into a private cache so that the renaming rule applies.
QString WriteFontConfig(const QString &Folder)
{
    const QString file = Folder + QStringLiteral("/fonts.conf");
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return {};
    out.write(
        QStringLiteral(
            "<?xml version=\"1.0\"?>\n"
            "<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
            "<fontconfig>\n"
            "  <dir>/usr/share/fonts</dir>\n"
            "  <cachedir>%1/cache</cachedir>\n"
            "  <include ignore_missing=\"yes\">/etc/fonts/conf.d</include>\n"
            "  <match target=\"scan\">\n"
            "    <test "
            "name=\"file\"><string>/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf</string></test>\n"
            "    <edit name=\"family\" mode=\"assign_replace\"><string>%2</string></edit>\n"
            "  </match>\n"
            "</fontconfig>\n")
            .arg(Folder, NurFett)
            .toUtf8());
    return file;
}

} // namespace

int main(int argc, char **argv)
{
    sessionmain::TOptions options;
    options.BeforeApp = [](const QString &Home) { qputenv("FONTCONFIG_FILE", WriteFontConfig(Home).toUtf8()); };
    return sessionmain::RunTests(argc, argv, TextFrameSteps, options);
}
