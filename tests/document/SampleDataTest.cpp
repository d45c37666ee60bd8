// The 「サンプルデータ」 folder that the start notice names: it lies in the program's own folder
// beside the executable, each sample opens as what it shows, and the samples are what the
// program itself writes (made again, they come out byte for byte the same).
#include "FileFixture.h"
#include "SampleDocuments.h"
#include "paper/PaperTables.h"

#include <QTemporaryDir>

namespace {

const char* const kSamples[] = {kSampleCardSheet, kSampleMergeData, kSampleVertical, kSamplePoster};

QByteArray Bytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString Committed(const char* name)
{
    return QString::fromUtf8(SAMPLE_SOURCE_DIR "/") + QString::fromUtf8(name);
}

class SampleData : public FileFixture {
protected:
    // Opens a committed sample in this fixture's window; its status.
    int Open(const char* name)
    {
        CString path;
        EXPECT_TRUE(PathFromQString(Committed(name), &path));
        return view.OpenDocument(path);
    }
    CHText* Text(int i) { return dynamic_cast<CHText*>(static_cast<CHBase*>(doc.m_paFrames[i])); }
};

TEST_F(SampleData, TheFolderLiesInTheProgramsOwnFolderBesideTheExecutable)
{
    // The program's folder kind 0 is the executable's folder + "lfs/".
    const QString folder = QString::fromUtf8(PROGRAM_DIR "/lfs/サンプルデータ/");
    for (const char* name : kSamples) {
        EXPECT_TRUE(QFileInfo(folder + QString::fromUtf8(name)).isFile()) << name;
        EXPECT_EQ(Bytes(folder + QString::fromUtf8(name)), Bytes(Committed(name))) << name;
    }
}

TEST_F(SampleData, EachSampleOpensAsWhatItShows)
{
    view.m_iScreenDpi = 96;

    ASSERT_EQ(Open(kSampleCardSheet), 0) << prompt.Last().toStdString();
    EXPECT_EQ(doc.m_iPaperCode, 1001);
    EXPECT_EQ(view.m_nCardCols * view.m_nCardRows, 10);
    EXPECT_EQ(view.m_nMergeItems, 3);
    EXPECT_EQ(doc.m_saMergeCells.GetSize(), 18);   // the item names and five cards
    ASSERT_EQ(doc.m_paFrames.GetSize(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Text(i)->m_iMergeCode, (i + 1) * 10 + 1) << i;

    ASSERT_EQ(Open(kSampleVertical), 0) << prompt.Last().toStdString();
    EXPECT_EQ(doc.m_iPaperCode, 9);
    ASSERT_EQ(doc.m_paFrames.GetSize(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(Text(i)->m_strFontName.Left(1), "@") << i;
        EXPECT_EQ(GetDigits(1, 1, Text(i)->m_iTextLayout), 2) << i;
    }

    ASSERT_EQ(Open(kSamplePoster), 0) << prompt.Last().toStdString();
    EXPECT_TRUE(IsPosterCode(doc.m_iPaperCode));
    EXPECT_EQ(GetPosterColumns(doc.m_iPaperCode), 2);
    EXPECT_EQ(GetPosterRows(doc.m_iPaperCode), 1);
    EXPECT_EQ(doc.m_paFrames.GetSize(), 3);
    EXPECT_TRUE(prompt.Messages().isEmpty()) << prompt.Messages().join("|").toStdString();
}

TEST_F(SampleData, TheSamplesAreTheProgramsOwnOutput)
{
    QTemporaryDir dir;
    CString folder;
    ASSERT_TRUE(PathFromQString(dir.path() + "/", &folder));
    ASSERT_TRUE(WriteSampleDocuments(folder));
    for (const char* name : kSamples)
        EXPECT_EQ(Bytes(dir.path() + "/" + QString::fromUtf8(name)), Bytes(Committed(name)))
            << name << ": run build/tools/make_sample_data data/lfs/サンプルデータ";
}

} // namespace
