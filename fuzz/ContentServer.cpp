// What the content server sends back: command answers and their date values, list answers, the
// gallery catalogue, gallery picture files and the template folder list. The first byte chooses the
// reader; the rest is the server's bytes.

#include "FuzzTarget.h"

#include "BilderGalerie.h"
#include "Exceptions.h"
#include "HTTPClientStuff.h"
#include "Stream.h"
#include "Vorlagen.h"

#include <cstdlib>

ZV_FUZZ_TARGET(ContentServer)
{
    if (Size == 0)
        return 0;
    const QByteArray bytes = FuzzBytes(Data + 1, Size - 1);
    TMemoryStream stream;
    stream.WriteBuffer(bytes);
    stream.Seek(0, soBeginning);
    switch (Data[0] % 5) {
    case 0: {
        const QString answer = UnscrambleAnswer(QString::fromLatin1(bytes));
        if (answer.size() > bytes.size() / 3)
            std::abort();
        // An answer's date value, as AnswerAsDateTime reads it.
        const QDateTime moment = ParseAnswerDateTime(answer);
        if (moment.isValid() && moment.date().year() < 1)
            std::abort();
        break;
    }
    case 1:
        try {
            UnscrambleStream(stream);
            QStringList names;
            ReadListAnswer(stream, QStringLiteral("textfiles"), names);
            for (const QString &n : names)
                if (!IsPlainPathSegment(n))
                    std::abort();
        } catch (const Exception &) {
        }
        break;
    case 2: {
        const TBilderInfos infos(stream);
        for (int32_t i = 0; i < infos.Count(); ++i)
            if (!infos.Thema(i)->Dir().endsWith(u'/'))
                std::abort();
        break;
    }
    case 4: {
        const TVorlagenInfos infos(QStringLiteral("CZN"), QStringLiteral(".bzr"), stream);
        for (int32_t i = 0; i < infos.Count(); ++i) {
            if (!IsPlainPathSegment(infos.Dir(i)->DirName()))
                std::abort();
            for (int32_t k = 0; k < infos.Dir(i)->Count(); ++k)
                if (!IsPlainPathSegment(infos.Dir(i)->Vorlage(k)->JpegName()))
                    std::abort();
        }
        break;
    }
    default: {
        TMemoryStream picture;
        if (UnpackGalleryPicture(stream, picture, QStringLiteral("Galerie-Testschluss")) > 5)
            std::abort();
        break;
    }
    }
    return 0;
}
