#include "CupsPrintDevice.h"

#include "DevicePapers.h"

#include <QDir>
#include <QFile>
#include <QPrintEngine>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryFile>

#include <cups/cups.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <optional>
#include <utility>

namespace {

// Qt's print engine takes further job options for the print server as key, value pairs under
// this property of its own.
constexpr auto CupsOptionsKey = static_cast<QPrintEngine::PrintEnginePropertyKey>(0xfe00);
// Reverse landscape as the print server names it.
constexpr int ReverseLandscape = 5;

struct TIppDeleter
{
    void operator()(ipp_t *ipp) const { ippDelete(ipp); }
};
using TIppPtr = std::unique_ptr<ipp_t, TIppDeleter>;

// What the print server says of one queue that Qt does not tell.
struct TQueueInfo
{
    QStringList Sources;
    QStringList MediaTypes;
    int32_t Rotation = 90;
    // Dots per inch; 0 when the queue names none.
    std::vector<int32_t> Resolutions;
    int32_t DefaultResolution = 0;
    std::vector<int16_t> Qualities;
};

// The horizontal dots per inch of a resolution; 0 for one in other units.
int32_t DpiOf(ipp_attribute_t *Attr, int Index)
{
    int y = 0;
    ipp_res_t units = IPP_RES_PER_INCH;
    const int x = ippGetResolution(Attr, Index, &y, &units);
    return units == IPP_RES_PER_INCH && x > 0 ? x : 0;
}

// Whether the print server answers a request at all (a refusal is an answer too).
bool ServerAnswersNow()
{
    // cupsDoRequest frees the request.
    const TIppPtr response(cupsDoRequest(CUPS_HTTP_DEFAULT, ippNewRequest(IPP_OP_CUPS_GET_DEFAULT), "/"));
    return response != nullptr;
}

// None when the server does not answer.
std::optional<TQueueInfo> AskServer(const QString &Queue)
{
    TQueueInfo info;
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/printers/%s",
                     Queue.toUtf8().constData());
    ipp_t *request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    static const char *const wanted[] = {"media-source-supported",
                                         "media-type-supported",
                                         "landscape-orientation-requested-preferred",
                                         "printer-resolution-supported",
                                         "printer-resolution-default",
                                         "print-quality-supported"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                  static_cast<int>(std::size(wanted)), nullptr, wanted);
    // cupsDoRequest frees the request.
    TIppPtr response(cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/"));
    if (!response || ippGetStatusCode(response.get()) > IPP_STATUS_OK_EVENTS_COMPLETE)
        return std::nullopt;
    const auto strings = [&](const char *name) {
        QStringList list;
        if (ipp_attribute_t *attr = ippFindAttribute(response.get(), name, IPP_TAG_ZERO))
            for (int i = 0; i < ippGetCount(attr); ++i)
                if (const char *s = ippGetString(attr, i, nullptr))
                    list.append(QString::fromUtf8(s));
        return list;
    };
    info.Sources = strings("media-source-supported");
    info.MediaTypes = strings("media-type-supported");
    if (ipp_attribute_t *attr =
            ippFindAttribute(response.get(), "landscape-orientation-requested-preferred", IPP_TAG_ENUM))
        info.Rotation = ippGetInteger(attr, 0) == ReverseLandscape ? 270 : 90;
    if (ipp_attribute_t *attr =
            ippFindAttribute(response.get(), "printer-resolution-supported", IPP_TAG_RESOLUTION))
        for (int i = 0; i < ippGetCount(attr); ++i)
            if (const int32_t dpi = DpiOf(attr, i); dpi > 0)
                info.Resolutions.push_back(dpi);
    if (ipp_attribute_t *attr =
            ippFindAttribute(response.get(), "printer-resolution-default", IPP_TAG_RESOLUTION))
        info.DefaultResolution = DpiOf(attr, 0);
    if (info.DefaultResolution == 0 && !info.Resolutions.empty())
        info.DefaultResolution = info.Resolutions.front();
    if (ipp_attribute_t *attr = ippFindAttribute(response.get(), "print-quality-supported", IPP_TAG_ENUM))
        for (int i = 0; i < ippGetCount(attr); ++i)
            if (const int16_t quality = QualityOfIpp(ippGetInteger(attr, i)))
                info.Qualities.push_back(quality);
    return info;
}

// Trays and media types are numbered from 257 on, as drivers number their own.
std::vector<TDeviceItem> NumberItems(const QStringList &Names)
{
    std::vector<TDeviceItem> items;
    for (int i = 0; i < Names.size(); ++i)
        items.push_back({257 + i, Names[i]});
    return items;
}

} // namespace

