// The sample documents of the 「サンプルデータ」 folder, built through the document model and
// saved by the program's own writer: a card sheet with its merge data, a page of vertical text
// and a poster over two sheets.
#pragma once

#include "platform/core/CString.h"
#include "platform/core/Types.h"

// The file names (without folder) of the samples, documents first.
extern const char* const kSampleCardSheet;    // "差込カード.zlw"
extern const char* const kSampleMergeData;    // "差込カード.zxt"
extern const char* const kSampleVertical;     // "縦書き.zlw"
extern const char* const kSamplePoster;       // "ポスター2枚.zlw"

// Writes every sample into strFolder (which ends with "/"); FALSE when one could not be written.
BOOL WriteSampleDocuments(const CString& strFolder);
