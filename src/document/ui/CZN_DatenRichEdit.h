#pragma once

class TCustomRichEdit2;

// Underlines and protects the placeholders (»...«) of a rich edit's text, so that typing
// cannot break them; typing after the scan goes without protection or underline.
void ProtectDatenPlatzhalter(TCustomRichEdit2 &RichEdit);