QString CupsChoiceOf(const QString &Keyword)
{
    QString choice;
    bool upper = true;
    for (const QChar c : Keyword) {
        if (c == QLatin1Char('-') && !upper) {
            upper = true;
            continue;
        }
        choice += upper ? c.toUpper() : c;
        upper = false;
    }
    return choice;
}

QStringList CupsJobOptions(const QPrinter &Printer)
{
    return Printer.printEngine()->property(CupsOptionsKey).toStringList();
}

void SetCupsJobOption(QPrinter &Printer, const QString &Key, const QString &Value)
{
    QStringList options = CupsJobOptions(Printer);
    for (qsizetype i = 0; i + 1 < options.size(); i += 2)
        if (options[i] == Key) {
            options[i + 1] = Value;
            Printer.printEngine()->setProperty(CupsOptionsKey, options);
            return;
        }
    options << Key << Value;
    Printer.printEngine()->setProperty(CupsOptionsKey, options);
}

namespace {

QString ItemName(const QStringList &Names, int32_t Code)
{
    const int i = Code - 257;
    return i >= 0 && i < Names.size() ? Names[i] : QString();
}

// The job's options for the print server, as the platform's printing would send them itself.
std::vector<std::pair<QByteArray, QByteArray>> ServerOptions(const QPrinter &Printer)
{
    std::vector<std::pair<QByteArray, QByteArray>> options;
    const QPageLayout layout = Printer.pageLayout();
    options.emplace_back("media", layout.pageSize().key().toLocal8Bit());
    if (Printer.copyCount() > 1) {
        options.emplace_back("copies", QByteArray::number(Printer.copyCount()));
        if (Printer.collateCopies())
            options.emplace_back("Collate", "True");
    }
    switch (Printer.duplex()) {
    case QPrinter::DuplexLongSide:
        options.emplace_back("sides", "two-sided-long-edge");
        break;
    case QPrinter::DuplexShortSide:
        options.emplace_back("sides", "two-sided-short-edge");
        break;
    default:
        options.emplace_back("sides", "one-sided");
        break;
    }
    if (layout.orientation() == QPageLayout::Landscape)
        options.emplace_back("landscape", "");
    const QStringList more = CupsJobOptions(Printer);
    for (qsizetype i = 0; i + 1 < more.size(); i += 2)
        options.emplace_back(more[i].toLocal8Bit(), more[i + 1].toLocal8Bit());
    return options;
}

// A job for a queue of the print server. Its pages are drawn into a spool file that goes to the
// server when the job ends, so that a server that is gone or refuses the document makes the job
// fail instead of vanishing unseen.
class TCupsJob : public IPrintJob
{
public:
    TCupsJob(std::unique_ptr<QPrinter> Printer, QString Queue, QString SpoolFile)
        : FPrinter(std::move(Printer)), FQueue(std::move(Queue)), FSpoolFile(std::move(SpoolFile))
    {
    }
    bool Begin() { return FPainter.begin(FPrinter.get()); }
    ~TCupsJob() override
    {
        if (FPainter.isActive())
            FPainter.end();
        RemoveSpoolFile();
    }
    QPainter &Painter() override { return FPainter; }
    bool NewPage() override { return FPrinter->newPage(); }
    bool End() override
    {
        if (!FPainter.end())
            return false;
        if (FSpoolFile.isEmpty())
            return true;
        const bool sent = Send();
        RemoveSpoolFile();
        return sent;
    }
    void Abort() override
    {
        FPrinter->abort();
        if (FPainter.isActive())
            FPainter.end();
        RemoveSpoolFile();
    }

private:
    bool Send() const
    {
        const std::vector<std::pair<QByteArray, QByteArray>> options = ServerOptions(*FPrinter);
        std::vector<cups_option_t> list;
        list.reserve(options.size());
        for (const auto &[name, value] : options)
            list.push_back({const_cast<char *>(name.constData()), const_cast<char *>(value.constData())});
        const int job = cupsPrintFile2(
            CUPS_HTTP_DEFAULT, FQueue.toLocal8Bit().constData(), QFile::encodeName(FSpoolFile).constData(),
            FPrinter->docName().toLocal8Bit().constData(), static_cast<int>(list.size()), list.data());
        return job > 0;
    }
    void RemoveSpoolFile()
    {
        if (!FSpoolFile.isEmpty())
            QFile::remove(FSpoolFile);
        FSpoolFile.clear();
    }

