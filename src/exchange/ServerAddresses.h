#pragma once

// Where the program's servers live and how long it waits for them: one record for the whole
// program, so that tests (and a later content server) set them in one place. Main thread only.

#include <QString>

#include <cstdint>

struct TServerAddresses
{
    // Base address of the update server, ending in "/"; the update folder is this followed by the
    // program abbreviation and "/".
    QString UpdateServer;
    // An attempt of a transfer ends after this long without data, in milliseconds.
    int32_t TransferTimeoutMs = 10000;
    // Base address of the content server (templates, gallery, textures), ending in "/".
    QString ContentServer;
    // A content-server request ends after this long without data, and after this long in all.
    int32_t ContentTimeoutMs = 30000;
    int32_t ContentTotalLimitMs = 600000;
    // The pass phrase of the gallery's picture files; it must match the server's files.
    QString GalleryPassPhrase;
    // Where users report problems with the content server.
    QString SupportMail;
};

TServerAddresses &ServerAddresses();
// Back to the built-in addresses and time-out.
void ResetServerAddresses();
// The built-in update server address, kept hidden in the program.
QString DefaultUpdateServer();
// The built-in content server address and gallery pass phrase, kept hidden likewise.
QString DefaultContentServer();
QString DefaultGalleryPassPhrase();
QString DefaultSupportMail();
