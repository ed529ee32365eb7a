#pragma once

#include <cstdint>

// Horizontal justification of block text, of text inside an envelope and of formatted-text
// paragraphs. btjustHard fills every line, the last one too; on paragraphs it only marks a
// selection of mixed justifications.
enum TBTJustification : uint8_t { btjustLeft, btjustCenter, btjustRight, btjustFull, btjustHard };