    std::unique_ptr<QPrinter> FPrinter;
    QString FQueue;
    QString FSpoolFile;
    QPainter FPainter;
};

// A fresh file name for a job's spool file; empty when none can be made. No ".pdf" suffix: the
// platform printer would take such a name as a wish for its generic file printer.
QString NewSpoolFile()
{
    QTemporaryFile file(QDir::temp().filePath(QStringLiteral("zv-print-XXXXXX")));
    file.setAutoRemove(false);
    if (!file.open())
        return QString();
    return file.fileName();
}

// The metrics of a queue depend on the paper, its orientation and the resolution only.
TDeviceMode CapsKeyOf(const TDeviceMode &Mode)
{
    TDeviceMode key;
    key.dmFields = 0;
    key.dmOrientation = Mode.dmOrientation;
    key.dmPaperSize = Mode.dmPaperSize;
    key.dmPaperLength = Mode.dmPaperLength;
    key.dmPaperWidth = Mode.dmPaperWidth;
    key.dmPrintQuality = Mode.dmPrintQuality;
    return key;
}

// Every platform printer made for a queue fetches the queue's description from the server anew
// (several requests each): what the server said is kept per queue and asked again only when the
// queues are listed anew.
class TCupsPrintDevice : public IPrintDevice
{
public:
    QStringList PrinterNames() override
    {
        FInfos.clear();
        FPapers.clear();
        FQueues.clear();
        FCaps.clear();
        QStringList names = QPrinterInfo::availablePrinterNames();
        // An empty list is also what a server without queues gives: only a server that answers
        // no request at all is missing.
        FAnswered = !names.isEmpty() || ServerAnswersNow();
        return names;
    }
    bool ServerAnswered() override { return FAnswered; }
    QString DefaultPrinterName() override { return QPrinterInfo::defaultPrinterName(); }

    std::optional<TDeviceMode> DefaultMode(const QString &Device) override
    {
        const QPrinterInfo &info = Info(Device);
        if (info.isNull())
            return std::nullopt;
        TDeviceMode mode;
        mode.dmFields |=
            DM_DUPLEX | DM_COLLATE | DM_DEFAULTSOURCE | DM_MEDIATYPE | DM_COLOR | DM_PRINTQUALITY;
        mode.dmColor = info.defaultColorMode() == QPrinter::Color ? DMCOLOR_COLOR : DMCOLOR_MONOCHROME;
        const QPageSize size = info.defaultPageSize();
        for (const TNumberedPaper &paper : Papers_(Device))
            if (paper.Size.isEquivalentTo(size))
                mode.dmPaperSize = paper.Code;
        mode.dmDuplex = DuplexCode(info.defaultDuplexMode());
        mode.dmPrintQuality = static_cast<int16_t>(Queue(Device).DefaultResolution);
        return mode;
    }

    void ApplyMode(const QString &Device, TDeviceMode &Mode) override
    {
        const QPrinterInfo &info = Info(Device);
        if (Mode.dmDuplex > DMDUP_SIMPLEX && !info.supportedDuplexModes().contains(DuplexOf(Mode.dmDuplex)))
            Mode.dmDuplex = DMDUP_SIMPLEX;
        if (Mode.dmDuplex < DMDUP_SIMPLEX || Mode.dmDuplex > DMDUP_HORIZONTAL)
            Mode.dmDuplex = DMDUP_SIMPLEX;
        Mode.dmOrientation = Mode.dmOrientation == 2 ? 2 : 1;
        if (Mode.dmCopies < 1)
            Mode.dmCopies = 1;
        // A resolution the queue does not offer becomes its own.
        const TQueueInfo &queue = Queue(Device);
        if (Mode.dmPrintQuality > 0 && !queue.Resolutions.empty() &&
            std::find(queue.Resolutions.begin(), queue.Resolutions.end(), Mode.dmPrintQuality) ==
                queue.Resolutions.end())
            Mode.dmPrintQuality = static_cast<int16_t>(queue.DefaultResolution);
    }

    int32_t LandscapeRotation(const QString &Device) override { return Queue(Device).Rotation; }

    std::vector<TDevicePaper> Papers(const QString &Device) override { return DevicePapers(Papers_(Device)); }
    std::vector<TDeviceItem> Bins(const QString &Device) override
    {
        return NumberItems(Queue(Device).Sources);
    }
    std::vector<TDeviceItem> MediaTypes(const QString &Device) override
    {
        return NumberItems(Queue(Device).MediaTypes);
    }
    std::vector<int32_t> Resolutions(const QString &Device) override { return Queue(Device).Resolutions; }
    std::vector<int16_t> Qualities(const QString &Device) override { return Queue(Device).Qualities; }

