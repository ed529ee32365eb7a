#include "LayoutFile.h"

#include "BilderPool.h"
#include "CZN_Daten.h"
#include "CZN_Felder.h"
#include "CZN_LayoutBlatt.h"
#include "CZN_VisiBlattInfos.h"
#include "EditServices.h"
#include "EditState.h"
#include "Exceptions.h"
#include "FieldProps.h"
#include "Filer.h"
#include "GPTextureStuff.h"
#include "Layers.h"
#include "LayoutSeite.h"
#include "LoadVersions.h"
#include "ProgressLine.h"
#include "RegularFile.h"
#include "Stream.h"
#include "StrukturMuster.h"
#include "ZoomThread.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <optional>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::function<bool(TLayoutSaveStep Step)> FailLayoutSaveStep;

namespace {

TDocumentColorsRecord &ColorsRecord()
{
    static TDocumentColorsRecord record;
    return record;
}

void ReadDocumentColors(TReader &Reader)
{
    if (ColorsRecord().Read) {
        ColorsRecord().Read(Reader);
        return;
    }
    const int32_t count = Reader.ReadInteger();
    Reader.CheckCount(count, 2);
    for (int32_t i = 0; i < count; ++i)
        Reader.ReadInt64();
}

void WriteDocumentColors(TWriter &Writer)
{
    if (ColorsRecord().Write)
        ColorsRecord().Write(Writer);
    else
        Writer.WriteInteger(0);
}

class TRaised
{
public:
    explicit TRaised(bool &Flag) : FFlag(Flag), FOld(Flag) { FFlag = true; }
    ~TRaised() { FFlag = FOld; }
    TRaised(const TRaised &) = delete;
    TRaised &operator=(const TRaised &) = delete;

private:
    bool &FFlag;
    bool FOld;
};

// A record kept as the bytes its writer gives, to be read back by its reader.
class TKeptRecord
{
public:
    TKeptRecord(const std::function<void(TWriter &)> &Write, std::function<void(TReader &)> Read)
        : FRead(std::move(Read))
    {
        TWriter writer(FBytes);
        Write(writer);
    }
    void PutBack()
    {
        FBytes.SetPosition(0);
        TReader reader(FBytes);
        FRead(reader);
    }

private:
    TMemoryStream FBytes;
    std::function<void(TReader &)> FRead;
};

// The open document while a file is read: its layout, fields and pictures step aside for fresh,
// empty ones that the file is read into; what the reading merges into (colours, the panel's
// sections, textures, structures, the data source) is noted. A failed read puts everything back
// as it was, undo history and selection included; a complete one lets the old document go.
class TDocumentAside
{
public:
    TDocumentAside()
        : FColors(WriteDocumentColors, ReadDocumentColors),
          FPanel([](TWriter &W) { FieldProps().Write(W); }, [](TReader &R) { FieldProps().Read(R); }),
          FTextures(TextureLibrary()->ItemList()), FStructures(StructureLibrary()->ItemList()),
          FAktFeld(AktFeld), FHitAktFeld(HitAktFeld), FBereich(AktEditBereich), FSeite(AktEditSeite),
          FLayers(GetAktLayers()), FModified(LayoutModified), FDatenquelle(DatenquelleDatei),
          FDatenquelleVersion(DatenquelleVersion), FPerson(AktPerson)
    {
        FFirma = std::move(AktFirma);
        TCZNLayout *layout = GetLayout();
        TCZNFelder *felder = GetFelder();
        FLayout = ExchangeCZNLayout(std::make_unique<TCZNLayout>(layout ? layout->Preview() : nullptr));
        FFelder = ExchangeCZNFelder(std::make_unique<TCZNFelder>(felder ? felder->Preview() : nullptr));
        FPool = ExchangePicturePool(std::make_unique<TMemBilder>());
        AktFeld = nullptr;
        HitAktFeld = nullptr;
        SetAktLayers(GetLayout()->Vorderseite()->Layers());
    }
    ~TDocumentAside()
    {
        if (FLayout)
            PutBack();
    }
    TDocumentAside(const TDocumentAside &) = delete;
    TDocumentAside &operator=(const TDocumentAside &) = delete;

