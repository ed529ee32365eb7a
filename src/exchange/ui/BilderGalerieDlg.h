#pragma once

// The gallery of the content server: themes, thumbnails, a large preview, one picture loaded.

#include <QString>

#include <memory>

class TMemoryStream;

// True when a picture was loaded: BildStream (made when empty) then holds its bytes, Thema and
// BildName its theme and name. Given Thema and BildName preselect theme and picture.
bool ExecuteBilderGalerieDlg(std::unique_ptr<TMemoryStream> &BildStream, QString &Thema, QString &BildName);
