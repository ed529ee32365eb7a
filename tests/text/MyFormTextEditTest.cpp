// Places in a formatted text and the structural edits of parts, paragraphs and the text.

#include "MyFormText.h"

#include "Filer.h"
#include "MyFormTextTestSupport.h"
#include "Stream.h"

namespace {

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new FormTextEnvironment);

constexpr float Wide = 2000.0f;

TEST(MyFormTextPos, OffsetsResolveToPartSubPartAndCharacter)
{
    auto text = TextOfParts({{QStringLiteral("ab"), mfttSpace}, {QStringLiteral("cd"), mfttParaEnd}});
    text->FormatText(Wide, 500);
    struct Case
    {
        int32_t Offset;
        bool NextPart;
        int32_t Part, Sub, Char;
    };
    const Case cases[] = {
        {0, false, 0, 0, 0}, {2, false, 0, 0, 2}, {3, false, 0, 0, 3}, {3, true, 1, 0, 0},
        {4, false, 1, 0, 1}, {5, false, 1, 0, 2}, {4, true, 1, 0, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "offset " << c.Offset << " next " << c.NextPart);
        TMyFormTextPos pos(text.get());
        pos.UpdateCurrentPos();
        pos.SetParaCharIdx(c.Offset);
        pos.SetNextPart(c.NextPart);
        int32_t p = -1, s = -1, i = -1;
        EXPECT_TRUE(pos.GetIndexes(p, s, false, i));
        EXPECT_EQ(p, c.Part);
        EXPECT_EQ(s, c.Sub);
        EXPECT_EQ(i, c.Char);
    }
}

TEST(MyFormTextPos, BehindAPartAndSetNewPos)
{
    auto text = TextOfParts({{QStringLiteral("ab"), mfttNone}, {QStringLiteral("cd"), mfttParaEnd}});
    text->FormatText(Wide, 500);
    TMyFormTextPos pos(text.get());
    pos.UpdateCurrentPos();
    EXPECT_TRUE(pos.IsBehindPart(0, 0, 2));
    EXPECT_FALSE(pos.IsBehindPart(0, 0, 1));
    EXPECT_FALSE(pos.IsBehindPart(1, 0, 2));
    pos.SetNewPos(1, 0, 1, false);
    EXPECT_EQ(pos.ParaCharIdx(), 3);
    pos.SetParaCharIdx(2);
    int32_t p = 0, s = 0, i = 0;
    pos.GetIndexes(p, s, true, i);
    EXPECT_EQ(p, 1);
    EXPECT_EQ(i, 0);
}

TEST(MyFormTextPos, UndoWriteAndReadRestoreParagraphAndOffset)
{
    auto text = NewText();
    text->SetText(QStringLiteral("eins\rzwei drei"), btjustLeft);
    text->FormatText(Wide, 500);
    TMyFormTextPos pos(text.get());
    pos.SetParaIdx(1);
    pos.SetParaCharIdx(6);
    TMemoryStream stream;
    {
        TWriter writer(stream);
        pos.UndoWrite(writer);
    }
    TMyFormTextPos back(text.get());
    stream.Seek(0, soBeginning);
    TReader reader(stream);
    back.UndoRead(reader);
    EXPECT_TRUE(back.IsEqual(&pos));
    EXPECT_EQ(back.Paragraph(), text->GetPara(1));
}

TEST(MyFormTextPart, SplitHalloWelt)
{
    auto text = TextOfParts({{QStringLiteral("Hallo Welt"), mfttParaEnd}});
    text->FormatText(Wide, 500);
    TMyFormTextParagraph *para = text->GetPara(0);
    int32_t p = 0, s = 1, c = 0;
    para->InsertAfterPart(p, s, c);
    EXPECT_EQ(PartTexts(para), QStringLiteral("Hallo#4|Welt#9"));
    EXPECT_EQ(p, 1);
}

