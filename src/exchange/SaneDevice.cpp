/*
 * Opens a scanner through the loaded SANE entry points, reads and changes its options, and runs
 * one scan on it. Option changes go through sane_control_option and are reported as a bool plus
 * the SANE_INFO_ flags. A scan goes from Run to Scan, which starts each frame, feeds the bytes
 * read to a TSaneFrameAssembler and takes the finished picture from it. Run turns failures into
 * FError and sets FFinished last, after which another thread may read the results. The library
 * must outlive the device, and the device the scan, since both are held by reference.
 */
#include "SaneDevice.h"

#include "SaneFrames.h"

#include <QByteArray>

#include <cmath>

bool TSaneOption::Editable() const
{
    // SANE gives Size in bytes, so a single word has size 4 while an array of four has 16 and is
    // refused. Strings count only when the device lists the choices; free text is left out.
    switch (Type) {
    case SANE_TYPE_BOOL:
    case SANE_TYPE_INT:
    case SANE_TYPE_FIXED:
        return Size == int32_t(sizeof(SANE_Word));
    case SANE_TYPE_STRING:
        return Constraint == SANE_CONSTRAINT_STRING_LIST;
    case SANE_TYPE_BUTTON:
        return true;
    default:
        return false;
    }
}

std::unique_ptr<TSaneDevice> TSaneDevice::Open(const TSaneLibrary &Library, const QString &Name,
                                               SANE_Status &Status)
{
    SANE_Handle handle = nullptr;
    Status = Library.Api().Open(Name.toLocal8Bit().constData(), &handle);
    if (Status != SANE_STATUS_GOOD || !handle)
        return nullptr;
    // The constructor is private, so make_unique cannot reach it.
    return std::unique_ptr<TSaneDevice>(new TSaneDevice(Library, handle));
}

TSaneDevice::TSaneDevice(const TSaneLibrary &Library, SANE_Handle Handle) : FLibrary(Library), FHandle(Handle)
{
}

TSaneDevice::~TSaneDevice()
{
    // Calls through the library reference, so the device has to go before the library is unloaded.
    FLibrary.Api().Close(FHandle);
}

std::vector<TSaneOption> TSaneDevice::Options() const
{
    std::vector<TSaneOption> result;
    QString group;
    // Option 0 is SANE's option count, so the walk starts at 1 and ends at the first index without
    // a descriptor.
    for (SANE_Int i = 1;; ++i) {
        const SANE_Option_Descriptor *d = FLibrary.Api().GetOptionDescriptor(FHandle, i);
        if (!d)
            break;
        // A group is no option itself: its title is kept for the options that follow, until the
        // next group.
        if (d->type == SANE_TYPE_GROUP) {
            group = QString::fromUtf8(d->title ? d->title : "");
            continue;
        }
        TSaneOption o;
        o.Index = i;
        o.Name = QString::fromUtf8(d->name ? d->name : "");
        o.Title = QString::fromUtf8(d->title ? d->title : "");
        o.Description = QString::fromUtf8(d->desc ? d->desc : "");
        o.Group = group;
        o.Type = d->type;
        o.Unit = d->unit;
        o.Size = d->size;
        o.Cap = d->cap;
        o.Constraint = d->constraint_type;
        if (d->constraint_type == SANE_CONSTRAINT_RANGE && d->constraint.range) {
            o.RangeMin = d->constraint.range->min;
            o.RangeMax = d->constraint.range->max;
            o.RangeQuant = d->constraint.range->quant;
        } else if (d->constraint_type == SANE_CONSTRAINT_WORD_LIST && d->constraint.word_list) {
            // The first word is the number of values after it: {3, 75, 150, 300} yields 75, 150
            // and 300.
            const SANE_Word n = d->constraint.word_list[0];
            for (SANE_Word k = 1; k <= n; ++k)
                o.Words.push_back(d->constraint.word_list[k]);
        } else if (d->constraint_type == SANE_CONSTRAINT_STRING_LIST && d->constraint.string_list) {
            // The string list carries no count; a null pointer ends it.
            for (const SANE_String_Const *s = d->constraint.string_list; *s; ++s)
                o.Strings << QString::fromUtf8(*s);
        }
        result.push_back(std::move(o));
    }
    return result;
}

