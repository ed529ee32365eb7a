#pragma once

// Pictures from a scanner. The scanner library is loaded at run time; without it Exists is false
// and nothing else changes. A source is a device of the library (caption: vendor and model;
// identity: the device name). The list is read on first use, not at start-up, since probing may
// take seconds. The windows (device chooser, options dialog, progress) are installed from above
// with SetUi; without them the chooser keeps the source, the options stay as they are and a scan
// runs without progress.

#include "SaneDevice.h"
#include "SaneFrames.h"
#include "SaneLibrary.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>

struct TScannerUi
{
    // The captions and the current index; true with Index set on OK, false on cancel.
    std::function<bool(const QStringList &Captions, int32_t &Index)> ChooseDevice;
    // The opened device's options; true to scan, false when closed without a scan.
    std::function<bool(TSaneDevice &Device, const QString &Caption)> EditOptions;
    // Shows progress until Scan.Finished(), offering Scan.Cancel().
    std::function<void(TSaneScan &Scan)> WaitForScan;
};

class TTwain32
{
public:
    explicit TTwain32(const QString &ProgName, const QString &LibraryName = QStringLiteral("libsane.so.1"));
    ~TTwain32();
    TTwain32(const TTwain32 &) = delete;
    TTwain32 &operator=(const TTwain32 &) = delete;

    bool Exists() const { return FLibrary && FLibrary->Loaded(); }
    const QString &ProgName() const { return FProgName; }
    // Captions of the sources; read on first use, then kept.
    const QStringList &Scanners();
    // The device names, in the order of Scanners.
    const QStringList &ScannerNames();
    // The current source's device name; empty until known.
    const QString &DeviceName() const { return FDSID; }
    int32_t ScannerIndex();
    void SetScannerIndex(int32_t Value);
    bool SelectDeviceDialog();
    // Opens the options of the current source and scans; true when Bitmap holds the picture.
    // OnTransferReady comes before it returns after a scan, OnTransferAbort when the options were
    // closed without one. Failures raise ETwainError; Bitmap is then unchanged.
    bool Import(QImage &Bitmap);

    void SetUi(TScannerUi Ui) { FUi = std::move(Ui); }

    std::function<void()> OnTransferReady;
    std::function<void()> OnTransferAbort;

private:
    void ReadDevices();
    int32_t FindCurrent();

    QString FProgName;
    std::unique_ptr<TSaneLibrary> FLibrary;
    QString FDSID;
    bool FListRead = false;
    QStringList FScanners;
    QStringList FScannerNames;
    int32_t FScannerIndex = -1;
    bool FBmpLoaded = false;
    TScannerUi FUi;
};

// The program's one scanner object (nil before start-up and after the end).
TTwain32 *Twain32();
void SetTwain32(TTwain32 *Twain);
