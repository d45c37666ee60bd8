// Reading a large merge data file: 100,000 records of 10 items (names, addresses, postcodes,
// a cell with a line break now and then). Reports the time per read and the heap the read data
// occupy, as a multiple of the file's size (the reader's own buffer is one 1 MiB chunk).
#include "document/DravinelDoc.h"
#include "merge/MergeDataFile.h"
#include "platform/core/TextCodec.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <malloc.h>
#include <memory>

namespace {

constexpr int kRecords = 100000;
constexpr int kItems = 10;

// Heap bytes in use (small blocks and mapped large ones). The resident size says little here,
// as the allocator keeps and reuses what an earlier iteration freed.
long long HeapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return (long long)info.uordblks + (long long)info.hblkhd;
}

struct BenchFile {
    QTemporaryDir dir;
    CString path;
    long long size = 0;

    BenchFile()
    {
        const CString names[] = {J("山田太郎"), J("佐藤花子"), J("鈴木一郎"), J("高橋ソノ子")};
        const CString towns[] = {J("東京都千代田区丸の内１－２－３"), J("大阪府大阪市北区梅田"),
                                 J("表参道ヒルズ５階"), J("北海道札幌市中央区")};
        QByteArray bytes = MergeDataFile::FormatHeader(FALSE, kItems).GetString();
        bytes += "\r\n";
        for (int r = 0; r < kRecords; ++r) {
            const CString cells[kItems] = {
                names[r % 4], towns[r % 4], CString("100-0005"), CString("03-1234-5678"),
                J("様"), r % 7 == 0 ? J("備考\t二行目") : CString(), J("会員"),
                CString("2024/03/05"), J("ポイント"), CString("12345")};
            for (const CString& c : cells) {
                bytes.append(c.GetString(), c.GetLength());
                bytes += "\r\n";
            }
        }
        path = FromQString(dir.path() + "/large.zxt");
        QFile f(ToQString(path));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        size = bytes.size();
    }
};

BenchFile& File()
{
    static BenchFile file;
    return file;
}

void BM_ReadMergeDataFile(benchmark::State& state)
{
    BenchFile& file = File();
    double ratio = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const long long before = HeapInUse();
        state.ResumeTiming();
        MergeDataFile::Content content;
        const int status = MergeDataFile::Read(file.path, &content);
        benchmark::DoNotOptimize(status);
        state.PauseTiming();
        ratio = double(HeapInUse() - before) / double(file.size);
        if (content.cells.GetSize() != kRecords * kItems)
            state.SkipWithError("wrong cell count");
        state.ResumeTiming();
    }
    state.counters["file_MB"] = double(file.size) / (1 << 20);
    state.counters["memory_x_file"] = ratio;
}
BENCHMARK(BM_ReadMergeDataFile)->Unit(benchmark::kMillisecond);

// The whole document read: decoding the path, replacing the cells, the selection string. A
// fresh document each time, so that the heap measured is what the loaded data occupy.
void BM_DocumentReadMergeFile(benchmark::State& state)
{
    BenchFile& file = File();
    double ratio = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = std::make_unique<CDravinelDoc>();
        doc->m_strMergeFile = file.path;
        const long long before = HeapInUse();
        state.ResumeTiming();
        benchmark::DoNotOptimize(doc->ReadMergeFile(TRUE));
        state.PauseTiming();
        ratio = double(HeapInUse() - before) / double(file.size);
        doc.reset();
        state.ResumeTiming();
    }
    state.counters["memory_x_file"] = ratio;
}
BENCHMARK(BM_DocumentReadMergeFile)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
