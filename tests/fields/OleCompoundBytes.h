#pragma once

// Compound files of embedded objects for tests and fuzz seeds: written with libgsf's own writer,
// their presentation streams built byte by byte from the published layout (clipboard format,
// target device size, aspect, lindex, advise flags, reserved, extent in 0.01 mm, data size, data).

#include "MetafileBytes.h"

#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-output.h>

#include <QByteArray>

#include <utility>
#include <vector>

namespace olebytes {

using mfbytes::Put32;

constexpr uint32_t Wmf = 3, Dib = 8, Emf = 14;

inline QByteArray Presentation(uint32_t format, int32_t width, int32_t height, const QByteArray &data,
                               uint32_t aspect = 1)
{
    QByteArray b;
    Put32(b, 0xFFFFFFFFu);
    Put32(b, format);
    Put32(b, 4); // no target device
    Put32(b, aspect);
    Put32(b, 0xFFFFFFFFu);
    Put32(b, 0);
    Put32(b, 0);
    Put32(b, width);
    Put32(b, height);
    Put32(b, data.size());
    return b + data;
}

// The streams in the order given, at the root storage.
inline QByteArray CompoundFile(const std::vector<std::pair<QByteArray, QByteArray>> &streams)
{
    GsfOutput *memory = gsf_output_memory_new();
    GsfOutfile *ole = gsf_outfile_msole_new(memory);
    for (const auto &[name, data] : streams) {
        GsfOutput *child = gsf_outfile_new_child(ole, name.constData(), FALSE);
        gsf_output_write(child, data.size(), reinterpret_cast<const guint8 *>(data.constData()));
        gsf_output_close(child);
        g_object_unref(child);
    }
    gsf_output_close(GSF_OUTPUT(ole));
    g_object_unref(ole);
    const QByteArray bytes(
        reinterpret_cast<const char *>(gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(memory))),
        static_cast<qsizetype>(gsf_output_size(memory)));
    g_object_unref(memory);
    return bytes;
}

// The container's stream form: "BDOC", the content aspect, the size, the compound file.
inline QByteArray Container(const QByteArray &compound)
{
    QByteArray b;
    Put32(b, 0x434F4442u);
    Put32(b, 1);
    Put32(b, compound.size());
    return b + compound;
}

inline QByteArray WithPresentation(const QByteArray &presentation)
{
    return CompoundFile({{QByteArray("\x01"
                                     "CompObj"),
                          QByteArray(28, '\0')},
                         {QByteArray("\x02"
                                     "OlePres000"),
                          presentation},
                         {QByteArray("CONTENTS"), QByteArray(64, 'x')}});
}

// Red pictures of 4 by 2 cm as a plain metafile, an enhanced metafile and a packed bitmap.
inline QByteArray RedWmf()
{
    mfbytes::Wmf w;
    w.Rec(mfbytes::wmf::SETWINDOWORG, {0, 0}).Rec(mfbytes::wmf::SETWINDOWEXT, {100, 200});
    w.Rec(mfbytes::wmf::CREATEBRUSHINDIRECT, {0, 0x00FF, 0, 0});
    w.Rec(mfbytes::wmf::SELECTOBJECT, {0});
    w.Rec(mfbytes::wmf::RECTANGLE, {100, 200, 0, 0});
    return w.Plain(1);
}

inline QByteArray RedEmf()
{
    mfbytes::Emf e;
    e.Rec(mfbytes::emf::CREATEBRUSHINDIRECT, {1, 0, 0x0000FF, 0});
    e.Rec(mfbytes::emf::SELECTOBJECT, {1});
    // 1000 pixels on 254 mm: 4 by 2 cm are 157 by 79 pixels.
    e.Rec(mfbytes::emf::RECTANGLE, {0, 0, 157, 79});
    return e.Build(QRect(0, 0, 4000, 2000));
}

inline QByteArray RedDib()
{
    return mfbytes::Dib24(4, 2,
                          {0xFF0000, 0xFF0000, 0xFF0000, 0xFF0000, 0xFF0000, 0xFF0000, 0xFF0000, 0xFF0000});
}

} // namespace olebytes