    void PutBack()
    {
        // What was read goes while it is still the document its parts refer to; the zoom thread
        // may have been handed some of it.
        if (ZoomThread)
            ZoomThread->Clear();
        GetFelder()->ClearList();
        MemBilder->Clear();
        SetAktLayers(FLayers);
        ExchangeCZNFelder(std::move(FFelder));
        ExchangeCZNLayout(std::move(FLayout));
        ExchangePicturePool(std::move(FPool));
        RemoveAdded(*TextureLibrary(), FTextures);
        RemoveAdded(*StructureLibrary(), FStructures);
        try {
            FColors.PutBack();
            FPanel.PutBack();
        } catch (const std::exception &) {
            // Read back from what was just written: it does not fail.
        }
        FreeFirmenInfo(AktFirma);
        AktFirma = std::move(FFirma);
        AktPerson = FPerson;
        DatenquelleDatei = FDatenquelle;
        DatenquelleVersion = FDatenquelleVersion;
        AktFeld = FAktFeld;
        HitAktFeld = FHitAktFeld;
        AktEditBereich = FBereich;
        AktEditSeite = FSeite;
        SetAktLayers(FLayers);
        LayoutModified = FModified;
    }

    // Release lets go of the old document while it is the current one again; then the read one
    // takes its place.
    void LetGo(const std::function<void()> &Release)
    {
        std::unique_ptr<TCZNLayout> layout = ExchangeCZNLayout(std::move(FLayout));
        std::unique_ptr<TCZNFelder> felder = ExchangeCZNFelder(std::move(FFelder));
        std::unique_ptr<TMemBilder> pool = ExchangePicturePool(std::move(FPool));
        AktFeld = FAktFeld;
        HitAktFeld = FHitAktFeld;
        SetAktLayers(FLayers);
        Release();
        AktFeld = nullptr;
        HitAktFeld = nullptr;
        AktEditBereich = nullptr;
        AktEditSeite = nullptr;
        SetAktLayers(layout->Vorderseite()->Layers());
        ExchangeCZNFelder(std::move(felder));
        ExchangeCZNLayout(std::move(layout));
        ExchangePicturePool(std::move(pool));
        // Without a data source of its own, the file keeps the one attached.
        if (!AktFirma) {
            AktFirma = std::move(FFirma);
            AktPerson = FPerson;
        } else {
            FreeFirmenInfo(FFirma);
        }
    }

private:
    template <class TLibrary, class TItem>
    static void RemoveAdded(TLibrary &Library, const std::vector<TItem *> &Before)
    {
        const std::vector<TItem *> now = Library.ItemList();
        for (TItem *item : now)
            if (std::find(Before.begin(), Before.end(), item) == Before.end())
                Library.Delete(item);
    }

