#pragma once

// The two kinds of embedded object this system makes and edits itself, written in the container's
// stream form like any other object, so that they are stored, copied and drawn the same way:
// - a static picture: a metafile, shown and kept as the object's content presentation;
// - a package: a file with its name and data ("\1Ole10Native"), shown by its picture when it is a
//   picture or a metafile, else by a picture of its type and its name.
// Objects of every other class are only shown from the picture stored with them.

#include <QByteArray>
#include <QString>

#include <cstdint>

enum TOleForm : uint8_t { ofNone, ofStaticPicture, ofPackage };

// What an object of one of the two kinds holds: the file name it is opened under and its data.
struct TOleContent
{
    TOleForm Form = ofNone;
    QString FileName;
    QByteArray Data;
};

// A static picture of a plain or placeable Windows metafile or an enhanced metafile; empty when
// the bytes hold none.
QByteArray StaticMetafileObject(const QByteArray &Metafile);

// A package of the file's data under its name (the name without folders is kept).
QByteArray PackageObject(const QString &FileName, const QByteArray &Data);

// The kind of an object by its class alone, without reading its data.
TOleForm OleObjectForm(const QByteArray &Object);

// The kind, name and data of an object; Form is ofNone for objects of any other class and for
// damaged ones.
TOleContent OleObjectContent(const QByteArray &Object);

// The object again with new data of the same kind and name; empty when the data does not fit the
// kind (a static picture takes only a metafile).
QByteArray OleObjectWithData(const TOleContent &Content, const QByteArray &Data);

// The data of a package stream: total size, type 2, label, source path, two words, temporary path,
// data size, data. Strings are zero-terminated 8-bit text. False when a size runs past the bytes.
bool ReadOle10Native(const QByteArray &Stream, QString &FileName, QByteArray &Data);
QByteArray WriteOle10Native(const QString &FileName, const QByteArray &Data);

// A file name that is safe to create in a folder of our own: no folders, no control characters,
// never empty, "." or "..", at most 120 characters with the extension kept.
QString SafeObjectFileName(const QString &Name);

// Larger files are not embedded.
constexpr int64_t MaxPackageBytes = int64_t(64) * 1024 * 1024;