    std::optional<TDeviceCaps> Caps(const QString &Device, const TDeviceMode &Mode) override
    {
        const TDeviceMode key = CapsKeyOf(Mode);
        for (const TCapsEntry &entry : FCaps)
            if (entry.Device == Device && entry.Key == key)
                return entry.Caps;
        std::unique_ptr<QPrinter> printer = Configured(Device, Mode);
        // Not kept: a queue that could not be reached is asked again next time.
        if (!printer)
            return std::nullopt;
        TDeviceCaps caps = CapsOfLayout(printer->pageLayout(), printer->resolution());
        if (!Info(Device).supportedColorModes().contains(QPrinter::Color)) {
            caps.BitsPerPixel = 1;
            caps.NumColors = 2;
        }
        if (FCaps.size() >= MaxKeptCaps)
            FCaps.erase(FCaps.begin());
        FCaps.push_back({Device, key, caps});
        return caps;
    }

    std::unique_ptr<IPrintJob> StartJob(const QString &Device, const TDeviceMode &Mode, const QString &Title,
                                        const QString &OutputFile) override
    {
        const QString spool = OutputFile.isEmpty() ? NewSpoolFile() : OutputFile;
        if (spool.isEmpty())
            return nullptr;
        std::unique_ptr<QPrinter> printer = Configured(Device, Mode, spool, !OutputFile.isEmpty());
        if (!printer) {
            if (OutputFile.isEmpty())
                QFile::remove(spool);
            return nullptr;
        }
        printer->setDocName(Title);
        printer->setColorMode(Mode.dmColor == DMCOLOR_MONOCHROME ? QPrinter::GrayScale : QPrinter::Color);
        if (!OutputFile.isEmpty()) {
            auto job = std::make_unique<TCupsJob>(std::move(printer), QString(), QString());
            if (!job->Begin())
                return nullptr;
            return job;
        }
        printer->setCopyCount(Mode.dmCopies);
        printer->setCollateCopies(Mode.dmCollate != 0);
        printer->setDuplex(DuplexOf(Mode.dmDuplex));
        QStringList options;
        const TQueueInfo &queue = Queue(Device);
        if (const QString source = ItemName(queue.Sources, Mode.dmDefaultSource); !source.isEmpty())
            options << QStringLiteral("InputSlot") << CupsChoiceOf(source);
        if (const QString type = ItemName(queue.MediaTypes, static_cast<int32_t>(Mode.dmMediaType));
            !type.isEmpty())
            options << QStringLiteral("MediaType") << CupsChoiceOf(type);
        // Said either way: a queue's own default may be grey.
        if (Mode.dmColor == DMCOLOR_MONOCHROME || Mode.dmColor == DMCOLOR_COLOR)
            options << QStringLiteral("print-color-mode")
                    << (Mode.dmColor == DMCOLOR_MONOCHROME ? QStringLiteral("monochrome")
                                                           : QStringLiteral("color"));
        if (Mode.dmPrintQuality > 0)
            options << QStringLiteral("printer-resolution")
                    << QStringLiteral("%1dpi").arg(Mode.dmPrintQuality);
        if (const int quality =
                IppPrintQuality(Mode.dmPrintQuality < 0 ? Mode.dmPrintQuality : Mode.dmDriverQuality))
            options << QStringLiteral("print-quality") << QString::number(quality);
        if (!options.isEmpty()) {
            options = printer->printEngine()->property(CupsOptionsKey).toStringList() + options;
            printer->printEngine()->setProperty(CupsOptionsKey, options);
        }
        auto job = std::make_unique<TCupsJob>(std::move(printer), Device, spool);
        if (!job->Begin())
            return nullptr;
        return job;
    }

private:
    static int16_t DuplexCode(QPrinter::DuplexMode Mode)
    {
        switch (Mode) {
        case QPrinter::DuplexLongSide:
            return DMDUP_VERTICAL;
        case QPrinter::DuplexShortSide:
            return DMDUP_HORIZONTAL;
        default:
            return DMDUP_SIMPLEX;
        }
    }
    static QPrinter::DuplexMode DuplexOf(int16_t Code)
    {
        switch (Code) {
        case DMDUP_VERTICAL:
            return QPrinter::DuplexLongSide;
        case DMDUP_HORIZONTAL:
            return QPrinter::DuplexShortSide;
        default:
            return QPrinter::DuplexNone;
        }
    }

