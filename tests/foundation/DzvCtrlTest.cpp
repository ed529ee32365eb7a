#include "DzvCtrl.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class DzvCtrlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        QDir(FDir.path()).mkpath(QStringLiteral("hilfe"));
        for (const char *page : {"start.htm", "index.htm", "drucken.htm", "ebenen.htm"})
            Write(QStringLiteral("hilfe/") + QString::fromLatin1(page), "<html></html>");
        Write(QStringLiteral("hilfe/contexts.txt"), "# Kontext=Seite\n100=drucken.htm\n200 = ebenen.htm#neu\n300=fehlt.htm\n");
        Write(QStringLiteral("hilfe/keywords.txt"), "Drucken=drucken.htm\nEbene=ebenen.htm\n");
        SetHelpFolder(FDir.path());
        SetHtmlHelpFinder([this]() -> THtmlHelpShow {
            ++FFinds;
            return [this](const QUrl &Page) {
                FShown.push_back(Page);
                return true;
            };
        });
    }

    void TearDown() override
    {
        DoneDzvCtrl();
        SetHtmlHelpFinder(nullptr);
        SetHelpFolder({});
        SetApplicationHelpFile({});
    }

    void Write(const QString &Name, const char *Text)
    {
        QFile file(QDir(FDir.path()).filePath(Name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Text);
    }

    QString Shown(size_t I) const
    {
        const QUrl &url = FShown.at(I);
        const QString relative = QDir(FDir.path()).relativeFilePath(url.toLocalFile());
        return url.hasFragment() ? relative + u'#' + url.fragment() : relative;
    }

    QTemporaryDir FDir;
    int FFinds = 0;
    std::vector<QUrl> FShown;
};

TEST_F(DzvCtrlTest, WithoutViewerEveryRequestAnswersFalse)
{
    SetHtmlHelpFinder([] { return THtmlHelpShow(); });
    EXPECT_FALSE(LoadHtmlHelp());
    EXPECT_FALSE(HtmlHelpContext(QStringLiteral("hilfe.chm"), 100));
    EXPECT_FALSE(HtmlHelpTopic(QStringLiteral("hilfe.chm"), QStringLiteral("start")));
    EXPECT_FALSE(HtmlHelpALink(QStringLiteral("hilfe.chm"), QStringLiteral("Drucken")));
    EXPECT_TRUE(FShown.empty());
}

TEST_F(DzvCtrlTest, LoadingTwiceFindsTheViewerOnce)
{
    EXPECT_TRUE(LoadHtmlHelp());
    EXPECT_TRUE(LoadHtmlHelp());
    EXPECT_EQ(FFinds, 1);
    EXPECT_TRUE(UnloadHtmlHelp());
    EXPECT_FALSE(HtmlHelpLoaded());
    EXPECT_TRUE(LoadHtmlHelp());
    EXPECT_EQ(FFinds, 2);
}

TEST_F(DzvCtrlTest, RequestsOpenThePagesOfTheHelpFile)
{
    ASSERT_TRUE(LoadHtmlHelp());
    struct Case { std::function<bool()> Request; bool Answer; const char *Page; };
    const Case cases[] = {
        {[] { return HtmlHelpTopic(QStringLiteral(" hilfe.chm "), QStringLiteral(" start ")); }, true, "hilfe/start.htm"},
        {[] { return HtmlHelpFile(QStringLiteral("hilfe.chm::/drucken.htm")); }, true, "hilfe/drucken.htm"},
        {[] { return HtmlHelpFile(QStringLiteral("/pfad/zu/hilfe.chm")); }, true, "hilfe/index.htm"},
        {[] { return HtmlHelpContext(QStringLiteral("hilfe.chm"), 100); }, true, "hilfe/drucken.htm"},
        {[] { return HtmlHelpContext(QStringLiteral("hilfe.chm"), 200); }, true, "hilfe/ebenen.htm#neu"},
        {[] { return HtmlHelpContext(QStringLiteral("hilfe.chm"), 300); }, false, nullptr},
        {[] { return HtmlHelpContext(QStringLiteral("hilfe.chm"), 999); }, false, nullptr},
        {[] { return HtmlHelpTopic(QStringLiteral("hilfe.chm"), QStringLiteral("gibtsnicht")); }, false, nullptr},
        {[] { return HtmlHelpALink(QStringLiteral("hilfe.chm"), QStringLiteral("ebene")); }, true, "hilfe/ebenen.htm"},
        {[] { return HtmlHelpALink(QStringLiteral("hilfe.chm"), QStringLiteral("Unbekannt;Drucken")); }, true, "hilfe/drucken.htm"},
        {[] { return HtmlHelpALink(QStringLiteral("hilfe.chm"), QStringLiteral("Unbekannt")); }, true, "hilfe/index.htm"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        FShown.clear();
        EXPECT_EQ(cases[i].Request(), cases[i].Answer) << i;
        if (cases[i].Page) {
            ASSERT_EQ(FShown.size(), 1u) << i;
            EXPECT_EQ(Shown(0), QString::fromLatin1(cases[i].Page)) << i;
            EXPECT_TRUE(FShown[0].isLocalFile());
        } else {
            EXPECT_TRUE(FShown.empty()) << i;
        }
    }
}

TEST_F(DzvCtrlTest, ViewerAnswersForTheApplication)
{
    InitDzvCtrl();
    SetApplicationHelpFile(QStringLiteral("hilfe.chm"));
    const THTMLHelpViewer *viewer = HelpViewer();
    ASSERT_TRUE(viewer && HelpSelector() && WinHelpTester());
    EXPECT_EQ(viewer->GetViewerName(), "DzvCtrl");
    EXPECT_EQ(viewer->GetHelpStrings(QStringLiteral("Ebene")), QStringList{QStringLiteral("DzvCtrl: Ebene")});
    EXPECT_EQ(WinHelpTester()->GetDefaultHelpFile(), "hilfe.chm");
    EXPECT_FALSE(WinHelpTester()->CanShowContext(100, {}));
    EXPECT_EQ(HelpSelector()->TableOfContents({"A", "DzvCtrl", "B", "DzvCtrl"}), 3);
    EXPECT_EQ(HelpSelector()->TableOfContents({"A", "B"}), 0);
    EXPECT_TRUE(AppHelpContext(100));
    EXPECT_FALSE(AppHelpContext(0));
    EXPECT_TRUE(viewer->ShowHelp(QStringLiteral("Drucken")));
    EXPECT_TRUE(viewer->DisplayTopic(QStringLiteral("start")));
    ASSERT_EQ(FShown.size(), 3u);
    EXPECT_EQ(Shown(0), "hilfe/drucken.htm");
    EXPECT_EQ(Shown(2), "hilfe/start.htm");
}

} // namespace
