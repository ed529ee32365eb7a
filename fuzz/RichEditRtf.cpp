// The rich-edit control's RTF (a stored layout's multi-column text): read into the control's
// document, written, read again; the second writing must give the same bytes.

#include "FuzzTarget.h"

#include "RichEditRtf.h"

#include <QTextCharFormat>
#include <QTextDocument>

#include <cstdlib>

ZV_FUZZ_TARGET(RichEditRtf)
{
    StartFuzzSession();
    const QByteArray rtf = FuzzBytes(Data, Size);
    ExpectOwnErrors([&] {
        QTextDocument doc;
        if (!ReadRtfIntoDocument(rtf, doc, 96))
            ReadPlainIntoDocument(QString::fromLatin1(rtf), doc);
        QTextCharFormat defaults;
        defaults.setFontFamilies({QStringLiteral("Arial")});
        defaults.setFontPointSize(10);
        const QByteArray first = WriteDocumentRtf(doc, defaults);
        QTextDocument again;
        if (!ReadRtfIntoDocument(first, again, 96))
            std::abort();
        QTextDocument third;
        const QByteArray second = WriteDocumentRtf(again, defaults);
        ReadRtfIntoDocument(second, third, 96);
        if (WriteDocumentRtf(third, defaults) != second)
            std::abort();
    });
    return 0;
}
