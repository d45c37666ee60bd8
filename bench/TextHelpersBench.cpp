// Speed of the text helpers that the renderer calls for every text frame on every repaint:
// kinsoku line breaking of a long Japanese text, character counting and width patterns.
#include "document/LineBreaking.h"
#include "document/ShiftJisText.h"

#include <benchmark/benchmark.h>

#include <iterator>
#include <vector>

namespace {

// About 10,000 characters of mixed Japanese text: kana, kanji, punctuation that hangs or moves,
// half-width letters and katakana, and a line end now and then.
CString JapaneseText(int nChars)
{
    const CString pieces[] = {
        J("吾輩は猫である。"), J("名前はまだ無い。"), J("「どこで生れたか」"), J("とんと見当が"),
        J("つかぬ、"), J("ABC-123 "), J("ｶﾀｶﾅ､"), J("（注）"), J("何でも薄暗い"),
        J("じめじめした所で"), J("ニャーニャー泣いていた事だけは記憶している。"), CString("\r\n"),
    };
    CString text;
    int chars = 0;
    for (int i = 0; chars < nChars; ++i) {
        const CString& piece = pieces[i % int(std::size(pieces))];
        text += piece;
        chars += CountMbcsChars(piece);
    }
    return text;
}

const CString& LongText()
{
    static const CString text = JapaneseText(10000);
    return text;
}

void BM_WrapTextKinsoku(benchmark::State& state)
{
    const CString& text = LongText();
    for (auto _ : state) {
        CString breaks;
        CString wrapped = WrapTextKinsoku(text, 40, &breaks);
        benchmark::DoNotOptimize(wrapped);
        benchmark::DoNotOptimize(breaks);
    }
    state.SetItemsProcessed(state.iterations() * CountMbcsChars(text));
}
BENCHMARK(BM_WrapTextKinsoku);

void BM_CountMbcsChars(benchmark::State& state)
{
    const CString& text = LongText();
    for (auto _ : state)
        benchmark::DoNotOptimize(CountMbcsChars(text));
    state.SetBytesProcessed(state.iterations() * text.GetLength());
}
BENCHMARK(BM_CountMbcsChars);

void BM_LineWidthPattern(benchmark::State& state)
{
    CString breaks;
    const CString wrapped = WrapTextKinsoku(LongText(), 40, &breaks);
    for (auto _ : state) {
        CString pattern = LineWidthPattern(wrapped);
        benchmark::DoNotOptimize(pattern);
    }
    state.SetBytesProcessed(state.iterations() * wrapped.GetLength());
}
BENCHMARK(BM_LineWidthPattern);

void BM_WidestLine(benchmark::State& state)
{
    CString breaks;
    const CString wrapped = WrapTextKinsoku(LongText(), 40, &breaks);
    for (auto _ : state) {
        benchmark::DoNotOptimize(WidestLineIndex(wrapped));
        benchmark::DoNotOptimize(MaxLineChars(wrapped));
    }
}
BENCHMARK(BM_WidestLine);

// The renderer's line pass: one record per wrapped line, patterns and the fit scale.
void BM_LineRecords(benchmark::State& state)
{
    CString breaks;
    const CString wrapped = WrapTextKinsoku(LongText(), 40, &breaks);
    const int lines = CountLines(wrapped);
    std::vector<CTextLine> records(static_cast<size_t>(lines));
    CPtrArray array;
    for (int i = 0; i < lines; ++i) {
        records[size_t(i)].m_strText = GetLineText(wrapped, i + 1);
        array.Add(&records[size_t(i)]);
    }
    for (auto _ : state) {
        UpdateLinePatterns(&array);
        benchmark::DoNotOptimize(CalcLineFitScale(&array, 4000, 10, 50, 1));
    }
}
BENCHMARK(BM_LineRecords);

} // namespace

BENCHMARK_MAIN();
