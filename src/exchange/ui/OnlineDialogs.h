#pragma once

// The messages of the template chooser and the picture gallery: the notices before the first
// connection, no connection, the catalogue's read errors and the picture and template load errors.

#include <cstdint>
#include <memory>

class QWidget;
class TExtDialog;

enum TOnlineDialog : uint8_t {
    DlgVorlagenInternet,
    MsgNoConnect,
    DlgGalerieInternet,
    MsgXRMReadError,
    MsgXRMWrongVers,
    MsgFalscheDateiversion,
    // "%d": the picture load result.
    MsgDownloadFehler,
    // The server answered, but not with the template's layout.
    MsgVorlageDownloadFehler
};

// A new dialog for Which; server and support address are filled in.
std::unique_ptr<TExtDialog> CreateOnlineDialog(TOnlineDialog Which, QWidget *Owner = nullptr);

// The notice Which (DlgVorlagenInternet or DlgGalerieInternet) when Confirm is set: true for
// "Weiter", which with the box ticked clears Confirm. True at once when Confirm is clear.
bool ConfirmOnlineNotice(TOnlineDialog Which, bool &Confirm, QWidget *Owner = nullptr);

// Shows Which and waits for it to be closed.
void ShowOnlineMessage(TOnlineDialog Which, QWidget *Owner = nullptr, int32_t Code = 0);
