#include "DzvCtrl.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <QCoreApplication>

namespace {

struct TModule
{
    THtmlHelpFinder Finder;
    THtmlHelpShow Show;
    QString Folder;
    QString AppHelpFile;
    THelpFailureReporter Reporter;
    QString Missing;
    std::unique_ptr<TWinHelpTester> Tester;
    std::unique_ptr<THTMLHelpViewer> Viewer;
    std::unique_ptr<THelpSelector> Selector;
};

TModule &Module()
{
    static TModule module;
    return module;
}

// "key=topic" lines; keys compare without case; lines starting with '#' are remarks.
QString LookUp(const QString &MapFile, const QString &Key)
{
    // A key without an entry leaves the map file as what was looked for.
    Module().Missing = MapFile;
    QFile file(MapFile);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const qsizetype eq = line.indexOf(u'=');
        if (eq > 0 && line.left(eq).trimmed().compare(Key.trimmed(), Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1).trimmed();
    }
    return {};
}

// The folder of a help file's pages and, for "file::/topic", the topic.
QString PagesFolder(const QString &File)
{
    const QString name = QFileInfo(File.section(QStringLiteral("::"), 0, 0).trimmed()).fileName();
    const QString base = name.section(u'.', 0, 0);
    return QDir(HelpFolder()).filePath(base);
}

bool ShowPage(const QString &Folder, QString Topic)
{
    Topic = Topic.trimmed();
    while (Topic.startsWith(u'/') || Topic.startsWith(u'\\'))
        Topic.remove(0, 1);
    if (Topic.isEmpty())
        Topic = QStringLiteral("index.htm");
    const QString fragment = Topic.section(u'#', 1);
    const QString page = QDir::cleanPath(QDir(Folder).filePath(Topic.section(u'#', 0, 0)));
    Module().Missing = page;
    if (!QFileInfo(page).isFile())
        return false;
    QUrl url = QUrl::fromLocalFile(page);
    if (!fragment.isEmpty())
        url.setFragment(fragment);
    if (!Module().Show(url))
        return false;
    Module().Missing.clear();
    return true;
}

bool LookUpKeywords(const QString &Folder, const THHAKLink &Link)
{
    const QStringList keywords = Link.pszKeywords.split(u';', Qt::SkipEmptyParts);
    for (const QString &keyword : keywords) {
        const QString topic = LookUp(QDir(Folder).filePath(QStringLiteral("keywords.txt")), keyword);
        if (!topic.isEmpty() && ShowPage(Folder, topic))
            return true;
    }
    return Link.fIndexOnFail && ShowPage(Folder, {});
}

} // namespace

void SetHtmlHelpFinder(THtmlHelpFinder Finder)
{
    Module().Finder = std::move(Finder);
}

void SetHelpFolder(const QString &Folder)
{
    Module().Folder = Folder;
}

QString HelpFolder()
{
    if (!Module().Folder.isEmpty())
        return Module().Folder;
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Hilfe"));
}

bool LoadHtmlHelp()
{
    TModule &m = Module();
    if (m.Show)
        return true;
    if (m.Finder)
        m.Show = m.Finder();
    return bool(m.Show);
}

bool UnloadHtmlHelp()
{
    Module().Show = nullptr;
    return true;
}

bool HtmlHelpLoaded()
{
    return bool(Module().Show);
}

bool HtmlHelpCall(const QString &File, uint32_t Command, uint32_t Number, const THHAKLink *Link)
{
    Module().Missing.clear();
    if (!HtmlHelpLoaded())
        return false;
    const QString folder = PagesFolder(File);
    switch (Command) {
    case HH_DISPLAY_TOPIC:
        return ShowPage(folder, File.contains(QStringLiteral("::")) ? File.section(QStringLiteral("::"), 1) : QString());
    case HH_HELP_CONTEXT: {
        const QString topic = LookUp(QDir(folder).filePath(QStringLiteral("contexts.txt")), QString::number(Number));
        return !topic.isEmpty() && ShowPage(folder, topic);
    }
    case HH_ALINK_LOOKUP:
        return Link && LookUpKeywords(folder, *Link);
    case HELP_CONTENTS:
        return ShowPage(folder, {});
    default:
        return false;
    }
}

