#pragma once

#include <QString>

#include <cstdint>

// The stock button kinds. They live below the control library because the message dialog
// names them for its own buttons; the image buttons draw them.
enum TImgButtonKind : uint8_t {
    bkCustom, bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry, bkIgnore, bkAll,
    bkBack, bkExit, bkDelete, bkErase, bkNew, bkEdit, bkInfo, bkHelpNew, bkColor, bkQuestion,
    bkChkMarkGreen, bkChkMarkYellow, bkArrowUp, bkArrowDown, bkArrowLeft, bkArrowRight,
    bkPrinter, bkPrntChoise, bkPrntProp, bkStartPrint, bkOptions, bkFont, bkArrowTop,
    bkArrowBottom, bkFileNew, bkFileOpen, bkFileSave, bkFileAs, bkUndo, bkCut, bkCopy, bkPaste,
    bkArrowStart, bkArrowEnd, bkEditDelete, bkRedo, bkRefresh, bkAlphaSort, bkFolderNew,
    bkFolderFind, bkHelpContext, bkOptions2, bkOptions3, bkGoBack, bkImage, bkImageAdd,
    bkImageDel, bkImageEdit, bkScanner, bkDblArrowLeft, bkDblArrowRight, bkDblArrowUp,
    bkDblArrowDown, bkZoomIn, bkZoomOut, bkYellowStar, bkBlueChkMark, bkRefresh2, bkRefresh3,
    bkReplace, bkYellowRefresh, bkDownload1, bkDownload2, bkThumbUp, bkThumbDown, bkTools,
    bkAction, bkContinueGreen, bkContinueBlue, bkContinueLightBlue, bkTools2, bkPicture,
    bkPictureAdd, bkPictureDel, bkPictureEdit, bkPictureLoad, bkSelectAll
};

constexpr int ImgButtonKindCount = bkSelectAll + 1;

// Modal results of the platform's standard buttons.
constexpr int32_t mrNone = 0;
constexpr int32_t mrOk = 1;
constexpr int32_t mrCancel = 2;
constexpr int32_t mrAbort = 3;
constexpr int32_t mrRetry = 4;
constexpr int32_t mrIgnore = 5;
constexpr int32_t mrYes = 6;
constexpr int32_t mrNo = 7;
constexpr int32_t mrClose = 8;
constexpr int32_t mrHelp = 9;
constexpr int32_t mrAll = 12;

QString ImgButtonKindCaption(TImgButtonKind Kind);
int32_t ImgButtonKindResult(TImgButtonKind Kind);