    TKeptRecord FColors;
    TKeptRecord FPanel;
    std::vector<TGPTexture *> FTextures;
    std::vector<TStruktur *> FStructures;
    TFeldBasis *FAktFeld;
    TFeldBasis *FHitAktFeld;
    TLayoutBereich *FBereich;
    TLayoutSeite *FSeite;
    TLayers *FLayers;
    bool FModified;
    QString FDatenquelle;
    int32_t FDatenquelleVersion;
    TPersonInfo *FPerson;
    std::unique_ptr<TFirmenInfo> FFirma;
    std::unique_ptr<TCZNLayout> FLayout;
    std::unique_ptr<TCZNFelder> FFelder;
    std::unique_ptr<TMemBilder> FPool;
};

// The blocks after the header, under their gates.
TLayoutReadResult ReadBlocks(TReader &Reader, const TLayoutHeader &Header)
{
    if (Header.Version > 10) {
        if (Reader.ReadBoolean())
            Reader.SkipValue();
        if (Header.SubVersion > 28) {
            ReadDocumentColors(Reader);
            ShowReadPosition(Reader);
        }
        if (Header.SubVersion > 27) {
            FieldProps().Read(Reader);
            ShowReadPosition(Reader);
        }
        TextureLibrary()->Read(Reader);
        ShowReadPosition(Reader);
        if (Header.SubVersion > 24) {
            StructureLibrary()->Read(Reader);
            ShowReadPosition(Reader);
        }
        if (Header.SubVersion > 20) {
            MemBilder->Read(Reader);
            ShowReadPosition(Reader);
        }
    }
    if (!GetLayout()->_Read(Reader))
        return lrLesefehler;
    GetFelder()->_Read(Reader);
    if (Header.SubVersion > 27)
        GetLayout()->ReadLayer(Reader);
    return lrGelesen;
}

// An open descriptor, closed with the object.
class TFd
{
public:
    explicit TFd(int Fd = -1) : FFd(Fd) {}
    ~TFd()
    {
        if (FFd >= 0)
            ::close(FFd);
    }
    TFd(const TFd &) = delete;
    TFd &operator=(const TFd &) = delete;
    int Get() const { return FFd; }
    bool Close()
    {
        const int fd = FFd;
        FFd = -1;
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int FFd;
};

bool StepFails(TLayoutSaveStep Step)
{
    if (FailLayoutSaveStep && FailLayoutSaveStep(Step)) {
        errno = EIO;
        return true;
    }
    return false;
}

bool WriteAll(int Fd, const QByteArray &Bytes)
{
    const char *p = Bytes.constData();
    qsizetype left = Bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(Fd, p, static_cast<size_t>(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += n;
        left -= n;
    }
    return true;
}

// A new file holding Bytes, synced; never opened through a link.
bool WriteNewFile(const QByteArray &Path, const QByteArray &Bytes, TLayoutSaveStep &Failed)
{
    Failed = lsCreate;
    if (StepFails(lsCreate))
        return false;
    TFd fd(::open(Path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (fd.Get() < 0)
        return false;
    Failed = lsWrite;
    if (StepFails(lsWrite) || !WriteAll(fd.Get(), Bytes))
        return false;
    Failed = lsSync;
    if (StepFails(lsSync) || ::fsync(fd.Get()) != 0)
        return false;
    return fd.Close();
}

bool ReadWholeFile(const QByteArray &Path, QByteArray &Bytes)
{
    QFile file(QString::fromLocal8Bit(Path));
    if (!OpenRegularFile(file, QIODevice::ReadOnly))
        return false;
    Bytes = file.readAll();
    return file.error() == QFileDevice::NoError;
}

// The old file under a second name: a hard link, or a synced copy where links are refused.
bool KeepOldFile(const QByteArray &Old, const QByteArray &Keep)
{
    if (StepFails(lsBackup))
        return false;
    if (::link(Old.constData(), Keep.constData()) == 0)
        return true;
    QByteArray bytes;
    TLayoutSaveStep failed = lsBackup;
    return ReadWholeFile(Old, bytes) && WriteNewFile(Keep, bytes, failed);
}

bool SyncFolder(const QByteArray &Folder)
{
    if (StepFails(lsFolderSync))
        return false;
    TFd fd(::open(Folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.Get() < 0)
        return false;
    // Some file systems cannot sync a folder; what they keep is then as safe as it gets.
    if (::fsync(fd.Get()) != 0 && errno != EINVAL)
        return false;
    return fd.Close();
}

QString SaveFailureText(TLayoutSaveStep Step, const QString &FileBase)
{
    const QString head = QStringLiteral("Die Layout-Datei \"%1\" konnte nicht gespeichert werden!\r\n\r\n")
                             .arg(QDir::toNativeSeparators(FileBase + QStringLiteral(".bzr")));
    const QString temp = QDir::toNativeSeparators(FileBase + QStringLiteral(".~bzr"));
    switch (Step) {
    case lsCreate:
        return head + QStringLiteral("Die temporäre Datei \"%1\" kann nicht angelegt werden.").arg(temp);
    case lsWrite:
    case lsSync:
        return head + QStringLiteral("Die temporäre Datei \"%1\" kann nicht vollständig geschrieben werden.")
                          .arg(temp);
    case lsBackup:
        return head + QStringLiteral("Die Sicherungskopie \"%1\" kann nicht angelegt werden.")
                          .arg(QDir::toNativeSeparators(FileBase + QStringLiteral(".bzbak")));
    case lsReplace:
        return head + QStringLiteral("Die bisherige Datei kann nicht ersetzt werden.");
    case lsFolderSync:
        return head + QStringLiteral("Das Verzeichnis kann nicht auf den Datenträger geschrieben werden.");
    }
    return head;
}

} // namespace

QString LayoutReadReason(TLayoutReadResult Result)
{
    switch (Result) {
    case lrGelesen:
        return {};
    case lrNichtGeoeffnet:
        return QStringLiteral("Die Datei kann nicht geöffnet werden!");
    case lrKeineLayoutDatei:
        return QStringLiteral("Die angegeben Datei ist keine Visitenkarten-Layoutdatei!");
    case lrNeuereVersion:
        return QStringLiteral("Die Datei wurde von einer höheren Programmversion erzeugt!");
    case lrKopfFehler:
    case lrLesefehler:
    case lrDateiFehler:
        return QStringLiteral("Allgemeiner Lesefehler! (Vermutlich ist die Datei beschädigt.)");
    }
    return {};
}

QString LayoutReadMessageTitle(TLayoutReadResult Result)
{
    switch (Result) {
    case lrGelesen:
        return {};
    case lrKeineLayoutDatei:
    case lrNeuereVersion:
    case lrLesefehler:
        return QStringLiteral("Falsche Layout-Version");
    case lrNichtGeoeffnet:
    case lrKopfFehler:
    case lrDateiFehler:
        return QStringLiteral("Fehler in Layout-Datei!");
    }
    return {};
}

TLayoutReadResult ReadLayoutHeader(TReader &Reader, TLayoutHeader &Header)
{
    try {
        if (Reader.ReadString() != LayoutMagic)
            return lrKeineLayoutDatei;
    } catch (const std::exception &) {
        return lrKeineLayoutDatei;
    }
    try {
        Header.Version = Reader.ReadInteger();
        Header.SubVersion = Header.Version >= 11 ? Reader.ReadInteger() : Header.Version;
    } catch (const std::exception &) {
        return lrKopfFehler;
    }
    if (Header.Version > CurrentLayoutVersion || Header.SubVersion > CurrentLayoutSubVersion)
        return lrNeuereVersion;
    return lrGelesen;
}

void SetDocumentColorsRecord(TDocumentColorsRecord Record)
{
    ColorsRecord() = std::move(Record);
}

void ReleaseLayoutDocument()
{
    // The history's clones hold pictures of the pool and name areas and fields that go now.
    UndoRedo().Clear();
    AktFeld = nullptr;
    EditHelper().ClearSelBuffer();
    // Copied fields name the old card areas: they do not travel into another layout.
    EditHelper().ClearCopyBuffer();
    if (TCZNFelder *felder = GetFelder())
        felder->ClearList();
    if (MemBilder)
        MemBilder->Clear();
    if (TCZNLayout *layout = GetLayout())
        layout->Clear();
}

TLayoutReadResult ReadLayoutStream(TStream &Stream, const std::function<void()> &ReleaseDocument,
                                   QString *ErrorText)
{
    TLayoutReadResult result = lrGelesen;
    TLayoutHeader header;
    // Takes back the sheets and makers a failed read brought into the catalogue; it outlives the
    // document aside, whose put-back lets go of the read layout that uses them.
    TCatalogueReadScope catalogue;
    // Put back as it was by its destructor unless let go of.
    std::optional<TDocumentAside> aside;
    {
        TReader reader(Stream);
        result = ReadLayoutHeader(reader, header);
        if (result != lrGelesen)
            return result;
        aside.emplace();
        const TLoadVersionScope versions(header.Version, header.SubVersion);
        try {
            result = ReadBlocks(reader, header);
            // The reader reads straight from the stream: it stands right after the last value.
            if (result == lrGelesen)
                GetFelder()->_ReadExtended(Stream);
        } catch (const Exception &e) {
            result = lrDateiFehler;
            if (ErrorText)
                *ErrorText = e.Message();
        } catch (const std::exception &e) {
            result = lrDateiFehler;
            if (ErrorText)
                *ErrorText = QString::fromUtf8(e.what());
        }
    }
    if (result != lrGelesen)
        return result;
    aside->LetGo(ReleaseDocument ? ReleaseDocument : ReleaseLayoutDocument);
    catalogue.Commit();
    GetLayout()->CheckLastRow();
    LayoutModified = false;
    return result;
}

TLayoutReadResult ReadLayoutFile(const QString &FileName, const std::function<void()> &ReleaseDocument,
                                 QString *ErrorText)
{
    TMemoryStream stream;
    try {
        stream.LoadFromFile(FileName);
    } catch (const Exception &e) {
        if (ErrorText)
            *ErrorText = e.Message();
        return lrNichtGeoeffnet;
    }
    stream.SetPosition(0);
    return ReadLayoutStream(stream, ReleaseDocument, ErrorText);
}

void PaintPreviewCard(TMyGraphics &Graphics)
{
    TCZNLayout *layout = GetLayout();
    TLayoutBereich *karte = layout ? layout->GetBereich(0) : nullptr;
    if (!karte)
        return;
    const TRaised printing(OutputMode);
    karte->PaintHintergrund(Graphics);
    if (TLayoutSeite *seite = layout->Vorderseite())
        seite->Layers()->Paint(Graphics, karte);
}

void WriteLayoutStream(TStream &Stream, const std::function<void()> &OnStep)
{
    const auto step = [&] {
        if (OnStep)
            OnStep();
    };
    StructureLibrary()->ResetUsed();
    GetLayout()->UpdateUsedResources();
    GetFelder()->UpdateUsedResources();

    TWriter writer(Stream);
    writer.WriteString(LayoutMagic);
    writer.WriteInteger(CurrentLayoutVersion);
    writer.WriteInteger(CurrentLayoutSubVersion);
    WriteLayoutPreview(writer, PaintPreviewCard);
    step();
    WriteDocumentColors(writer);
    step();
    FieldProps().Write(writer);
    step();
    TextureLibrary()->Write(writer);
    step();
    StructureLibrary()->Write(writer);
    step();
    {
        const std::function<void()> old = MemBilder->OnWriteStep;
        MemBilder->OnWriteStep = OnStep;
        try {
            MemBilder->Write(writer);
        } catch (...) {
            MemBilder->OnWriteStep = old;
            throw;
        }
        MemBilder->OnWriteStep = old;
    }
    GetLayout()->_Write(writer);
    GetFelder()->_Write(writer);
    GetLayout()->WriteLayer(writer);
    // The writer puts every value straight into Stream; behind the last one, outside the value
    // encoding, the fields append their raw object data.
    writer.FlushBuffer();
    GetFelder()->_WriteExtended(Stream);
}

bool SaveLayoutFile(const QString &FileBase, bool Backup, QString &Message,
                    const std::function<void()> &OnStep)
{
    QByteArray bytes;
    try {
        TMemoryStream stream;
        WriteLayoutStream(stream, OnStep);
        bytes = stream.Bytes();
    } catch (const std::exception &e) {
        Message =
            SaveFailureText(lsWrite, FileBase) + QStringLiteral("\r\n\r\n") + QString::fromUtf8(e.what());
        return false;
    }

    const QByteArray target = QFile::encodeName(FileBase + QStringLiteral(".bzr"));
    const QByteArray temp = QFile::encodeName(FileBase + QStringLiteral(".~bzr"));
    const QByteArray backup = QFile::encodeName(FileBase + QStringLiteral(".bzbak"));
    const QByteArray keep = QFile::encodeName(FileBase + QStringLiteral(".~bzbak"));
    const QByteArray folder = QFile::encodeName(QFileInfo(FileBase + QStringLiteral(".bzr")).absolutePath());

    const auto fail = [&](TLayoutSaveStep Step) {
        ::unlink(temp.constData());
        ::unlink(keep.constData());
        Message = SaveFailureText(Step, FileBase);
        return false;
    };

    // A temporary file left by an earlier run (or a link put in its place) goes first.
    ::unlink(temp.constData());
    TLayoutSaveStep failed = lsCreate;
    if (!WriteNewFile(temp, bytes, failed))
        return fail(failed);

    struct stat old
    {
    };
    const bool hasOld = ::lstat(target.constData(), &old) == 0;
    const bool keepOld = Backup && hasOld;
    if (keepOld) {
        ::unlink(keep.constData());
        if (!KeepOldFile(target, keep))
            return fail(lsBackup);
    }
    if (StepFails(lsReplace) || ::rename(temp.constData(), target.constData()) != 0)
        return fail(lsReplace);
    // The new file is in place; a backup that cannot take its name leaves the old backup.
    if (keepOld && ::rename(keep.constData(), backup.constData()) != 0)
        ::unlink(keep.constData());
    if (!SyncFolder(folder)) {
        Message = SaveFailureText(lsFolderSync, FileBase);
        return false;
    }
    LayoutModified = false;
    return true;
}