TEST(MyFormTextPart, InsertCharRules)
{
    struct Case
    {
        const char *Name;
        QString Text;
        TMFTTerminator Terminator;
        int32_t Index;
        QChar Ch;
        QString After;
    };
    const Case cases[] = {
        {"blank after a run-on part", QStringLiteral("ab"), mfttNone, 3, u' ', QStringLiteral("ab#4")},
        {"letter after the blank", QStringLiteral("ab"), mfttSpace, 4, u'x', QStringLiteral("ab x#0")},
        {"empty part takes a blank", QString(), mfttNone, 1, u' ', QStringLiteral("#4")},
        {"letter inside", QStringLiteral("ab"), mfttSpace, 2, u'x', QStringLiteral("axb#4")},
        {"letter before the blank", QStringLiteral("ab"), mfttSpace, 3, u'x', QStringLiteral("abx#4")},
        {"blank at the paragraph end", QStringLiteral("ab"), mfttParaEnd, 3, u' ', QStringLiteral("ab #9")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        auto text = TextOfParts({{c.Text, c.Terminator}});
        TMyFormTextPart *part = text->GetPara(0)->GetPart(0);
        part->InsertChar(c.Index, c.Ch);
        EXPECT_EQ(part->Text() + u'#' + QString::number(part->Terminator()), c.After);
    }
}

TEST(MyFormTextParagraph, AppendMergesEqualJointParts)
{
    auto text = NewText();
    text->SetText(QStringLiteral("ab\rcd"), btjustLeft);
    text->GetPara(0)->Append(text->GetPara(1));
    text->DeletePara(1);
    EXPECT_EQ(PartTexts(text->GetPara(0)), QStringLiteral("abcd#9"));
}

TEST(MyFormTextParagraph, ReduceTextPartsJoinsEqualParts)
{
    auto text = TextOfParts({{QStringLiteral("a"), mfttSpace},
                             {QStringLiteral("b"), mfttNone},
                             {QString(), mfttNone},
                             {QStringLiteral("c"), mfttParaEnd}});
    text->GetPara(0)->ReduceTextParts();
    EXPECT_EQ(PartTexts(text->GetPara(0)), QStringLiteral("a bc#9"));
}

TEST(MyFormTextParagraph, PlaceholdersNeverMergeAndPartZeroStays)
{
    auto text = NewText();
    text->SetText(QStringLiteral("a\u00BBX\u00ABb"), btjustLeft);
    TMyFormTextParagraph *para = text->GetPara(0);
    const QString before = PartTexts(para);
    para->ReduceTextParts();
    para->DeleteTextPart(0);
    EXPECT_EQ(PartTexts(para), before);
}

// Deleting from a place in one part to a place in another of the same paragraph, with text
// indexes counted from 1.
TEST(MyFormTextParagraph, DeleteRangeKeepsTheRestAndTheParagraphEnd)
{
    struct Case
    {
        const char *Name;
        std::vector<PartSpec> Parts;
        int32_t FromPart, FromIdx, ToPart, ToIdx;
        QString After;
        int32_t FromAfter;
    };
    const Case cases[] = {
        {"two equal middle parts",
         {{QStringLiteral("ab"), mfttSpace},
          {QStringLiteral("x"), mfttNone},
          {QStringLiteral("y"), mfttNone},
          {QStringLiteral("cd"), mfttParaEnd}},
         0,
         2,
         3,
         2,
         QStringLiteral("a#0|d#9"),
         0},
        {"end part emptied keeps the paragraph end",
         {{QStringLiteral("ab"), mfttSpace}, {QStringLiteral("cd"), mfttParaEnd}},
         0,
         2,
         1,
         3,
         QStringLiteral("a#0|#9"),
         0},
        {"start part emptied goes",
         {{QStringLiteral("ab"), mfttNone},
          {QStringLiteral("cd"), mfttSpace},
          {QStringLiteral("ef"), mfttParaEnd}},
         1,
         1,
         2,
         2,
         QStringLiteral("ab#0|f#9"),
         0},
        {"blank before the cut becomes the terminator",
         {{QStringLiteral("ab cd"), mfttNone}, {QStringLiteral("ef"), mfttParaEnd}},
         0,
         4,
         1,
         2,
         QStringLiteral("ab#4|f#9"),
         0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        auto text = NewText();
        TMyFormTextParagraph *para = text->GetPara(0);
        para->DeletePart(0);
        for (const PartSpec &p : c.Parts) {
            auto part = std::make_unique<TMyFormTextPart>(para, p.Terminator);
            part->SetText(p.Text);
            para->AddPart(std::move(part));
        }
        int32_t from = c.FromPart;
        para->DeleteRange(from, c.FromIdx, c.ToPart, c.ToIdx);
        EXPECT_EQ(PartTexts(para), c.After);
        EXPECT_EQ(from, c.FromAfter);
        EXPECT_EQ(para->GetPart(para->PartsCount() - 1)->Terminator(), mfttParaEnd);
    }
}

TEST(MyFormText, DeleteRangeAcrossParagraphs)
{
    auto text = NewText();
    text->SetText(QStringLiteral("ab \u00BBX\u00AB cd\rmitte\rxy \u00BBY\u00AB z"), btjustLeft);
    text->FormatText(Wide, 500);
    TMyFormTextPos from(text.get());
    from.SetParaIdx(0);
    from.SetParaCharIdx(1); // after "a"
    TMyFormTextPos to(text.get());
    to.SetParaIdx(2);
    to.SetParaCharIdx(4); // after "xy " and the variable
    text->DeleteRange(&from, &to);
    ASSERT_EQ(text->ParaCount(), 1);
    EXPECT_EQ(text->GetPara(0)->AsString(), QStringLiteral("a z\r\n"));
    EXPECT_EQ(text->GetPara(0)->GetPart(text->GetPara(0)->PartsCount() - 1)->Terminator(), mfttParaEnd);
}

TEST(MyFormTextParagraph, SplitIntoParagraphs)
{
    auto text = NewText();
    text->SetText(QStringLiteral("Hallo \u00BBX\u00AB Welt"), btjustCenter);
    text->FormatText(Wide, 500);
    TMyFormTextParagraph *para = text->GetPara(0);
    // Before the variable: it goes with the new paragraph.
    auto tail = std::make_unique<TMyFormTextParagraph>(para, 1, 0, 0);
    EXPECT_EQ(para->AsString(), QStringLiteral("Hallo \r\n"));
    EXPECT_EQ(tail->AsString(), QStringLiteral("\u00ABX\u00BB Welt\r\n"));
    EXPECT_EQ(tail->Justification(), btjustCenter);
    EXPECT_EQ(para->GetPart(para->PartsCount() - 1)->Terminator(), mfttParaEnd);
}

} // namespace
