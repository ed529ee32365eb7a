#pragma once

// The picture file classes that the program adds to the built-in decoders, by file extension.
// Every picture the user opens from a file is loaded through LoadPictureFile, which asks them
// first, and the open-picture dialogs list them. Classes register at start-up and unregister at
// shut-down, on the main thread.

#include "MyGDIPOBJ.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class TStream;

// Decodes a whole picture file from the stream's position; raises the class's read error.
using TPictureFileReader = std::function<std::unique_ptr<TGPBitmap>(TStream &Stream)>;

// The reader of a picture class with LoadFromStream and TakeBitmap.
template <class TImage> TPictureFileReader PictureFileReaderOf()
{
    return [](TStream &Stream) {
        TImage image;
        image.LoadFromStream(Stream);
        return image.TakeBitmap();
    };
}

// Extension without the dot ("QPK"), matched regardless of case. A second registration of an
// extension replaces the first.
void RegisterPictureFileFormat(const QString &Extension, const QString &Description,
                               TPictureFileReader Reader);
void UnregisterPictureFileFormat(const QString &Extension);

// Whether the file's extension has a registered class.
bool HasPictureFileClass(const QString &FileName);
// The registered classes as name filters of a file dialog, "Description (*.ext)", in the order
// of registration; and their patterns alone ("*.ext").
QStringList PictureFileFilters();
QStringList PictureFilePatterns();

// The picture in the file: through its registered class when its extension has one, otherwise
// through the built-in decoders. Nil when the file cannot be read as a picture.
std::unique_ptr<TGPBitmap> LoadPictureFile(const QString &FileName);