bool TSaneDevice::GetWord(int32_t Index, SANE_Word &Value) const
{
    return FLibrary.Api().ControlOption(FHandle, Index, SANE_ACTION_GET_VALUE, &Value, nullptr) ==
           SANE_STATUS_GOOD;
}

// Value is the function's own copy. When the device rounds it, the caller learns so only from the
// flags in Info and must read the option again for the value taken.
bool TSaneDevice::SetWord(int32_t Index, SANE_Word Value, SANE_Int &Info)
{
    Info = 0;
    return FLibrary.Api().ControlOption(FHandle, Index, SANE_ACTION_SET_VALUE, &Value, &Info) ==
           SANE_STATUS_GOOD;
}

bool TSaneDevice::GetString(const TSaneOption &Option, QString &Value) const
{
    // One zero byte more than the option's size keeps the text terminated even if the device fills
    // all Size bytes; Size 5 gives a buffer of 6.
    QByteArray buffer(std::max(Option.Size, 1) + 1, '\0');
    if (FLibrary.Api().ControlOption(FHandle, Option.Index, SANE_ACTION_GET_VALUE, buffer.data(), nullptr) !=
        SANE_STATUS_GOOD)
        return false;
    Value = QString::fromUtf8(buffer.constData());
    return true;
}

bool TSaneDevice::SetString(const TSaneOption &Option, const QString &Value, SANE_Int &Info)
{
    Info = 0;
    QByteArray text = Value.toUtf8();
    // Size includes the terminating zero, so with Size 8 at most 7 UTF-8 bytes fit. Longer text is
    // refused, not cut.
    if (text.size() >= std::max(Option.Size, 1))
        return false;
    // Padded with zeros to the full size, because the device may write the value it took back into
    // this buffer.
    text.resize(std::max(Option.Size, 1), '\0');
    return FLibrary.Api().ControlOption(FHandle, Option.Index, SANE_ACTION_SET_VALUE, text.data(), &Info) ==
           SANE_STATUS_GOOD;
}

bool TSaneDevice::Press(int32_t Index, SANE_Int &Info)
{
    Info = 0;
    // A button carries no value, hence the null pointer.
    return FLibrary.Api().ControlOption(FHandle, Index, SANE_ACTION_SET_VALUE, nullptr, &Info) ==
           SANE_STATUS_GOOD;
}

bool TSaneDevice::SetOption(const QString &Name, const QString &Value)
{
    for (const TSaneOption &o : Options()) {
        // The options are read afresh on each call, since setting one may switch others on or off.
        // An inactive or read-only match is passed over and the search goes on.
        if (o.Name != Name || !o.Active() || !o.Settable())
            continue;
        SANE_Int info = 0;
        switch (o.Type) {
        case SANE_TYPE_BOOL:
            return SetWord(o.Index, Value == QLatin1String("true") || Value == QLatin1String("1"), info);
        case SANE_TYPE_INT:
            return SetWord(o.Index, Value.toInt(), info);
        case SANE_TYPE_FIXED:
            // SANE_FIX makes a 16.16 fixed-point word: "12.5" becomes 12.5 * 65536 = 819200.
            return SetWord(o.Index, SANE_FIX(Value.toDouble()), info);
        case SANE_TYPE_STRING:
            return SetString(o, Value, info);
        case SANE_TYPE_BUTTON:
            return Press(o.Index, info);
        default:
            return false;
        }
    }
    return false;
}

TSaneScan::TSaneScan(const TSaneDevice &Device) : FDevice(Device) {}

void TSaneScan::Cancel()
{
    // Set before the library is told, so that a worker whose read returns because of the cancel
    // already finds the flag. It is never cleared, so an object serves one scan.
    FCancelRequested = true;
    FDevice.Library().Api().Cancel(FDevice.Handle());
}