bool HtmlHelpFile(const QString &FileName)
{
    QString name = FileName;
    if (!name.endsWith(QStringLiteral(".htm"), Qt::CaseInsensitive))
        name += QStringLiteral(".htm");
    return HtmlHelpCall(name, HH_DISPLAY_TOPIC);
}

bool HtmlHelpTopic(const QString &File, const QString &Topic)
{
    return HtmlHelpFile(File.trimmed() + QStringLiteral("::/") + Topic.trimmed());
}

bool HtmlHelpContext(const QString &File, uint32_t ContextID)
{
    return HtmlHelpCall(File, HH_HELP_CONTEXT, ContextID);
}

bool HtmlHelpALink(const QString &File, const QString &Keyword)
{
    THHAKLink link;
    link.pszKeywords = Keyword;
    return HtmlHelpCall(File, HH_ALINK_LOOKUP, 0, &link);
}

void SetApplicationHelpFile(const QString &File)
{
    Module().AppHelpFile = File;
}

QString ApplicationHelpFile()
{
    return Module().AppHelpFile;
}

bool AppHelpContext(int32_t ContextID)
{
    if (ContextID == 0)
        return false;
    const THTMLHelpViewer *viewer = HelpViewer();
    const bool shown = viewer ? viewer->DisplayHelpByContext(ContextID, {})
                              : HtmlHelpContext(ApplicationHelpFile(), uint32_t(ContextID));
    if (!shown && Module().Reporter)
        Module().Reporter(Module().Missing);
    return shown;
}

void SetHelpFailureReporter(THelpFailureReporter Reporter)
{
    Module().Reporter = std::move(Reporter);
}

QString LastMissingHelpFile()
{
    return Module().Missing;
}

QString TWinHelpTester::GetDefaultHelpFile() const
{
    return HelpViewer() ? HelpViewer()->HelpFile() : ApplicationHelpFile();
}

QString THTMLHelpViewer::HelpFile(const QString &Given) const
{
    return Given.isEmpty() ? ApplicationHelpFile() : Given;
}

QStringList THTMLHelpViewer::GetHelpStrings(const QString &HelpString) const
{
    return {GetViewerName() + QStringLiteral(": ") + HelpString};
}

bool THTMLHelpViewer::ShowTableOfContents() const
{
    return HtmlHelpCall(HelpFile(), HELP_CONTENTS);
}

bool THTMLHelpViewer::ShowHelp(const QString &HelpString) const
{
    return HtmlHelpALink(HelpFile(), HelpString);
}

bool THTMLHelpViewer::DisplayTopic(const QString &Topic) const
{
    return HtmlHelpTopic(HelpFile(), Topic);
}

bool THTMLHelpViewer::DisplayHelpByContext(int32_t ContextID, const QString &HelpFileName) const
{
    return HtmlHelpContext(HelpFile(HelpFileName), uint32_t(ContextID));
}

int32_t THelpSelector::TableOfContents(const QStringList &Contents) const
{
    const qsizetype at = Contents.lastIndexOf(QStringLiteral("DzvCtrl"));
    return at < 0 ? 0 : int32_t(at);
}

void SetWinHelpTester(bool On)
{
    if (On)
        Module().Tester = std::make_unique<TWinHelpTester>();
    else
        Module().Tester.reset();
}

const TWinHelpTester *WinHelpTester()
{
    return Module().Tester.get();
}

THTMLHelpViewer *HelpViewer()
{
    return Module().Viewer.get();
}

const THelpSelector *HelpSelector()
{
    return Module().Selector.get();
}

void InitDzvCtrl()
{
    LoadHtmlHelp();
    SetWinHelpTester(true);
    Module().Selector = std::make_unique<THelpSelector>();
    Module().Viewer = std::make_unique<THTMLHelpViewer>();
}

void DoneDzvCtrl()
{
    UnloadHtmlHelp();
    Module().Viewer.reset();
    Module().Selector.reset();
    SetWinHelpTester(false);
}