    // Made once and never freed: a printer may live to the end of the process, past Qt's own null
    // printer information, which a null copy would then try to free.
    static const QPrinterInfo &UnknownQueue()
    {
        static const auto *const unknown = new QPrinterInfo;
        return *unknown;
    }

    // A queue the server does not know (or a server that does not answer) is asked again.
    const QPrinterInfo &Info(const QString &Device)
    {
        if (auto it = FInfos.find(Device); it != FInfos.end())
            return it->second;
        QPrinterInfo info = QPrinterInfo::printerInfo(Device);
        if (info.isNull())
            return UnknownQueue();
        return FInfos.emplace(Device, std::move(info)).first->second;
    }

    // An answer is kept, no answer is not: a queue asked while its server was gone is asked
    // again once the server is back.
    const std::vector<TNumberedPaper> &Papers_(const QString &Device)
    {
        auto it = FPapers.find(Device);
        if (it != FPapers.end())
            return it->second;
        const QPrinterInfo &info = Info(Device);
        if (info.isNull()) {
            static const std::vector<TNumberedPaper> none;
            return none;
        }
        return FPapers.emplace(Device, NumberPapers(info.supportedPageSizes())).first->second;
    }

    const TQueueInfo &Queue(const QString &Device)
    {
        auto it = FQueues.find(Device);
        if (it != FQueues.end())
            return it->second;
        std::optional<TQueueInfo> answer = AskServer(Device);
        if (!answer) {
            static const TQueueInfo none;
            return none;
        }
        return FQueues.emplace(Device, std::move(*answer)).first->second;
    }

    // A printer of that queue in full-page mode, (0, 0) at the paper's corner; none when the
    // server does not know the queue (just now). With an OutputFile the pages as the queue would
    // print them go into that file and the server gets nothing; ToFile: the file is the user's.
    std::unique_ptr<QPrinter> Configured(const QString &Device, const TDeviceMode &Mode,
                                         const QString &OutputFile = QString(), bool ToFile = false)
    {
        const QPrinterInfo &info = Info(Device);
        if (info.isNull())
            return nullptr;
        auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
        if (!printer->isValid())
            return nullptr;
        // The platform printer looks the queue up anew on the server. Without it, it knows neither
        // the queue's margins nor where to send the pages, and would drop them without a word; a
        // user's file needs no queue.
        if (!ToFile && printer->printerName() != Device)
            return nullptr;
        if (!OutputFile.isEmpty())
            printer->setOutputFileName(OutputFile);
        printer->setFullPage(true);
        printer->setPageSize(PageSizeOfMode(Mode, Papers_(Device), info.defaultPageSize()));
        printer->setPageOrientation(Mode.dmOrientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
        // Zero and the named qualities (negative) take the queue's own resolution: the pages are
        // drawn at what the queue prints, not at the resolution of the document sent to it.
        const int32_t dpi = Mode.dmPrintQuality > 0 ? Mode.dmPrintQuality : Queue(Device).DefaultResolution;
        if (dpi > 0)
            printer->setResolution(dpi);
        return printer;
    }

    struct TCapsEntry
    {
        QString Device;
        TDeviceMode Key;
        TDeviceCaps Caps;
    };
    static constexpr size_t MaxKeptCaps = 32;

    std::map<QString, QPrinterInfo> FInfos;
    std::map<QString, std::vector<TNumberedPaper>> FPapers;
    std::map<QString, TQueueInfo> FQueues;
    std::vector<TCapsEntry> FCaps;
    bool FAnswered = true;
};

} // namespace

std::unique_ptr<IPrintDevice> CreateCupsPrintDevice()
{
    return std::make_unique<TCupsPrintDevice>();
}

namespace {

constexpr int IppQualityDraft = 3;
constexpr int IppQualityNormal = 4;
constexpr int IppQualityHigh = 5;

} // namespace

int IppPrintQuality(int16_t Quality)
{
    switch (Quality) {
    case DMRES_DRAFT:
    case DMRES_LOW:
        return IppQualityDraft;
    case DMRES_MEDIUM:
        return IppQualityNormal;
    case DMRES_HIGH:
        return IppQualityHigh;
    default:
        return 0;
    }
}

int16_t QualityOfIpp(int Value)
{
    switch (Value) {
    case IppQualityDraft:
        return DMRES_DRAFT;
    case IppQualityNormal:
        return DMRES_MEDIUM;
    case IppQualityHigh:
        return DMRES_HIGH;
    default:
        return 0;
    }
}
