// The backup archive: its table read and checked, listed, and every entry extracted into a
// folder of the run's own, with and without the sub-folder of its stored name.

#include "FuzzTarget.h"

#include "ZipCompress.h"

#include <QDir>
#include <QFileInfo>

ZV_FUZZ_TARGET(BackupArchive)
{
    StartFuzzSession();
    const QString archive = FuzzFile(QStringLiteral("archive.CZN"), FuzzBytes(Data, Size));
    const QString target = QFileInfo(archive).absolutePath() + QStringLiteral("/extracted");
    for (int sub : {0, 1}) {
        QDir(target).removeRecursively();
        QDir().mkpath(target);
        ExpectOwnErrors([&] {
            TQarvCompress zip;
            zip.SetCompressedFile(archive);
            zip.SetExtractDirectory(target);
            zip.SubDirs = sub;
            zip.List();
            if (zip.FileCount() > 0)
                zip.GetFiles(zip.FileCount() - 1);
            zip.Extract(-1, -1);
        });
    }
    QDir(target).removeRecursively();
    return 0;
}
