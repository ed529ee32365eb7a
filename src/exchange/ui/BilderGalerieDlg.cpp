#include "BilderGalerieDlg.h"

#include "Stream.h"

bool ExecuteBilderGalerieDlg(std::unique_ptr<TMemoryStream> &BildStream, QString &Thema, QString &BildName)
{
    (void)BildStream;
    (void)Thema;
    (void)BildName;
    return false;
}
