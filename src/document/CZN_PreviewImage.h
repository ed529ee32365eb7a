#pragma once

// The card picture stored in the head of a layout file (".bzr"), read without the rest of the
// file, for the open dialogs' preview. Main thread only.

#include "Exceptions.h"

#include <QString>

#include <memory>

class TGPBitmap;
class TStream;

// Raised when a stream holds no picture that can be shown; the message says why.
class EInvalidGraphic : public Exception
{
public:
    using Exception::Exception;
};

// The preview of the layout file in Stream (read from its position): a bitmap of the stored
// picture's size. Raises EInvalidGraphic "Unbekannter Inhalt" (another magic), "Frühere
// Datei-Version" (version 10 or older: such files hold no preview), "Kein Image vorhanden" (saved
// without one) or "Fehler beim Lesen des Images" (anything else). On success the stream stands at
// its end.
std::unique_ptr<TGPBitmap> LoadFromStream(TStream &Stream);

// The picture class of layout files ("bzr"), under Description, so that the picture dialogs list
// layout files and show the card stored in them. Start-up and shut-down, main thread.
void InitPreviewImage(const QString &Description);
void DonePreviewImage();
