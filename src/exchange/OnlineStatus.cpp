/*
 * Ties the status window to an object's lifetime: constructors show it, ChangeText rewords it, and
 * the destructor hides it.
 */
#include "OnlineStatus.h"

#include "EditServices.h"

TOnlineStatus::TOnlineStatus(const QString &Msg)
{
    FrmStatus().ShowStatus(Msg, true);
}

TOnlineStatus::TOnlineStatus(const QString &Msg, int32_t MaxValue)
{
    FrmStatus().ShowStatus(Msg, MaxValue);
}

TOnlineStatus::~TOnlineStatus()
{
    FrmStatus().Hide(true);
}

void TOnlineStatus::ChangeText(const QString &Msg)
{
    FrmStatus().ChangeText(Msg);
}
