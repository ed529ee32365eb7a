#pragma once

#include "MyGDIPAPI.h"

#include <QString>

#include <vector>

class TReader;
class TWriter;

// The colours confirmed last in the colour dialog, the newest first, as ARGB. Kept between runs
// in "<local application data>/<program>.clrs" and written into every layout file.
constexpr int MaxUserColors = 60;

// Made with the defaults on first use (InitUserColors then reads the file); freed by DoneUserColors.
std::vector<ARGB> &UserColors();
// Opaque black, the twelve full hues from 0 to 330 degrees, opaque white.
std::vector<ARGB> DefaultUserColors();

// Start-up: the defaults, then the file when there is one. Shut-down: the file, then the list.
void InitUserColors();
void DoneUserColors();
QString UserColorsFileName();
// A damaged file leaves the list as it was and raises the reader's error.
void LoadUserColors();
// Replaces the file as a whole.
void SaveUserColors();
// The record: the count, then each colour as a signed 32-bit integer. Reading replaces the list
// only when the whole record was read; beyond 60 colours the oldest are left out.
void ReadUserColors(TReader &Reader);
void WriteUserColors(TWriter &Writer);
// Puts Color first; a colour already listed moves there, and the list keeps its 60 newest.
void AddUserColor(ARGB Color);
