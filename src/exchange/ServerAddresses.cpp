/*
 * Supplies the program's one record of server settings and its built-in values. Each Default
 * function rebuilds its text from a table of character codes, Defaults gathers them into a record,
 * and ServerAddresses hands out the shared record for reading and changing.
 */
#include "ServerAddresses.h"

#include "Basics.h"

namespace {

// "https://zovan.example/u/": 24 characters, rebuilt at run time.
constexpr float UpdateServerCodes[] = {104.0f, 116.0f, 116.0f, 112.0f, 115.0f, 58.0f, 47.0f,  47.0f,
                                       122.0f, 111.0f, 118.0f, 97.0f,  110.0f, 46.0f, 101.0f, 120.0f,
                                       97.0f,  109.0f, 112.0f, 108.0f, 101.0f, 47.0f, 117.0f, 47.0f};

// "https://zovan.example/c/"
constexpr float ContentServerCodes[] = {104.0f, 116.0f, 116.0f, 112.0f, 115.0f, 58.0f, 47.0f,  47.0f,
                                        122.0f, 111.0f, 118.0f, 97.0f,  110.0f, 46.0f, 101.0f, 120.0f,
                                        97.0f,  109.0f, 112.0f, 108.0f, 101.0f, 47.0f, 99.0f,  47.0f};
// "Zovan-Galerie-2026!"
constexpr float GalleryPassCodes[] = {90.0f, 111.0f, 118.0f, 97.0f,  110.0f, 45.0f,  71.0f,
                                      97.0f, 108.0f, 101.0f, 114.0f, 105.0f, 101.0f, 45.0f,
                                      50.0f, 48.0f,  50.0f,  54.0f,  33.0f};

// "support@zovan.example"
constexpr float SupportMailCodes[] = {115.0f, 117.0f, 112.0f, 112.0f, 111.0f, 114.0f, 116.0f,
                                      64.0f,  122.0f, 111.0f, 118.0f, 97.0f,  110.0f, 46.0f,
                                      101.0f, 120.0f, 97.0f,  109.0f, 112.0f, 108.0f, 101.0f};

// Sets only the texts; the time-outs keep the values given in the struct, such as 10000 ms for a
// transfer.
TServerAddresses Defaults()
{
    TServerAddresses a;
    a.UpdateServer = DefaultUpdateServer();
    a.ContentServer = DefaultContentServer();
    a.GalleryPassPhrase = DefaultGalleryPassPhrase();
    a.SupportMail = DefaultSupportMail();
    return a;
}

} // namespace

QString DefaultUpdateServer()
{
    return BuildHiddenString(UpdateServerCodes);
}

QString DefaultContentServer()
{
    return BuildHiddenString(ContentServerCodes);
}

QString DefaultGalleryPassPhrase()
{
    return BuildHiddenString(GalleryPassCodes);
}

QString DefaultSupportMail()
{
    return BuildHiddenString(SupportMailCodes);
}

TServerAddresses &ServerAddresses()
{
    // Built at the first call and then kept. Callers get a reference, so a change made by one is
    // seen by all later readers.
    static TServerAddresses addresses = Defaults();
    return addresses;
}

void ResetServerAddresses()
{
    // Assigns into the same record, so references handed out earlier stay valid and show the
    // defaults; changed time-outs are reset too.
    ServerAddresses() = Defaults();
}
