#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <cstdint>
#include <functional>
#include <memory>

// Help commands, numbered as the help viewer's interface numbers them.
constexpr uint32_t HH_DISPLAY_TOPIC = 0;
constexpr uint32_t HH_HELP_CONTEXT = 15;
constexpr uint32_t HH_CLOSE_ALL = 18;
constexpr uint32_t HH_ALINK_LOOKUP = 19;
constexpr uint32_t HH_INITIALIZE = 28;
constexpr uint32_t HH_UNINITIALIZE = 29;
constexpr uint32_t HELP_CONTENTS = 3;

// Keyword request of an A-link lookup.
struct THHAKLink
{
    int32_t cbStruct = 32;
    bool fReserved = false;
    QString pszKeywords;
    QString pszUrl;
    QString pszMsgText;
    QString pszMsgTitle;
    QString pszWindow;
    bool fIndexOnFail = true;
};

// The viewer that stands in for the platform's help library: shows one local page and answers
// whether it could.
using THtmlHelpShow = std::function<bool(const QUrl &Page)>;
// Looks the viewer up; an empty answer means there is none.
using THtmlHelpFinder = std::function<THtmlHelpShow()>;

void SetHtmlHelpFinder(THtmlHelpFinder Finder);

// Folder that holds one subfolder of HTML pages per help file, named after the file's base
// name ("hilfe.chm" -> "<folder>/hilfe/"). Topics are pages there; "contexts.txt" maps context
// numbers and "keywords.txt" keywords to topics, one "key=topic" a line.
void SetHelpFolder(const QString &Folder);
QString HelpFolder();

bool LoadHtmlHelp();
bool UnloadHtmlHelp();
bool HtmlHelpLoaded();

bool HtmlHelpCall(const QString &File, uint32_t Command, uint32_t Number = 0,
                  const THHAKLink *Link = nullptr);
bool HtmlHelpFile(const QString &FileName);
bool HtmlHelpTopic(const QString &File, const QString &Topic);
bool HtmlHelpContext(const QString &File, uint32_t ContextID);
bool HtmlHelpALink(const QString &File, const QString &Keyword);

// The application's help file and its context help (what a "Hilfe" button asks for).
void SetApplicationHelpFile(const QString &File);
QString ApplicationHelpFile();
// A context request that shows nothing goes to the failure reporter, so the user learns why.
bool AppHelpContext(int32_t ContextID);

// Told when the application's help shows nothing: Missing is the file the request looked for
// last (a page or a map file), empty when no viewer is there at all.
using THelpFailureReporter = std::function<void(const QString &Missing)>;
void SetHelpFailureReporter(THelpFailureReporter Reporter);
// The file the last request looked for and did not show; empty after a shown page.
QString LastMissingHelpFile();

class TWinHelpTester
{
public:
    bool CanShowALink(const QString &, const QString &) const { return false; }
    bool CanShowTopic(const QString &, const QString &) const { return false; }
    bool CanShowContext(int32_t, const QString &) const { return false; }
    QStringList GetHelpStrings(const QString &) const { return {}; }
    QString GetHelpPath() const { return {}; }
    QString GetDefaultHelpFile() const;
};

class THTMLHelpViewer
{
public:
    QString GetViewerName() const { return QStringLiteral("DzvCtrl"); }
    int32_t UnderstandsKeyword(const QString &) const { return 1; }
    QStringList GetHelpStrings(const QString &HelpString) const;
    bool CanShowTableOfContents() const { return true; }
    bool ShowTableOfContents() const;
    bool ShowHelp(const QString &HelpString) const;
    bool UnderstandsTopic(const QString &) const { return true; }
    bool DisplayTopic(const QString &Topic) const;
    bool UnderstandsContext(int32_t, const QString &) const { return true; }
    bool DisplayHelpByContext(int32_t ContextID, const QString &HelpFileName) const;
    void NotifyID(int32_t ViewerID) { FViewerID = ViewerID; }
    int32_t ViewerID() const { return FViewerID; }
    QString HelpFile(const QString &Given = {}) const;

private:
    int32_t FViewerID = 0;
};

class THelpSelector
{
public:
    int32_t SelectKeyword(const QStringList &) const { return 0; }
    int32_t TableOfContents(const QStringList &Contents) const;
};

void SetWinHelpTester(bool On);
const TWinHelpTester *WinHelpTester();
THTMLHelpViewer *HelpViewer();
const THelpSelector *HelpSelector();

// Start-up and shut-down of the help bridge.
void InitDzvCtrl();
void DoneDzvCtrl();