bool TSaneScan::Check(SANE_Status Status, const char *Name)
{
    if (Status == SANE_STATUS_GOOD)
        return true;
    // After a cancel request any bad status counts as the cancel, whatever code the device chose.
    if (Status == SANE_STATUS_CANCELLED || FCancelRequested)
        FCancelled = true;
    else
        FError = QStringLiteral("DS Fehler in %1:\r%2")
                     .arg(QString::fromLatin1(Name), FDevice.Library().StatusText(Status));
    return false;
}

void TSaneScan::Scan()
{
    const TSaneEntries &api = FDevice.Library().Api();
    const SANE_Handle h = FDevice.Handle();
    TSaneFrameAssembler frames;
    std::vector<SANE_Byte> buffer(64 * 1024);
    // One turn per frame: a grey or RGB picture takes one, a three-pass picture three, each with
    // its own sane_start.
    while (!frames.Complete()) {
        // A cancel that falls between two frames must also keep the next one from starting.
        if (FCancelRequested) {
            FCancelled = true;
            return;
        }
        if (!Check(api.Start(h), "sane_start"))
            return;
        SANE_Parameters p{};
        // Asked after sane_start, because before it the parameters are only an estimate.
        if (!Check(api.GetParameters(h, &p), "sane_get_parameters"))
            return;
        frames.BeginFrame(TSaneFrameInfo{int32_t(p.format), p.last_frame != 0, p.bytes_per_line,
                                         p.pixels_per_line, p.lines, p.depth});
        for (;;) {
            SANE_Int length = 0;
            const SANE_Status status = api.Read(h, buffer.data(), SANE_Int(buffer.size()), &length);
            if (status == SANE_STATUS_EOF)
                break;
            if (FCancelRequested) {
                FCancelled = true;
                return;
            }
            if (!Check(status, "sane_read"))
                return;
            // Append trusts the length, so one outside the buffer would make it read foreign
            // memory.
            if (length < 0 || size_t(length) > buffer.size()) {
                FError = QStringLiteral("DS Fehler in sane_read:\r%1")
                             .arg(FDevice.Library().StatusText(SANE_STATUS_IO_ERROR));
                return;
            }
            frames.Append(buffer.data(), size_t(length));
            const int64_t expected = frames.ExpectedBytes();
            // With 65536 of 300000 bytes this gives 21. The cap matters when the device sends more
            // lines than it announced, as those bytes are counted too.
            FPercent =
                expected > 0 ? int32_t(std::min<int64_t>(100, frames.ReceivedBytes() * 100 / expected)) : -1;
        }
        // A cancel may also show up as an early end of data; EndFrame would then complain of
        // missing lines.
        if (FCancelRequested) {
            FCancelled = true;
            return;
        }
        frames.EndFrame();
    }
    FImage = frames.Image();
    if (FImage.isNull())
        FError = QStringLiteral("Das gescannte Bild konnte nicht angelegt werden.");
}

void TSaneScan::Run() noexcept
{
    // Nothing may leave a noexcept function, so every exception becomes text in FError.
    try {
        Scan();
    } catch (const ETwainError &e) {
        FError = e.Message();
    } catch (const std::exception &e) {
        FError = QString::fromLocal8Bit(e.what());
    } catch (...) {
        FError = QStringLiteral("Unbekannter Fehler beim Scannen");
    }
    if (FCancelRequested) {
        // What went wrong after a cancel is the cancel.
        FCancelled = true;
        FError.clear();
    }
    if (!FError.isEmpty() || FCancelled)
        FImage = QImage();
    // Ends the scan; a feeder's further pages are given up with it.
    FDevice.Library().Api().Cancel(FDevice.Handle());
    // Must stay last: FError, FCancelled and FImage are plain fields, and this atomic store is
    // what makes them readable for a thread that sees Finished() return true.
    FFinished = true;
}
